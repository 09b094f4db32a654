#include "QvRead.h"

#include "QvDB.h"
#include "QvInput.h"
#include "QvMessageSink.h"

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
    FILE *openStream() {
        if (!file) return nullptr;
        static const cookie_io_functions_t functions = {read, nullptr, nullptr, nullptr};
        FILE *stream = fopencookie(this, "r", functions);
        // QvInput reads whole blocks; stdio's own buffer would only copy them.
        if (stream) std::setvbuf(stream, nullptr, _IONBF, 0);
        return stream;
    }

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

// Reads the gzip-compressed file at path; a stream zlib finds truncated or
// corrupt makes the read incomplete, with a message saying so.
QvReadResult readGzipFile(const char *path) {
    GzipSource source(path);
    OwnedStream stream(source.openStream());
    if (!stream) return QvReadResult();
    QvReadResult result = QvReadStream(stream.get());
    stream.reset();
    const std::string error = source.error();
    if (!error.empty()) {
        QvPostMessage("VRML read error: the gzip-compressed file is truncated or corrupt (" +
                      error + ")\n");
        result.complete = false;
    }
    return result;
}

}  // namespace

QvReadResult QvReadStream(FILE *stream) {
    QvDB::init();
    QvReadResult result;
    if (!stream) return result;
    result.opened = true;
    // QvInput is large (its 64 KiB buffer): on the heap, not the stack.
    auto input = std::make_unique<QvInput>();
    input->setFilePointer(stream);
    QvNode *root = nullptr;
    result.complete = QvDB::read(input.get(), root) != 0;
    result.root.reset(root);
    return result;
}

QvReadResult QvReadFile(const char *path) {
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
            return readGzipFile(path);
        }
        std::rewind(stream.get());
    } else if (first != EOF) {
        std::ungetc(first, stream.get());
    }
    return QvReadStream(stream.get());
}

QvReadResult QvReadBuffer(const char *data, size_t size) {
    QvDB::init();
    // A read-only memory stream: fmemopen does not write through the pointer
    // in mode "r", and it accepts an empty buffer (a stream at its end).
    static char empty[1];
    void *bytes = size > 0 ? const_cast<char *>(data) : empty;
    OwnedStream stream(fmemopen(bytes, size, "r"));
    if (!stream) return QvReadResult();
    return QvReadStream(stream.get());
}
