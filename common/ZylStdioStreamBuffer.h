#ifndef ZYL_STDIO_STREAM_BUFFER_H
#define ZYL_STDIO_STREAM_BUFFER_H

// A C++ output stream buffer over a stdio stream that someone else owns, so
// that a writer made for std::ostream can write to the FILE of a
// ZylReplacingFile (a standard output descriptor included) instead of
// opening a file by name. A failed write fails the ostream; the stdio
// stream keeps the error (ferror) for the commit to find. Header-only.

#include <cstdio>
#include <streambuf>

class ZylStdioStreamBuffer : public std::streambuf {
public:
    explicit ZylStdioStreamBuffer(FILE *file) : _file(file) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return std::fputc(traits_type::to_char_type(c), _file) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char *data, std::streamsize count) override {
        return count <= 0 ? 0
                          : static_cast<std::streamsize>(
                                std::fwrite(data, 1, static_cast<std::size_t>(count), _file));
    }
    int sync() override { return std::fflush(_file) == 0 ? 0 : -1; }

private:
    FILE *_file;
};

#endif
