// libFuzzer target: arbitrary bytes as a VRML 1.0 file, read with QvReadBuffer;
// the tree is then released. An input of even length is read leniently, one
// of odd length strictly, so that the seeds reach both ways of reading and a
// byte more or less switches between them. The parser's messages are dropped
// by a silent sink: writing them would only slow the run down.

#include <cstddef>
#include <cstdint>
#include <string>

#include "QvMessageSink.h"
#include "QvRead.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    QvSetMessageSink([](const std::string &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A few bytes of gzip may inflate to gigabytes: small options keep each
    // run short, and their own paths are reached the more often.
    QvReadOptions options;
    options.maxInflatedBytes = 16u << 20;
    options.maxStringBytes = 1u << 20;
    options.lenient = size % 2 == 0;
    QvReadBuffer(reinterpret_cast<const char *>(data), size, options);
    return 0;
}
