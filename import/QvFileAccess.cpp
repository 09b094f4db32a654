#include "QvFileAccess.h"

#include "QvPathConfinement.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string SystemReason(int code) { return std::generic_category().message(code); }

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
