#include "QvGzipSource.h"

#include <cstring>

#include "QvGzipInflate.h"
#include "QvMessageSink.h"

namespace {

// 15 window bits plus 16: a gzip wrapper, not zlib's own.
const int gzipWindowBits = 15 + 16;
// zlib counts in unsigned int; larger blocks are handed over in parts.
const size_t largestPart = 1u << 30;

}  // namespace

QvGzipSource::QvGzipSource(FILE *file, const char *prefix, size_t prefixSize,
                           unsigned long long maxInflatedBytes)
    : _file(file), _input(new unsigned char[inputSize]), _limit(maxInflatedBytes) {
    if (prefixSize > maxPrefix) prefixSize = maxPrefix;
    std::memcpy(_input.get(), prefix, prefixSize);
    _prefixSize = prefixSize;
    _ready = inflateInit2(&_zstream, gzipWindowBits) == Z_OK;
}

QvGzipSource::QvGzipSource(const char *data, size_t size, unsigned long long maxInflatedBytes)
    : _remaining(size), _limit(maxInflatedBytes) {
    _zstream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    _ready = inflateInit2(&_zstream, gzipWindowBits) == Z_OK;
}

QvGzipSource::~QvGzipSource() {
    if (_ready) inflateEnd(&_zstream);
}

bool QvGzipSource::fillInput() {
    if (_file) {
        const size_t kept = _prefixSize;
        _prefixSize = 0;
        const size_t got = kept + std::fread(_input.get() + kept, 1, inputSize - kept, _file);
        if (got == 0 && std::ferror(_file)) _readFailed = true;
        _zstream.next_in = _input.get();
        _zstream.avail_in = static_cast<uInt>(got);
        return got > 0;
    }
    if (_remaining == 0) return false;
    const size_t part = _remaining < largestPart ? _remaining : largestPart;
    _zstream.avail_in = static_cast<uInt>(part);
    _remaining -= part;
    return true;
}

bool QvGzipSource::startNextMember() {
    if (_zstream.avail_in == 0 && !fillInput()) return false;
    // Another member starts with the magic bytes; anything else is trailing
    // data, which gunzip ignores too. A lone first magic byte at the end is
    // taken for a member cut short, as gunzip takes it.
    if (_zstream.next_in[0] != 0x1f || (_zstream.avail_in > 1 && _zstream.next_in[1] != 0x8b))
        return false;
    return inflateReset(&_zstream) == Z_OK;
}

size_t QvGzipSource::read(char *buffer, size_t size) {
    if (!_ready || _overLimit) return 0;
    if (size > largestPart) size = largestPart;
    // One byte beyond the limit is inflated, to tell a stream of exactly
    // the limit from a longer one.
    const unsigned long long allowed = _limit - _inflated;
    if (size > allowed) size = static_cast<size_t>(allowed) + 1;
    _zstream.next_out = reinterpret_cast<Bytef *>(buffer);
    _zstream.avail_out = static_cast<uInt>(size);
    while (_zstream.avail_out > 0) {
        if (_status == Z_STREAM_END) {
            if (!startNextMember()) break;
            _status = Z_OK;
        }
        if (_status != Z_OK) break;
        if (_zstream.avail_in == 0 && !fillInput()) break;  // cut short: error() says so
        _status = inflate(&_zstream, Z_NO_FLUSH);
        // No progress with input and room left cannot happen; stop rather
        // than spin should it.
        if (_status == Z_BUF_ERROR) {
            _status = Z_OK;
            if (_zstream.avail_in > 0) break;
        }
    }
    size_t got = size - _zstream.avail_out;
    _inflated += got;
    if (_inflated > _limit) {
        // Said at once, before what the parser makes of the cut stream.
        _overLimit = true;
        if (_postsOverLimit) QvPostMessage(QvGzipReadError(error(), true));
        got -= static_cast<size_t>(_inflated - _limit);
        _inflated = _limit;
    }
    return got;
}

std::string QvGzipSource::error() const {
    if (!_ready) return "cannot be inflated";
    if (_overLimit) return "inflates to more than " + std::to_string(_limit) + " bytes";
    if (_readFailed) return "the compressed file could not be read";
    if (_status == Z_STREAM_END) return std::string();
    if (_status == Z_OK) return "unexpected end of file";
    return _zstream.msg ? _zstream.msg : "zlib error " + std::to_string(_status);
}
