#include "QvFileAccess.h"

#include "QvPathConfinement.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

std::string SystemReason(int code) { return std::generic_category().message(code); }

bool IsGzip(const std::string &bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

// Inflates gzip bytes into at most `limit` characters of text; false with
// the reason when the stream is corrupt, truncated or too large.
bool Inflate(const std::string &bytes, size_t limit, bool stopAtLimit, std::string &text,
             std::string &failure) {
    text.clear();
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        failure = "the gzip stream cannot be inflated";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    char chunk[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const size_t produced = sizeof chunk - stream.avail_out;
        if (text.size() + produced > limit) {
            text.append(chunk, limit - text.size());
            inflateEnd(&stream);
            if (stopAtLimit) return true;
            failure = "more than " + std::to_string(limit) + " bytes when inflated";
            return false;
        }
        text.append(chunk, produced);
        if (produced == 0 && stream.avail_in == 0 && status == Z_OK) status = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        if (stopAtLimit && !text.empty()) return true;
        failure = "the gzip stream is truncated or corrupt";
        return false;
    }
    return true;
}

}  // namespace

QvFileAccess::QvFileAccess(const ZylVrmlFileReader &reader, const std::string &inlineRoot,
                           bool lenient)
    : _reader(reader), _rootText(inlineRoot) {
    _readOptions.lenient = lenient;
    if (_rootText.empty()) return;
    _rootIdentity = Identity(_rootText, _rootFailure);
    std::error_code error;
    if (!_rootIdentity.empty() && !FromReader() && !fs::is_directory(_rootIdentity, error)) {
        _rootIdentity.clear();
        _rootFailure = "not a folder";
    }
}

std::string QvFileAccess::Identity(const std::string &path, std::string &failure) const {
    if (path.empty()) {
        failure = SystemReason(ENOENT);
        return std::string();
    }
    if (FromReader()) return fs::path(path).lexically_normal().string();
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error) {
        failure = error.message();
        return std::string();
    }
    return real.string();
}

bool QvFileAccess::Allows(const std::string &identity) const {
    if (_rootText.empty()) return true;
    return !_rootIdentity.empty() && QvLiesInside(identity, _rootIdentity);
}

bool QvFileAccess::IsPlainFile(const std::string &path, std::string &failure) const {
    if (FromReader()) return true;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        failure = error.message();
        return false;
    }
    if (fs::is_directory(status)) {
        failure = SystemReason(EISDIR);
        return false;
    }
    if (!fs::is_regular_file(status)) {
        failure = "not a regular file";
        return false;
    }
    return true;
}

bool QvFileAccess::ReadBytes(const std::string &path, std::string &bytes,
                             std::string &failure) const {
    bytes.clear();
    if (FromReader()) {
        if (!_keptPath.empty() && path == _keptPath) {
            bytes = std::move(_keptBytes);
            _keptPath.clear();
            _keptBytes.clear();
            return true;
        }
        if (_reader(path, bytes, failure)) return true;
        if (failure.empty()) failure = SystemReason(ENOENT);
        return false;
    }
    if (!IsPlainFile(path, failure)) return false;
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) {
        failure = error.message();
        return false;
    }
    if (size > static_cast<unsigned long long>(maxWholeFileBytes)) {
        failure = "larger than " + std::to_string(maxWholeFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure = SystemReason(errno ? errno : EACCES);
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        failure = SystemReason(EIO);
        return false;
    }
    return true;
}

bool QvFileAccess::ReadText(const std::string &path, std::string &text,
                            std::string &failure) const {
    std::string bytes;
    if (!ReadBytes(path, bytes, failure)) return false;
    if (!IsGzip(bytes)) {
        text = std::move(bytes);
        return true;
    }
    return Inflate(bytes, static_cast<size_t>(maxWholeFileBytes), false, text, failure);
}

bool QvFileAccess::ReadLeadingText(const std::string &path, size_t count, std::string &text,
                                   std::string &failure) const {
    text.clear();
    std::string bytes;
    if (FromReader()) {
        if (!ReadBytes(path, bytes, failure)) return false;
        _keptPath = path;
        _keptBytes = bytes;
    } else {
        if (!IsPlainFile(path, failure)) return false;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            failure = SystemReason(errno ? errno : EACCES);
            return false;
        }
        // Enough compressed bytes for the first characters of any text.
        bytes.resize(count + 4096);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (!IsGzip(bytes)) {
        text = bytes.substr(0, count);
        return true;
    }
    return Inflate(bytes, count, true, text, failure);
}

QvReadResult QvFileAccess::ReadVrml(const std::string &path, std::string &failure) const {
    QvReadResult read = ReadVrmlSource(path, failure);
    for (const QvSkippedContent &entry : read.skipped) _skipped[entry.key] += entry.count;
    return read;
}

QvReadResult QvFileAccess::ReadVrmlSource(const std::string &path, std::string &failure) const {
    if (FromReader()) {
        std::string bytes;
        if (!ReadBytes(path, bytes, failure)) return QvReadResult();
        return QvReadBuffer(bytes.data(), bytes.size(), _readOptions);
    }
    // A folder opens for reading on some systems and then reads nothing.
    std::error_code error;
    if (fs::is_directory(path, error)) {
        failure = SystemReason(EISDIR);
        return QvReadResult();
    }
    errno = 0;
    QvReadResult read = QvReadFile(path.c_str(), _readOptions);
    if (!read.opened) failure = SystemReason(errno ? errno : ENOENT);
    return read;
}
