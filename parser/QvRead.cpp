#include "QvRead.h"

#include "QvDB.h"
#include "QvInput.h"
#include "QvMessageSink.h"
#include "QvSkipLog.h"

#include <zlib.h>

#include <string>

namespace {

// Closes a stream this file opened, on every way out.
struct StreamCloser {
    void operator()(FILE *stream) const { std::fclose(stream); }
};
using OwnedStream = std::unique_ptr<FILE, StreamCloser>;

// The two bytes every gzip stream starts with.
const int gzipMagic[2] = {0x1f, 0x8b};

// A read-only stdio stream whose bytes come from `read` (a source's inflated
// bytes); it does not own the source.
FILE *openCookieStream(void *source, cookie_read_function_t *read) {
    const cookie_io_functions_t functions = {read, nullptr, nullptr, nullptr};
    FILE *stream = fopencookie(source, "r", functions);
    // QvInput reads whole blocks; stdio's own buffer would only copy them.
    if (stream) std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

// A gzip-compressed file seen as the stream of its inflated bytes (a stdio
// cookie stream), so that the parser reads it as it reads any stream. zlib
// reports a truncated or corrupt stream only through its error state, which
// the reader asks after the read: the parser alone would take a stream cut
// between two nodes for a complete file.
class GzipSource {
public:
    explicit GzipSource(const char *path) : file(gzopen(path, "rb")) {
        if (file) gzbuffer(file, QvInput::bufferSize);
    }
    ~GzipSource() {
        if (file) gzclose(file);
    }
    GzipSource(const GzipSource &) = delete;
    GzipSource &operator=(const GzipSource &) = delete;

    // A stream over the inflated bytes, or null; it does not own the source.
    FILE *openStream() { return file ? openCookieStream(this, read) : nullptr; }

    // zlib's account of what went wrong, or empty when the stream was sound.
    std::string error() {
        if (!file) return "cannot be opened";
        int code = Z_OK;
        const char *text = gzerror(file, &code);
        if (code == Z_OK || code == Z_STREAM_END) return std::string();
        return text && *text ? text : "zlib error " + std::to_string(code);
    }

private:
    static ssize_t read(void *cookie, char *buffer, size_t size) {
        GzipSource *source = static_cast<GzipSource *>(cookie);
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
        const int got = gzread(source->file, buffer, chunk);
        return got < 0 ? -1 : got;
    }

    gzFile file;
};

// gzip-compressed bytes in memory seen as the stream of their inflated
// bytes, like GzipSource for a file.
class GzipMemorySource {
public:
    GzipMemorySource(const char *data, size_t size) {
        zstream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        // 15 window bits plus 16: a gzip wrapper, not zlib's own.
        ready = inflateInit2(&zstream, 15 + 16) == Z_OK;
        remaining = size;
    }
    ~GzipMemorySource() {
        if (ready) inflateEnd(&zstream);
    }
    GzipMemorySource(const GzipMemorySource &) = delete;
    GzipMemorySource &operator=(const GzipMemorySource &) = delete;

    FILE *openStream() { return ready ? openCookieStream(this, read) : nullptr; }

    std::string error() const {
        if (!ready) return "cannot be inflated";
        if (status == Z_STREAM_END) return std::string();
        if (status == Z_OK || status == Z_BUF_ERROR) return "unexpected end of file";
        return zstream.msg ? zstream.msg : "zlib error " + std::to_string(status);
    }

private:
    static ssize_t read(void *cookie, char *buffer, size_t size) {
        GzipMemorySource *source = static_cast<GzipMemorySource *>(cookie);
        z_stream &z = source->zstream;
        if (source->status != Z_OK) return 0;
        const uInt chunk = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = chunk;
        while (z.avail_out > 0 && source->status == Z_OK) {
            if (z.avail_in == 0) {
                if (source->remaining == 0) break;  // cut short: error() says so
                const size_t part = source->remaining > (1u << 30) ? (1u << 30) : source->remaining;
                z.avail_in = static_cast<uInt>(part);
                source->remaining -= part;
            }
            source->status = inflate(&z, Z_NO_FLUSH);
        }
        return static_cast<ssize_t>(chunk - z.avail_out);
    }

    z_stream zstream = {};
    bool ready = false;
    size_t remaining = 0;
    int status = Z_OK;
};

// Reads the inflated stream of a gzip source; a stream zlib finds truncated
// or corrupt makes the read incomplete, with a message saying so.
template <class Source>
QvReadResult readGzip(Source &source, const QvReadOptions &options) {
    OwnedStream stream(source.openStream());
    if (!stream) return QvReadResult();
    QvReadResult result = QvReadStream(stream.get(), options);
    stream.reset();
    const std::string error = source.error();
    if (!error.empty()) {
        QvPostMessage("VRML read error: the gzip-compressed file is truncated or corrupt (" +
                      error + ")\n");
        result.complete = false;
    }
    return result;
}

bool startsWithGzipMagic(const char *data, size_t size) {
    return size >= 2 && static_cast<unsigned char>(data[0]) == gzipMagic[0] &&
           static_cast<unsigned char>(data[1]) == gzipMagic[1];
}

}  // namespace

QvReadResult QvReadStream(FILE *stream) { return QvReadStream(stream, QvReadOptions()); }

QvReadResult QvReadFile(const char *path) { return QvReadFile(path, QvReadOptions()); }

QvReadResult QvReadBuffer(const char *data, size_t size) {
    return QvReadBuffer(data, size, QvReadOptions());
}

QvReadResult QvReadStream(FILE *stream, const QvReadOptions &options) {
    QvDB::init();
    QvReadResult result;
    if (!stream) return result;
    result.opened = true;
    // QvInput is large (its 64 KiB buffer): on the heap, not the stack.
    auto input = std::make_unique<QvInput>();
    input->setFilePointer(stream);
    input->setLenient(options.lenient);
    QvNode *root = nullptr;
    result.complete = QvDB::read(input.get(), root) != 0;
    result.validHeader = input->isHeaderValid() != 0 && input->getVersion() == 1.0f;
    if (const QvSkipLog *log = input->getSkipLog()) result.skipped = log->entries();
    result.root.reset(root);
    return result;
}

QvReadResult QvReadFile(const char *path, const QvReadOptions &options) {
    QvDB::init();
    // Declared first, so that the stream is closed before its buffer goes.
    auto streamBuffer = std::make_unique<char[]>(QvInput::bufferSize);
    OwnedStream stream(path ? std::fopen(path, "r") : nullptr);
    if (!stream) return QvReadResult();
    std::setvbuf(stream.get(), streamBuffer.get(), _IOFBF, QvInput::bufferSize);
    // A gzip stream is read through zlib; any other goes on from its first byte.
    const int first = std::getc(stream.get());
    if (first == gzipMagic[0]) {
        if (std::getc(stream.get()) == gzipMagic[1]) {
            stream.reset();
            GzipSource source(path);
            return readGzip(source, options);
        }
        std::rewind(stream.get());
    } else if (first != EOF) {
        std::ungetc(first, stream.get());
    }
    return QvReadStream(stream.get(), options);
}

QvReadResult QvReadBuffer(const char *data, size_t size, const QvReadOptions &options) {
    QvDB::init();
    if (data && startsWithGzipMagic(data, size)) {
        GzipMemorySource source(data, size);
        return readGzip(source, options);
    }
    // A read-only memory stream: fmemopen does not write through the pointer
    // in mode "r", and it accepts an empty buffer (a stream at its end).
    static char empty[1];
    void *bytes = size > 0 ? const_cast<char *>(data) : empty;
    OwnedStream stream(fmemopen(bytes, size, "r"));
    if (!stream) return QvReadResult();
    return QvReadStream(stream.get(), options);
}
