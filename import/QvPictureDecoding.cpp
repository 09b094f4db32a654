/*
 * Turns the bytes of a texture file into a ZylPixelImage, or into null with a reason.
 * QvSniffPictureFormat compares leading bytes, and QvDecodePicture passes the bytes to the decoder
 * for the format its caller names. Each decoder learns the size first, puts it through
 * SizeAllowed, allocates the pixels and stores the rows bottom up before giving the buffer to the
 * image. Failures travel differently: libjpeg's callbacks leave by longjmp to DecodeJpeg, the PNG
 * and GIF calls return a status, and a failed allocation is caught in QvDecodePicture.
 */
#include "QvPictureDecoding.h"

#include "ZylPixelImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace {

// The length is tested first, so input shorter than the signature gives false and memcmp stays
// within the bytes.
bool StartsWith(const std::string &bytes, const char *magic, size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

std::string PixelLimitText(long long width, long long height, long long limit) {
    return "a " + std::to_string(width) + " x " + std::to_string(height) +
           " picture is larger than the limit of " + std::to_string(limit) + " pixels";
}

// The checked size of a picture; false with the reason when it has none or
// exceeds the limit (ZylPixelImage's own limit included).
bool SizeAllowed(long long width, long long height, const QvPictureLimits &limits,
                 std::string &failure) {
    if (width < 1 || height < 1) {
        failure = "the picture has no pixels";
        return false;
    }
    const long long limit = std::min<long long>(limits.maxPixels, ZylPixelImage::MaxPixels);
    // The sides are tested before their product, which is then formed only from sides within the
    // limit. At a limit of 67108864, 10000 x 10000 passes both side tests and fails on its
    // 100000000 pixels.
    if (width > limit || height > limit || width * height > limit) {
        failure = PixelLimitText(width, height, limit);
        return false;
    }
    return true;
}

// --- JPEG ---------------------------------------------------------------

struct JpegErrors {
    // Must stay the first member: libjpeg is given the address of `base`, and ErrorsOf casts that
    // address back to the whole struct.
    jpeg_error_mgr base;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    std::string failure;
    const QvPictureLimits *limits = nullptr;
    long long pixels = 0;  // known once the header is read
};

JpegErrors &ErrorsOf(j_common_ptr info) { return *reinterpret_cast<JpegErrors *>(info->err); }

// libjpeg requires error_exit not to return, so this jumps to the setjmp in DecodeJpeg. A reason
// already recorded is kept; otherwise libjpeg's own text is used.
[[noreturn]] void JpegFail(j_common_ptr info) {
    JpegErrors &errors = ErrorsOf(info);
    if (errors.failure.empty()) {
        char text[JMSG_LENGTH_MAX] = {};
        info->err->format_message(info, text);
        errors.failure = std::string("JPEG decoding error: ") + text;
    }
    std::longjmp(errors.jump, 1);
}

// libjpeg passes level -1 for a warning and 0 or more for traces.
void JpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // traces
    // Stray bytes between segments leave the picture whole; every other
    // warning means the coded data is corrupt (cut short, a bad code, a bogus
    // progression that can be repeated at will), and the picture would not
    // be what the file holds.
    if (info->err->msg_code == JWRN_EXTRANEOUS_DATA) return;
    char text[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, text);
    ErrorsOf(info).failure = std::string("corrupt JPEG data: ") + text;
    std::longjmp(ErrorsOf(info).jump, 1);
}

// Replaces libjpeg's default, which prints messages to stderr.
void JpegSilent(j_common_ptr) {}

// Called by libjpeg as it reads the scans of a multi-scan file.
void JpegProgress(j_common_ptr info) {
    if (info->is_decompressor == 0) return;
    auto *d = reinterpret_cast<j_decompress_ptr>(info);
    JpegErrors &errors = ErrorsOf(info);
    const long long scans = d->input_scan_number;
    // The scan count bounds small pictures and the product large ones. With the default limits a
    // picture of 2^26 pixels may take 32 scans, exactly 2^31, and is stopped at the 33rd; the 500
    // scan bound decides for small pictures.
    if (scans > errors.limits->maxJpegScans ||
        (errors.pixels > 0 && scans * errors.pixels > errors.limits->maxJpegScanWork)) {
        errors.failure = "the JPEG picture has more scans than the decoder's bound (" +
                         std::to_string(scans) + ")";
        std::longjmp(errors.jump, 1);
    }
}

// Everything needed after a longjmp lives here, owned by Jpeg and outside DecodeJpeg's own locals,
// whose changed values would be indeterminate after the jump.
struct JpegDecoding {
    jpeg_decompress_struct info;
    JpegErrors errors;
    bool created = false;
    std::unique_ptr<unsigned char[]> pixels;
    // `format` is one less than the bytes per pixel: 0 grey, 1 grey with alpha, 2 RGB, 3 RGBA. The
    // PNG and GIF decoders use the same numbering.
    int width = 0, height = 0, format = 0;
};

bool DecodeJpeg(JpegDecoding &d, const std::string &bytes, const QvPictureLimits &limits) {
    // The error manager has to be in place before jpeg_create_decompress, which can already report
    // an error through it.
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = JpegFail;
    d.errors.base.emit_message = JpegMessage;
    d.errors.base.output_message = JpegSilent;
    d.errors.limits = &limits;
    // Returns 0 when set; a callback's longjmp arrives here a second time with 1. No libjpeg call
    // that can fail may come before this line, as the jump would have no target.
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    // Set only once creation has succeeded, so that Jpeg does not destroy a struct that was never
    // set up.
    d.created = true;
    // Comes after jpeg_create_decompress because that call clears the struct except for a few
    // fields such as `err`.
    d.errors.progress.progress_monitor = JpegProgress;
    d.info.progress = &d.errors.progress;
    // A progressive file keeps all its coefficients; bounded with the pixels.
    d.info.mem->max_memory_to_use = 512L << 20;
    // The source reads straight from `bytes` without copying, so the string must stay unchanged
    // until decoding ends.
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char *>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) {
        d.errors.failure = "no JPEG picture in the file";
        return false;
    }
    switch (d.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        d.info.out_color_space = JCS_GRAYSCALE;
        d.format = 0;
        break;
    case JCS_YCbCr:
    case JCS_RGB:
        d.info.out_color_space = JCS_RGB;
        d.format = 2;
        break;
    default:
        d.errors.failure = "a CMYK or other JPEG colour space that is not read";
        return false;
    }
    if (!SizeAllowed(d.info.image_width, d.info.image_height, limits, d.errors.failure))
        return false;
    // Must be known before jpeg_start_decompress, which reads all the scans of a multi-scan file
    // and calls JpegProgress meanwhile; at 0 the work bound is not applied.
    d.errors.pixels = static_cast<long long>(d.info.image_width) * d.info.image_height;
    jpeg_start_decompress(&d.info);
    const long long width = d.info.output_width, height = d.info.output_height;
    if (!SizeAllowed(width, height, limits, d.errors.failure)) return false;
    // libjpeg writes output_components bytes per pixel, while the rows below are sized by `format`
    // + 1. A difference would make it write past a row.
    if (d.info.output_components != d.format + 1) {
        d.errors.failure = "unexpected JPEG output components";
        return false;
    }
    d.width = static_cast<int>(width);
    d.height = static_cast<int>(height);
    const size_t row = static_cast<size_t>(width) * (d.format + 1);
    // Not cleared: pages are touched only as rows arrive.
    d.pixels.reset(new unsigned char[row * static_cast<size_t>(height)]);
    while (d.info.output_scanline < d.info.output_height) {
        // libjpeg delivers the top row first: with a height of 4, scanline 0 goes to row 3 and
        // scanline 3 to row 0.
        const size_t target = static_cast<size_t>(height) - 1 - d.info.output_scanline;
        JSAMPROW line = d.pixels.get() + target * row;
        if (jpeg_read_scanlines(&d.info, &line, 1) != 1) {
            d.errors.failure = "the JPEG data ends early";
            return false;
        }
    }
    // Reads on to the end of the image, so corrupt data found here still fails the picture
    // although its rows are all stored.
    jpeg_finish_decompress(&d.info);
    return true;
}

ZylPixelImage *Jpeg(const std::string &bytes, const QvPictureLimits &limits, std::string &failure) {
    auto d = std::make_unique<JpegDecoding>();
    const bool decoded = DecodeJpeg(*d, bytes, limits);
    // Needed after success and failure alike, since a jump leaves libjpeg's working memory
    // allocated.
    if (d->created) jpeg_destroy_decompress(&d->info);
    if (!decoded) {
        failure = d->errors.failure.empty() ? "JPEG decoding error" : d->errors.failure;
        return nullptr;
    }
    return new ZylPixelImage(d->width, d->height, d->format, std::move(d->pixels));
}

// --- PNG ----------------------------------------------------------------

struct PngImage {
    png_image image;
    // libpng's simplified API requires a zeroed struct with its version set before reading begins.
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    // A copy would share libpng's internal state, and both destructors would free it.
    PngImage(const PngImage &) = delete;
    PngImage &operator=(const PngImage &) = delete;
};

ZylPixelImage *Png(const std::string &bytes, const QvPictureLimits &limits, std::string &failure) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        failure = std::string("PNG decoding error: ") + png.image.message;
        return nullptr;
    }
    if (!SizeAllowed(png.image.width, png.image.height, limits, failure)) return nullptr;
    // Grey stays grey, colour-mapped and true colour become RGB; a
    // transparency (an alpha channel or a tRNS chunk) keeps its alpha.
    const bool colour = (png.image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const bool alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    int format;
    if (colour) {
        // Writing `format` between the begin and finish calls asks libpng to convert to that 8-bit
        // layout.
        png.image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        format = alpha ? 3 : 2;
    } else {
        png.image.format = alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY;
        format = alpha ? 1 : 0;
    }
    const int width = static_cast<int>(png.image.width);
    const int height = static_cast<int>(png.image.height);
    // Bytes per row without padding: 5 pixels of RGBA, format 3, take 5 * 4 = 20.
    const size_t row = static_cast<size_t>(width) * (format + 1);
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[row * height]);
    // A negative row stride stores the rows from the bottom up.
    if (!png_image_finish_read(&png.image, nullptr, pixels.get(), -static_cast<png_int_32>(row),
                               nullptr)) {
        failure = std::string("PNG decoding error: ") + png.image.message;
        return nullptr;
    }
    return new ZylPixelImage(width, height, format, std::move(pixels));
}

// --- GIF ----------------------------------------------------------------

struct GifSource {
    // Held by reference: the string has to outlive the GIF handle that reads through it.
    const std::string &bytes;
    size_t offset = 0;
};

int GifRead(GifFileType *gif, GifByteType *to, int size) {
    auto *source = static_cast<GifSource *>(gif->UserData);
    if (size <= 0) return 0;
    // The count is cut to what remains, so `offset` never passes the end; giflib takes a short
    // read as an error.
    const size_t count =
        std::min<size_t>(static_cast<size_t>(size), source->bytes.size() - source->offset);
    std::memcpy(to, source->bytes.data() + source->offset, count);
    source->offset += count;
    return static_cast<int>(count);
}

// Closing also frees the colour tables, so `map` in Gif is valid only while the handle lives.
struct GifCloser {
    void operator()(GifFileType *gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

std::string GifFailure(int code) {
    const char *text = GifErrorString(code);
    return std::string("GIF decoding error: ") + (text ? text : "unknown");
}

ZylPixelImage *Gif(const std::string &bytes, const QvPictureLimits &limits, std::string &failure) {
    GifSource source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, GifRead, &error));
    if (!gif) {
        failure = GifFailure(error);
        return nullptr;
    }
    const long long width = gif->SWidth, height = gif->SHeight;
    if (!SizeAllowed(width, height, limits, failure)) return nullptr;
    // -1 means no transparent colour, as real indices run from 0 to 255.
    int transparent = -1;
    // The records up to the first frame; its graphic control block says
    // which colour index is transparent.
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            failure = GifFailure(gif->Error);
            return nullptr;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        if (record == TERMINATE_RECORD_TYPE) {
            failure = "the GIF file holds no frame";
            return nullptr;
        }
        if (record != EXTENSION_RECORD_TYPE) continue;
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
            failure = GifFailure(gif->Error);
            return nullptr;
        }
        while (block) {
            // block[0] is the sub-block's length, so at least 4 must be there before block[4] is
            // read. The low bit of block[1] says that the index in block[4] is in use.
            if (code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4 && (block[1] & 1))
                transparent = block[4];
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
                failure = GifFailure(gif->Error);
                return nullptr;
            }
        }
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
        failure = GifFailure(gif->Error);
        return nullptr;
    }
    const GifImageDesc &frame = gif->Image;
    // A frame's own colour table takes precedence over the file's shared one.
    const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount < 1) {
        failure = "the GIF frame has no colour table";
        return nullptr;
    }
    // This check keeps the row copies below inside `indices`. On a canvas 10 wide, a frame at Left
    // 4 may be at most 6 wide.
    if (frame.Width < 1 || frame.Height < 1 || frame.Left < 0 || frame.Top < 0 ||
        static_cast<long long>(frame.Left) + frame.Width > width ||
        static_cast<long long>(frame.Top) + frame.Height > height) {
        failure = "the GIF frame lies outside its picture";
        return nullptr;
    }
    // The canvas's indices, the background's where the frame leaves it.
    std::vector<GifByteType> indices(static_cast<size_t>(width * height),
                                     static_cast<GifByteType>(gif->SBackGroundColor));
    std::vector<GifByteType> line(static_cast<size_t>(frame.Width));
    // An interlaced frame's rows come in four passes.
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int first = frame.Interlace ? start[pass] : 0;
        const int stride = frame.Interlace ? step[pass] : 1;
        // Rows arrive in file order, `y` being their place in the frame. For an interlaced height
        // of 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
        for (int y = first; y < frame.Height; y += stride) {
            if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
                failure = GifFailure(gif->Error);
                return nullptr;
            }
            std::copy(line.begin(), line.end(),
                      indices.begin() + static_cast<size_t>(frame.Top + y) * width + frame.Left);
        }
    }
    bool usesTransparency = false;
    // Alpha is stored only when some canvas pixel, background included, has the transparent index;
    // a declared but unused one still gives RGB.
    if (transparent >= 0)
        usesTransparency = std::find(indices.begin(), indices.end(), transparent) != indices.end();
    const int format = usesTransparency ? 3 : 2;
    const int components = format + 1;
    std::unique_ptr<unsigned char[]> pixels(
        new unsigned char[static_cast<size_t>(width * height) * components]);
    for (long long y = 0; y < height; ++y)
        for (long long x = 0; x < width; ++x) {
            const int index = indices[static_cast<size_t>(y * width + x)];
            // GIF rows run from the top; the image's from the bottom.
            unsigned char *to =
                pixels.get() + static_cast<size_t>((height - 1 - y) * width + x) * components;
            // An index beyond the table becomes black instead of reading past it: index 7 with 4
            // colours gives 0, 0, 0.
            const bool known = index < map->ColorCount;
            to[0] = known ? map->Colors[index].Red : 0;
            to[1] = known ? map->Colors[index].Green : 0;
            to[2] = known ? map->Colors[index].Blue : 0;
            if (usesTransparency) to[3] = index == transparent ? 0 : 255;
        }
    return new ZylPixelImage(static_cast<int>(width), static_cast<int>(height), format,
                             std::move(pixels));
}

}  // namespace

QvPictureFormat QvSniffPictureFormat(const std::string &bytes) {
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return QvPictureFormat::Jpeg;
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) return QvPictureFormat::Png;
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6))
        return QvPictureFormat::Gif;
    return QvPictureFormat::Unknown;
}

const char *QvPictureFormatName(QvPictureFormat format) {
    switch (format) {
    case QvPictureFormat::Jpeg:
        return "JPEG";
    case QvPictureFormat::Png:
        return "PNG";
    case QvPictureFormat::Gif:
        return "GIF";
    case QvPictureFormat::Unknown:
        break;
    }
    return "unknown";
}

// `format` is taken as given and not checked against the bytes here. `failure` is written only
// when null is returned.
ZylPixelImage *QvDecodePicture(const std::string &bytes, QvPictureFormat format,
                               const QvPictureLimits &limits, std::string &failure) {
    try {
        switch (format) {
        case QvPictureFormat::Jpeg:
            return Jpeg(bytes, limits, failure);
        case QvPictureFormat::Png:
            return Png(bytes, limits, failure);
        case QvPictureFormat::Gif:
            return Gif(bytes, limits, failure);
        case QvPictureFormat::Unknown:
            break;
        }
        failure = "not a JPEG, PNG or GIF picture";
    } catch (const std::bad_alloc &) {
        failure = "out of memory decoding the picture";
    }
    return nullptr;
}
