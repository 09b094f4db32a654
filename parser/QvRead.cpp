#include "QvRead.h"

#include "QvDB.h"
#include "QvGzipInflate.h"
#include "QvGzipSource.h"
#include "QvInput.h"
#include "QvMessageSink.h"
#include "QvSkipLog.h"

#include <cstring>
#include <string>

namespace {

// Closes a stream this file opened, on every way out.
struct StreamCloser {
    void operator()(FILE *stream) const { std::fclose(stream); }
};
using OwnedStream = std::unique_ptr<FILE, StreamCloser>;

// A file's bytes, of which the caller already took the first few.
class FileAfterPrefix final : public QvInput::Source {
public:
    FileAfterPrefix(FILE *file, const char *prefix, size_t size)
        : _file(file), _size(size < sizeof _prefix ? size : sizeof _prefix) {
        std::memcpy(_prefix, prefix, _size);
    }
    size_t read(char *buffer, size_t size) override {
        size_t given = 0;
        while (_next < _size && given < size) buffer[given++] = _prefix[_next++];
        return given + std::fread(buffer + given, 1, size - given, _file);
    }

private:
    FILE *_file;
    char _prefix[2];
    size_t _size, _next = 0;
};

// Bytes in memory, which stay the caller's.
class MemoryBytes final : public QvInput::Source {
public:
    MemoryBytes(const char *data, size_t size) : _data(data), _left(data ? size : 0) {}
    size_t read(char *buffer, size_t size) override {
        const size_t given = size < _left ? size : _left;
        if (given > 0) std::memcpy(buffer, _data, given);
        _data += given;
        _left -= given;
        return given;
    }

private:
    const char *_data;
    size_t _left;
};

// Gives the input the options' limits, strictness and, when it may use
// them, threads.
void applyOptions(QvInput &input, const QvReadOptions &options, bool mayUseThreads = true) {
    input.setMaxStringBytes(options.maxStringBytes);
    input.setLenient(options.lenient);
    if (!mayUseThreads) return;
    if (options.threadPool)
        input.setThreadPool(options.threadPool);
    else
        input.setThreads(options.threads);
}

// Reads what the input was set to; the result is complete when the parser
// read the whole file.
QvReadResult readInput(QvInput &input) {
    QvReadResult result;
    result.opened = true;
    QvNode *root = nullptr;
    result.complete = QvDB::read(&input, root) != 0;
    // A VRML97 header is valid to the tokenizer, not to this reader.
    result.validHeader = input.isHeaderValid() != 0 && input.getVersion() == 1.0f;
    if (const QvSkipLog *log = input.getSkipLog()) result.skipped = log->entries();
    result.root.reset(root);
    return result;
}

// Reads the bytes of source within the options' limits; `stopped`, when given,
// tells whether a limit ended the reading before the source's end.
QvReadResult readSource(QvInput::Source &source, const QvReadOptions &options,
                        bool *stopped = nullptr, bool mayUseThreads = true) {
    // QvInput is large (its 64 KiB buffer): on the heap, not the stack.
    auto input = std::make_unique<QvInput>();
    input->setSource(&source);
    applyOptions(*input, options, mayUseThreads);
    QvReadResult result = readInput(*input);
    if (input->stopped()) result.complete = false;
    if (stopped) *stopped = input->stopped();
    return result;
}

// Reads the inflated stream of a gzip source. zlib reports a truncated or
// corrupt stream only when it ends, which the reader asks after the read:
// the parser alone would take a stream cut between two nodes for a
// complete file.
//
// It is read on one thread: the inflater says at once when the stream goes
// past the limit of its inflated size, and the window of a read on several
// threads, read further ahead, would say it at another place among the
// parser's messages (or where the read on one thread ends before the limit).
QvReadResult readGzip(QvGzipSource &source, const QvReadOptions &options) {
    bool stopped = false;
    QvReadResult result = readSource(source, options, &stopped, false);
    // The rest of a stream the reader left unread says nothing.
    if (stopped) return result;
    const std::string error = source.error();
    if (source.overLimit()) {
        result.limitReached = "the gzip-compressed file " + error;
        result.complete = false;
    } else if (!error.empty()) {
        QvPostMessage(QvGzipReadError(error, false));
        result.complete = false;
    }
    return result;
}

}  // namespace

QvReadResult QvReadStream(FILE *stream) { return QvReadStream(stream, QvReadOptions()); }

QvReadResult QvReadStream(FILE *stream, const QvReadOptions &options) {
    QvDB::init();
    if (!stream) return QvReadResult();
    auto input = std::make_unique<QvInput>();
    input->setFilePointer(stream);
    applyOptions(*input, options);
    return readInput(*input);
}

QvReadResult QvReadOpenedFile(FILE *file, const QvReadOptions &options) {
    QvDB::init();
    if (!file) return QvReadResult();
    // The first two bytes tell a gzip stream; they are handed on, not put
    // back (a stream need not take two back, nor be seekable).
    char start[2];
    const size_t got = std::fread(start, 1, sizeof start, file);
    if (QvIsGzip(start, got)) {
        QvGzipSource source(file, start, got, options.maxInflatedBytes);
        return readGzip(source, options);
    }
    FileAfterPrefix source(file, start, got);
    return readSource(source, options);
}

QvReadResult QvReadFile(const char *path, const QvReadOptions &options) {
    QvDB::init();
    OwnedStream stream(path ? std::fopen(path, "rb") : nullptr);
    if (!stream) return QvReadResult();
    return QvReadOpenedFile(stream.get(), options);
}

QvReadResult QvReadBuffer(const char *data, size_t size, const QvReadOptions &options) {
    QvDB::init();
    if (QvIsGzip(data, size)) {
        QvGzipSource source(data, size, options.maxInflatedBytes);
        return readGzip(source, options);
    }
    MemoryBytes source(data, size);
    return readSource(source, options);
}

QvReadResult QvReadFile(const char *path) { return QvReadFile(path, QvReadOptions()); }

QvReadResult QvReadBuffer(const char *data, size_t size) {
    return QvReadBuffer(data, size, QvReadOptions());
}
