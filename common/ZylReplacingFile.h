#ifndef ZYL_REPLACING_FILE_H
#define ZYL_REPLACING_FILE_H

// An output file written under a short hidden name beside its target and
// renamed over the target only once it is completely written, flushed and
// closed, so that the target's name never shows a partial file: after a
// failure (a full disk, the file size limit, an I/O error, a writer that gives
// up) the temporary is removed and an existing target keeps its old content.
//
// - A target that exists and is not a regular file (a device such as
//   /dev/null, a pipe) is written in place: renaming over it would replace
//   the device node with a plain file.
// - A target that is the file behind the process's standard output or
//   standard error (/dev/stdout, or the file it was redirected to) is
//   written through that descriptor, where it stands: a rename would leave
//   the descriptor on the old file, and opening it again would start at its
//   beginning instead of where the stream is (after ">>", at its end).
// - A symbolic link is followed: the file it names is replaced, the link
//   stays.
// - An existing target that this process may not write is refused, as
//   opening it for writing would be; a new file gets the permissions of a
//   file created normally (0666 less the umask), a replaced one keeps its
//   permission bits.
//
// After a failure, errno is the failure's value when Commit returns false
// and when the file is discarded, so that a caller of a writer that only
// says "failed" can still give the system's reason.
//
// Header-only, standard library and POSIX only, so that the export and the
// tools share it.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class ZylReplacingFile {
public:
    // Creates the temporary beside `target` (or opens a device target).
    // IsOpen tells whether that worked, Error why not.
    explicit ZylReplacingFile(const std::string &target) { Open(target, false); }
    ~ZylReplacingFile() { Discard(); }

    ZylReplacingFile(const ZylReplacingFile &) = delete;
    ZylReplacingFile &operator=(const ZylReplacingFile &) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // The stdio stream over the file being written, made on first use; null
    // when the file is not open or the stream cannot be made.
    FILE *Stream() {
        if (stream_ == nullptr && fd_ >= 0) {
            stream_ = fdopen(fd_, "wb");
            if (stream_ == nullptr) Fail(errno);
        }
        return stream_;
    }

    // The name the file is being written under (the temporary's, or the
    // target's own when written in place), for a writer that opens it by
    // name; the stream must be closed before Commit. A standard stream's
    // file opened again by name starts at its beginning: a writer that can
    // write to Stream() should.
    const std::string &WritingPath() const { return temporary_.empty() ? target_ : temporary_; }

    // Flushes and closes the file, then renames it over the target. True
    // when the target now holds everything that was written; otherwise what
    // was written is removed and Error tells why. Only the first call can
    // succeed.
    bool Commit() {
        if (fd_ < 0) {
            Fail(EBADF);
            Discard();
            return false;
        }
        if (stream_ != nullptr) {
            // A write error may show at any write, at the flush or only at
            // the close; errno still holds the first one when it came from a
            // write (EFBIG, ENOSPC, EIO).
            if (std::ferror(stream_)) Fail(errno != 0 ? errno : EIO);
            if (std::fflush(stream_) != 0) Fail(errno);
            if (std::fclose(stream_) != 0) Fail(errno);
            stream_ = nullptr;
        } else if (close(fd_) != 0) {
            Fail(errno);
        }
        fd_ = -1;
        if (error_ == 0 && !temporary_.empty() &&
            std::rename(temporary_.c_str(), target_.c_str()) != 0)
            Fail(errno);
        if (error_ != 0) {
            Discard();
            return false;
        }
        temporary_.clear();
        return true;
    }

    // Closes the file and removes the temporary (nothing once committed).
    void Discard() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        } else if (fd_ >= 0) {
            close(fd_);
        }
        stream_ = nullptr;
        fd_ = -1;
        if (!temporary_.empty()) unlink(temporary_.c_str());
        temporary_.clear();
        if (error_ != 0) errno = error_;
    }

    // The errno value of the first failure; 0 while there was none.
    int Error() const { return error_; }

    // Whether `target` could be written now, without touching it: 0, or the
    // errno value that writing it would fail with. A new or regular target
    // is tried with a temporary created and removed at once; a device or a
    // pipe is not opened (opening a pipe waits for its reader, closing it
    // would end the reader's input), only its permission is looked at.
    static int Probe(const std::string &target) {
        ZylReplacingFile probe;
        probe.Open(target, true);
        return probe.error_;
    }

private:
    void Fail(int error) {
        if (error_ == 0) error_ = error != 0 ? error : EIO;
    }

    ZylReplacingFile() = default;

    // With `probe`, only finds out whether the target could be opened: a
    // temporary is closed and removed again, a device is not opened.
    void Open(const std::string &target, bool probe) {
        // The looks at the target below fail for a new one: errno stays as
        // the caller had it unless the open fails.
        const int callerErrno = errno;
        target_ = target;
        if (target_.empty()) {
            Fail(ENOENT);
            return;
        }
        struct stat status;
        if (lstat(target_.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            if (char *real = realpath(target_.c_str(), nullptr)) {
                target_ = real;
                std::free(real);
            }
        }
        mode_t keptMode = 0;
        bool keepMode = false;
        if (stat(target_.c_str(), &status) == 0) {
            if (const int stream = StandardStreamOf(status)) {
                if (probe) return;
                fd_ = fcntl(stream, F_DUPFD_CLOEXEC, 0);
                if (fd_ < 0) Fail(errno);
                return;
            }
            if (!S_ISREG(status.st_mode)) {
                if (probe) {
                    if (S_ISDIR(status.st_mode))
                        Fail(EISDIR);
                    else if (access(target_.c_str(), W_OK) != 0)
                        Fail(errno);
                    errno = callerErrno;
                    return;
                }
                fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                if (fd_ < 0) Fail(errno);
                return;
            }
            if (access(target_.c_str(), W_OK) != 0) {
                Fail(errno);
                return;
            }
            keptMode = status.st_mode & 0777;
            keepMode = true;
        } else if (errno != ENOENT) {
            // A name too long, a file where a folder should be, a loop of
            // links: the rename would fail after the whole write.
            Fail(errno);
            return;
        }
        // The temporary is named ".zyl" and eight random characters, in the
        // target's folder (a rename does not cross file systems), so that a
        // target name of the longest length a folder takes still works.
        const std::string::size_type slash = target_.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = folder + ".zyl" + RandomSuffix();
            // Created with O_EXCL by this call only; the umask applies to 0666.
            fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                temporary_ = name;
                if (keepMode) fchmod(fd_, keptMode);
                if (probe) Discard();
                errno = callerErrno;
                return;
            }
            if (errno != EEXIST) break;
        }
        Fail(errno);
    }

    // 1 or 2 when the file of `status` is the one the standard output or
    // the standard error descriptor is open on, else 0.
    static int StandardStreamOf(const struct stat &status) {
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
            struct stat streamStatus;
            if (fstat(stream, &streamStatus) == 0 && streamStatus.st_dev == status.st_dev &&
                streamStatus.st_ino == status.st_ino)
                return stream;
        }
        return 0;
    }

    // Eight letters and digits, different for every call in every process.
    static std::string RandomSuffix() {
        static std::atomic<uint64_t> calls{0};
        const uint64_t now =
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        uint64_t x = now ^ (static_cast<uint64_t>(getpid()) << 32) ^
                     (calls.fetch_add(1) * 0x9E3779B97F4A7C15ull);
        // splitmix64's finaliser spreads every input bit over the result.
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        static const char kDigits[] =
            "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string suffix(8, '0');
        for (char &c : suffix) {
            c = kDigits[x % 62];
            x /= 62;
        }
        return suffix;
    }

    std::string target_;     // the file to replace (a link's own file)
    std::string temporary_;  // the file being written; empty when in place or done
    int fd_ = -1;
    FILE *stream_ = nullptr;
    int error_ = 0;
};

#endif
