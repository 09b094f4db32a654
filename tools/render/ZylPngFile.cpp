/*
 * Writes RGB pictures as PNG files and reads them back through libpng's simplified interface.
 * Write encodes into the stream of a ZylReplacingFile and commits it only once encoding has
 * succeeded. Read takes the header first, sizes the picture from it and then decodes.
 */
#include "ZylPngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ZylReplacingFile.h"

bool ZylPngFile::Write(const std::string &path, const ZylRenderImage &image, std::string &error) {
    // The encoder works out how much to read from width and height alone, so a shorter buffer
    // would be read past its end.
    if (image.width < 1 || image.height < 1 ||
        image.rgb.size() != size_t(image.width) * size_t(image.height) * 3) {
        error = "no picture to write";
        return false;
    }
    ZylReplacingFile output(path);
    FILE *file = output.Stream();
    if (file == nullptr) {
        error = "cannot write " + path + ": " + strerror(output.Error());
        return false;
    }
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // Faster, lighter compression: the same pixels in a somewhat larger file.
    png.flags = PNG_IMAGE_FLAG_FAST;
    const bool encoded = png_image_write_to_stdio(&png, file, 0, image.rgb.data(), 0, nullptr);
    // Taken at once, before later calls can change errno.
    const int writeError = std::ferror(file) ? errno : 0;  // a full disk, the size limit
    const std::string pngMessage = png.warning_or_error & PNG_IMAGE_ERROR ? png.message : "";
    png_image_free(&png);
    if (encoded && output.Commit()) return true;
    // The system's reason when a write failed, else libpng's.
    std::string reason;
    if (encoded)
        reason = strerror(output.Error());
    else if (writeError != 0)
        reason = strerror(writeError);
    else
        reason = pngMessage.empty() ? "the picture could not be encoded" : pngMessage;
    error = "cannot write " + path + ": " + reason;
    return false;
}

bool ZylPngFile::Read(const std::string &path, ZylRenderImage &image, std::string &error) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path + ": " + png.message;
        return false;
    }
    // Replaces the file's own format, so that libpng converts to three bytes per pixel; the buffer
    // size below is computed from it.
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    // On failure the image already has the file's size but not its pixels, so use it only after
    // true.
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}
