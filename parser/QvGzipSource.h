// A gzip-compressed file or block seen as the bytes it inflates to, for the
// tokenizer (QvInput::Source). The compressed bytes are read through a
// buffer of their own and inflated straight into the tokenizer's block, so
// that a compressed file costs little more than inflating it. Members of a
// multi-member file follow one another, as gunzip gives them; bytes after
// the last member that do not start another are ignored.
//
// The inflated size is limited: a few megabytes can inflate to terabytes,
// so past the limit the stream ends, a read error is posted at once (before
// the parser's messages about the cut stream; unless the owner says it
// itself: postsOverLimit) and error() says why.
#ifndef QV_GZIP_SOURCE_H
#define QV_GZIP_SOURCE_H

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "QvInput.h"

class QvGzipSource final : public QvInput::Source {
public:
    // Reads the compressed bytes from file (not owned) where it stands,
    // after the prefixSize bytes at prefix (at most 16: the bytes a caller
    // took from the file to tell its kind).
    QvGzipSource(FILE *file, const char *prefix, size_t prefixSize,
                 unsigned long long maxInflatedBytes);
    // Inflates the size bytes at data, which stay the caller's.
    QvGzipSource(const char *data, size_t size, unsigned long long maxInflatedBytes);
    ~QvGzipSource() override;
    QvGzipSource(const QvGzipSource &) = delete;
    QvGzipSource &operator=(const QvGzipSource &) = delete;

    size_t read(char *buffer, size_t size) override;

    // Whether passing the limit posts the read error (the default), for a
    // reader that parses as it inflates; one that inflates whole says it in
    // words of its own.
    void postsOverLimit(bool posts) { _postsOverLimit = posts; }

    // Why the stream ended early, or empty when it was sound: "inflates to
    // more than N bytes" past the limit, else zlib's account of a truncated
    // or corrupt stream.
    std::string error() const;
    bool overLimit() const { return _overLimit; }

private:
    // Refills the compressed input; false when there is no more.
    bool fillInput();
    // After a member's end: whether another member follows.
    bool startNextMember();

    static constexpr size_t inputSize = 1 << 16;
    static constexpr size_t maxPrefix = 16;

    z_stream _zstream = {};
    bool _ready = false;
    FILE *_file = nullptr;
    std::unique_ptr<unsigned char[]> _input;  // the file's compressed bytes
    size_t _prefixSize = 0;                   // of them, at the start of _input
    size_t _remaining = 0;                    // of the caller's block
    int _status = Z_OK;
    bool _readFailed = false;
    unsigned long long _inflated = 0;
    unsigned long long _limit;
    bool _overLimit = false;
    bool _postsOverLimit = true;
};

#endif
