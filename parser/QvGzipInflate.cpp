#include "QvGzipInflate.h"

#include <limits>

#include "QvGzipSource.h"

namespace {

// The first guess of the inflated size, in compressed sizes: text packs
// about this well, so most streams take one or two blocks.
const size_t guessedRatio = 8;
const size_t smallestBlock = 1 << 16;

}  // namespace

bool QvIsGzip(const char *data, size_t size) {
    return data && size >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
           static_cast<unsigned char>(data[1]) == 0x8b;
}

QvInflatedText QvInflateGzip(const char *data, size_t size, unsigned long long maxInflatedBytes) {
    QvInflatedText result;
    QvGzipSource source(data, data ? size : 0, maxInflatedBytes);
    source.postsOverLimit(false);
    // The text never holds more than the limit and the one byte past it
    // that tells a longer stream.
    const size_t largest = maxInflatedBytes < std::numeric_limits<size_t>::max() - 1
                               ? static_cast<size_t>(maxInflatedBytes) + 1
                               : std::numeric_limits<size_t>::max();
    std::string &text = result.text;
    size_t used = 0;
    size_t room = size <= largest / guessedRatio ? size * guessedRatio : largest;
    if (room < smallestBlock) room = smallestBlock < largest ? smallestBlock : largest;
    for (;;) {
        if (used == text.size()) {
            if (used == largest) break;
            text.resize(room);
            room = room <= largest / 2 ? room * 2 : largest;
        }
        const size_t got = source.read(&text[used], text.size() - used);
        if (got == 0) break;
        used += got;
    }
    text.resize(used);
    result.error = source.error();
    result.overLimit = source.overLimit();
    result.complete = result.error.empty();
    return result;
}

std::string QvGzipReadError(const std::string &error, bool overLimit) {
    if (overLimit)
        return "VRML read error: the gzip-compressed file " + error +
               ", the limit of its inflated size\n";
    return "VRML read error: the gzip-compressed file is truncated or corrupt (" + error + ")\n";
}
