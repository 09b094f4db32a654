/*
 * Encodes pixel arrays into picture files held in strings, using libpng's simplified interface,
 * libjpeg and giflib. Each encoder takes tightly packed rows, so the pixel vector must hold width
 * x height x components bytes (one index per pixel for GIF). The repeated-scan picture is built by
 * encoding a blank progressive JPEG and then copying one of its segments at the byte level.
 */
#include "PictureFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

std::string PngBytes(int width, int height, int components,
                     const std::vector<unsigned char> &pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    static const png_uint_32 formats[] = {PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB,
                                          PNG_FORMAT_RGBA};
    // The component count picks the format, so it must be 1 to 4; 3 gives entry 2, RGB.
    image.format = formats[components - 1];
    png_alloc_size_t size = 0;
    // With no buffer this call only computes the size. The second call writes, and the string is
    // then cut to the size it reports.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("PNG size");
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("PNG write");
    bytes.resize(size);
    return bytes;
}

std::string JpegBytes(int width, int height, int components,
                      const std::vector<unsigned char> &pixels, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer itself and may replace it as the data grows; `buffer` and
    // `size` are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first, and the later calls
    // adjust what this one filled in.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    info.optimize_coding = TRUE;
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(pixels.data()) +
                       static_cast<size_t>(info.next_scanline) * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char *>(buffer), size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor leaves the output buffer to the caller, so it is freed here, after
    // the copy into `bytes`.
    std::free(buffer);
    return bytes;
}

namespace {

// giflib takes any return value other than `size` as a failed write.
int GifWrite(GifFileType *gif, const GifByteType *bytes, int size) {
    static_cast<std::string *>(gif->UserData)
        ->append(reinterpret_cast<const char *>(bytes), static_cast<size_t>(size));
    return size;
}

}  // namespace

std::string GifBytes(int width, int height, const std::vector<unsigned char> &palette,
                     const std::vector<unsigned char> &indices, int transparent, bool interlaced) {
    std::string bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, GifWrite, &error);
    if (!gif) throw std::runtime_error("GIF open");
    // A GIF colour table has a power of two entries: a palette of 5 colours gives a table of 8,
    // the last 3 left black.
    int colours = 2;
    while (colours < static_cast<int>(palette.size() / 3)) colours *= 2;
    std::vector<GifColorType> table(static_cast<size_t>(colours), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size() / 3; ++i)
        table[i] = GifColorType{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    ColorMapObject *map = GifMakeMapObject(colours, table.data());
    // The graphics control extension belongs to GIF89a, and the version is written with the screen
    // description, so it is chosen before that.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    // The control block applies to the image that follows it, so it goes out before the image
    // description.
    if (transparent >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = transparent;
        GifByteType block[4];
        const size_t length = EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block);
    }
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    // giflib writes lines in the order given, so interlacing is done here. For height 10 the order
    // is 0 8, 4, 2 6, 1 3 5 7 9.
    std::vector<int> rows;
    if (interlaced) {
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
    } else {
        for (int y = 0; y < height; ++y) rows.push_back(y);
    }
    for (int y : rows)
        EGifPutLine(gif,
                    const_cast<GifPixelType *>(indices.data()) + static_cast<size_t>(y) * width,
                    width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

std::string RepeatedScanJpeg(int size, int repeats) {
    const std::string file = JpegBytes(size, size, 1, Filled(size, size, {128}), true);
    // The segments up to the second scan (the first AC one), then the scan's
    // header and coded data up to the next marker.
    size_t at = 2, scans = 0;
    while (at + 4 <= file.size()) {
        const unsigned char marker = static_cast<unsigned char>(file[at + 1]);
        const size_t length = (static_cast<unsigned char>(file[at + 2]) << 8) |
                              static_cast<unsigned char>(file[at + 3]);
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 20.
        size_t end = at + 2 + length;
        if (marker == 0xDA) {
            // Coded data runs to the next marker that is not a stuffed 0xFF00 or a restart.
            while (end + 1 < file.size() &&
                   !(static_cast<unsigned char>(file[end]) == 0xFF && file[end + 1] != 0 &&
                     (static_cast<unsigned char>(file[end + 1]) < 0xD0 ||
                      static_cast<unsigned char>(file[end + 1]) > 0xD7)))
                ++end;
            if (++scans == 2) {
                const std::string scan = file.substr(at, end - at);
                // This prefix already contains the scan once, so 3 repeats give 4 in a row; the
                // remaining scans and the end marker follow unchanged.
                std::string bomb = file.substr(0, end);
                for (int i = 0; i < repeats; ++i) bomb += scan;
                return bomb + file.substr(end);
            }
        }
        at = end;
    }
    throw std::runtime_error("no second scan");
}

std::vector<unsigned char> Filled(int width, int height, const std::vector<unsigned char> &pixel) {
    std::vector<unsigned char> pixels;
    // A 3 x 2 picture of an RGB pixel takes 6 rounds of 3 bytes, 18 in all.
    pixels.reserve(static_cast<size_t>(width) * height * pixel.size());
    for (long i = 0; i < static_cast<long>(width) * height; ++i)
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return pixels;
}

void WriteBytes(const std::string &path, const std::string &bytes) {
    // The temporary stream closes at the end of the statement, so the data is flushed before the
    // function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
