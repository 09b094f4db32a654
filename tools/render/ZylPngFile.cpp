#include "ZylPngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A file descriptor's stdio stream, closed on every way out.
class Stream {
public:
    explicit Stream(FILE *file) : _file(file) {}
    ~Stream() {
        if (_file) fclose(_file);
    }
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;
    FILE *Get() const { return _file; }
    // Closes now; false when the close reports an error.
    bool Close() {
        FILE *file = _file;
        _file = nullptr;
        return fclose(file) == 0;
    }

private:
    FILE *_file;
};

// Opens a new file next to `path` that no other writer uses.
int OpenSibling(const std::string &path, std::string &sibling) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        sibling = path + ".part" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool ZylPngFile::Write(const std::string &path, const ZylRenderImage &image, std::string &error) {
    if (image.width < 1 || image.height < 1 ||
        image.rgb.size() != size_t(image.width) * size_t(image.height) * 3) {
        error = "no picture to write";
        return false;
    }
    std::string sibling;
    const int fd = OpenSibling(path, sibling);
    if (fd < 0) {
        error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    bool written = false;
    {
        FILE *file = fdopen(fd, "wb");
        if (!file) close(fd);
        Stream stream(file);
        png_image png;
        memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        png.width = static_cast<png_uint_32>(image.width);
        png.height = static_cast<png_uint_32>(image.height);
        png.format = PNG_FORMAT_RGB;
        // Faster, lighter compression: the same pixels in a somewhat larger file.
        png.flags = PNG_IMAGE_FLAG_FAST;
        if (file && png_image_write_to_stdio(&png, file, 0, image.rgb.data(), 0, nullptr) &&
            fflush(file) == 0 && !ferror(file)) {
            written = stream.Close();
        }
        if (!written)
            error = "cannot write " + path + ": " +
                    (png.warning_or_error & PNG_IMAGE_ERROR ? png.message : strerror(errno));
        png_image_free(&png);
    }
    if (written && rename(sibling.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + strerror(errno);
        written = false;
    }
    if (!written) unlink(sibling.c_str());
    return written;
}

bool ZylPngFile::Read(const std::string &path, ZylRenderImage &image, std::string &error) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path + ": " + png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}
