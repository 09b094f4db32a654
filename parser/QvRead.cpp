#include "QvRead.h"

#include "QvDB.h"
#include "QvInput.h"

namespace {

// Closes a stream this file opened, on every way out.
struct StreamCloser {
    void operator()(FILE *stream) const { std::fclose(stream); }
};
using OwnedStream = std::unique_ptr<FILE, StreamCloser>;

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
