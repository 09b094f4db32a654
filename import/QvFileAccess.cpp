/*
 * Turns a path into bytes, text or a parsed VRML scene, taking the content from the host's reader
 * when there is one and from the file system otherwise. The constructor resolves the inline root
 * once; Allows and the checks on opened descriptors then compare against that stored identity. On
 * the file system ReadBytes and ReadVrml both go through OpenChecked, while ReadText adds
 * inflation on top of ReadBytes. The const reads still change the kept bytes and the skipped
 * tally, with no lock, so one object serves one thread at a time.
 */
#include "QvFileAccess.h"

#include "QvGzipInflate.h"
#include "QvPathConfinement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string SystemReason(int code) { return std::generic_category().message(code); }

// The text of gzip bytes, at most `limit` characters of it. Whole
// (`stopAtLimit` false): false with the reason when the stream is corrupt,
// truncated or inflates to more. Its start (`stopAtLimit`): whatever the
// stream gives up to the limit, false only when it gives nothing.
bool Inflate(const std::string &bytes, size_t limit, bool stopAtLimit, std::string &text,
             std::string &failure) {
    QvInflatedText inflated = QvInflateGzip(bytes, limit);
    // The text is handed over before the outcome is judged, so after a false return it may hold a
    // partial result and must not be used.
    text = std::move(inflated.text);
    // With a limit of 100, a longer stream passes as a leading read with what it gave, but fails
    // as a whole read.
    if (inflated.complete || (stopAtLimit && !text.empty())) return true;
    if (inflated.overLimit)
        failure = "more than " + std::to_string(limit) + " bytes when inflated";
    else
        failure = "the gzip stream is truncated or corrupt";
    return false;
}

}  // namespace

QvFileAccess::QvFileAccess(const ZylVrmlFileReader &reader, const std::string &inlineRoot,
                           const QvReadOptions &readOptions)
    : _reader(reader), _readOptions(readOptions), _rootText(inlineRoot) {
    if (_rootText.empty()) return;
    // A root that cannot be resolved leaves the identity empty while the root text stays set. That
    // pair means "confined, but nothing allowed", as opposed to an empty root text, which means no
    // confinement.
    _rootIdentity = Identity(_rootText, _rootFailure);
    std::error_code error;
    // A reader's paths need not exist on disk, so the folder test applies to the file system
    // alone.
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
    // Purely textual: "a/../b.wrl" becomes "b.wrl" without touching the disk. The canonical call
    // below needs the file to exist and fails otherwise.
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

std::string QvFileAccess::OutsideRootReason() const {
    return "it lies outside the inline root \"" + _rootText + "\"";
}

bool QvFileAccess::DescriptorInsideRoot(int descriptor, const std::string &path) const {
    if (_rootIdentity.empty()) return false;
    // Where the descriptor leads, as the kernel has it.
    std::error_code error;
    const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    if (!error) return QvLiesInside(opened, _rootIdentity);
    // Without /proc: the real path of the name must be the opened file.
    const fs::path real = fs::canonical(path, error);
    // A device and inode pair identifies a file, so equal pairs prove that the path inside the
    // root and the held descriptor are the same file, even if the name was relinked after the
    // open.
    struct stat named {
    }, held{};
    if (error || !QvLiesInside(real, _rootIdentity) || stat(real.c_str(), &named) != 0 ||
        fstat(descriptor, &held) != 0)
        return false;
    return named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

QvFileAccess::OwnedFile QvFileAccess::OpenChecked(const std::string &path, bool namedByFile,
                                                  std::string &failure) const {
    // An unusable root refuses before the open, so the file is not even touched.
    if (namedByFile && !_rootText.empty() && _rootIdentity.empty()) {
        failure = OutsideRootReason();
        return nullptr;
    }
    // Not blocking: a FIFO opens at once instead of waiting for a writer.
    const int descriptor =
        open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (namedByFile ? O_NONBLOCK : 0));
    if (descriptor < 0) {
        failure = SystemReason(errno);
        return nullptr;
    }
    struct stat status {};
    // From here on the questions go to the descriptor, not the name, and each early return has to
    // close it by hand.
    if (fstat(descriptor, &status) != 0) {
        failure = SystemReason(errno);
        close(descriptor);
        return nullptr;
    }
    if (S_ISDIR(status.st_mode) || (namedByFile && !S_ISREG(status.st_mode))) {
        failure = S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : "not a regular file";
        close(descriptor);
        return nullptr;
    }
    if (namedByFile && !_rootText.empty() && !DescriptorInsideRoot(descriptor, path)) {
        failure = OutsideRootReason();
        close(descriptor);
        return nullptr;
    }
    // Reads of a regular file do not block; the flag is cleared all the same.
    const int flags = fcntl(descriptor, F_GETFL);
    if (namedByFile && flags >= 0) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    // Once this succeeds the stream owns the descriptor, and closing the stream closes both; only
    // on failure is the descriptor still ours to close.
    FILE *file = fdopen(descriptor, "rb");
    if (!file) {
        failure = SystemReason(errno);
        close(descriptor);
        return nullptr;
    }
    return OwnedFile(file);
}

bool QvFileAccess::ReadBytes(const std::string &path, std::string &bytes,
                             std::string &failure) const {
    bytes.clear();
    if (FromReader()) {
        // The kept bytes are moved out and so serve one read; a further read asks the reader
        // again. The match is on the path's exact spelling, and an empty kept path means nothing
        // is kept.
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
    OwnedFile file = OpenChecked(path, true, failure);
    if (!file) return false;
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0) {
        failure = SystemReason(errno);
        return false;
    }
    const auto size = static_cast<unsigned long long>(status.st_size);
    // Tested before the resize, so that a huge file is refused without allocating its size.
    if (size > static_cast<unsigned long long>(maxWholeFileBytes)) {
        failure = "larger than " + std::to_string(maxWholeFileBytes) + " bytes";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    // A file that shrank since the size was taken gives a short read and fails as an I/O error. An
    // empty file reads 0 of 0 bytes and succeeds.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        failure = SystemReason(EIO);
        bytes.clear();
        return false;
    }
    return true;
}

bool QvFileAccess::ReadText(const std::string &path, std::string &text,
                            std::string &failure) const {
    std::string bytes;
    if (!ReadBytes(path, bytes, failure)) return false;
    if (!QvIsGzip(bytes)) {
        text = std::move(bytes);
        return true;
    }
    // The smaller of the two limits wins. Plain text has returned above, so the inflation limit
    // does not apply to it.
    const unsigned long long limit =
        std::min<unsigned long long>(maxWholeFileBytes, _readOptions.maxInflatedBytes);
    return Inflate(bytes, static_cast<size_t>(limit), false, text, failure);
}

bool QvFileAccess::ReadLeadingText(const std::string &path, size_t count, std::string &text,
                                   std::string &failure) const {
    text.clear();
    std::string bytes;
    if (FromReader()) {
        if (!ReadBytes(path, bytes, failure)) return false;
        // Only one file is kept: a leading read of another path replaces it. Repeating it for the
        // same path takes the kept bytes back through ReadBytes and stores them again.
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
        // A file shorter than the request is no error; the buffer shrinks to what was really read.
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (!QvIsGzip(bytes)) {
        text = bytes.substr(0, count);
        return true;
    }
    // The compressed bytes may be cut off mid-stream here, so an incomplete stream is accepted as
    // long as it yields some text.
    return Inflate(bytes, count, true, text, failure);
}

QvReadResult QvFileAccess::ReadVrml(const std::string &path, std::string &failure,
                                    bool namedByFile) const {
    QvReadResult read = ReadVrmlSource(path, failure, namedByFile);
    // Counts add up per key: 2 skipped in one file and 3 in the next give 5.
    for (const QvSkippedContent &entry : read.skipped) _skipped[entry.key] += entry.count;
    return read;
}

QvReadResult QvFileAccess::ReadVrmlSource(const std::string &path, std::string &failure,
                                          bool namedByFile) const {
    if (FromReader()) {
        std::string bytes;
        if (!ReadBytes(path, bytes, failure)) return QvReadResult();
        return QvReadBuffer(bytes.data(), bytes.size(), _readOptions);
    }
    OwnedFile file = OpenChecked(path, namedByFile, failure);
    if (!file) return QvReadResult();
    // The stream stays open for the whole parse and is closed when the owner goes out of scope on
    // return.
    return QvReadOpenedFile(file.get(), _readOptions);
}
