#include "ZylJPEGReader.h"

#include "ZylPixelImage.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process; this one jumps back to
// the reader instead. Messages are not printed.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    // The library pads a file cut short, or whose coded data stops or breaks
    // before the image is complete, and goes on with a warning; such an image
    // is not what the file holds (and may be a huge one from a tiny file), so
    // it fails like an error. Other warnings (stray bytes between segments)
    // leave the image whole.
    if (level >= 0) return;
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE)
        JumpBack(info);
}

void Silent(j_common_ptr) {}

// Everything the decoding touches lives here, outside the function that
// calls setjmp, so that nothing it needs is lost in the jump back.
struct Decoding {
    jpeg_decompress_struct info;
    ErrorManager errors;
    std::FILE *file = nullptr;  // the source: a file, or else the bytes below
    const unsigned char *bytes = nullptr;
    unsigned long size = 0;
    bool created = false;
    std::unique_ptr<unsigned char[]> pixels;
    int width = 0, height = 0, format = 0;
};

// libjpeg's own working memory (a progressive file keeps all its
// coefficients) is held to this.
constexpr long WorkingMemoryLimit = 512L << 20;

bool Decode(Decoding &d) {
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = JumpBack;
    d.errors.base.emit_message = OnMessage;
    d.errors.base.output_message = Silent;
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.info.mem->max_memory_to_use = WorkingMemoryLimit;
    if (d.file)
        jpeg_stdio_src(&d.info, d.file);
    else
        jpeg_mem_src(&d.info, d.bytes, d.size);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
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
    default:  // CMYK, YCCK, unknown: no colour conversion to RGB here
        return false;
    }
    if (static_cast<long>(d.info.image_width) * d.info.image_height > ZylPixelImage::MaxPixels)
        return false;
    jpeg_start_decompress(&d.info);
    const long width = d.info.output_width, height = d.info.output_height;
    if (width < 1 || height < 1 || width * height > ZylPixelImage::MaxPixels ||
        d.info.output_components != d.format + 1)
        return false;
    d.width = static_cast<int>(width);
    d.height = static_cast<int>(height);
    const std::size_t row = static_cast<std::size_t>(width) * (d.format + 1);
    // Not cleared: pages are touched only as rows arrive, so that a short
    // file claiming a huge image fails before it costs its size.
    d.pixels.reset(new unsigned char[row * static_cast<std::size_t>(height)]);
    while (d.info.output_scanline < d.info.output_height) {
        // The file's rows run from the top; the image's from the bottom.
        const std::size_t target = static_cast<std::size_t>(height) - 1 - d.info.output_scanline;
        JSAMPROW line = d.pixels.get() + target * row;
        if (jpeg_read_scanlines(&d.info, &line, 1) != 1) return false;
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

struct CloseFile {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

ZylPixelImage *Decoded(std::unique_ptr<Decoding> d) {
    const bool decoded = Decode(*d);
    if (d->created) jpeg_destroy_decompress(&d->info);
    if (!decoded) return nullptr;
    return new ZylPixelImage(d->width, d->height, d->format, std::move(d->pixels));
}

}  // namespace

ZylPixelImage *ReadJPEGPixelImage(const ZylUnicodeString &fileName, int) {
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(fileName.ConvertToChar(), "rb"));
    if (!file) return nullptr;
    auto d = std::make_unique<Decoding>();
    d->file = file.get();
    return Decoded(std::move(d));
}

ZylPixelImage *DecodeJPEGPixelImage(const unsigned char *data, unsigned long size) {
    if (!data || size == 0) return nullptr;
    auto d = std::make_unique<Decoding>();
    d->bytes = data;
    d->size = size;
    return Decoded(std::move(d));
}
