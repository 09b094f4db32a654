// Gzip-compressed bytes in memory inflated whole, for the readers that need
// a file's text at once (the VRML97 reader, the look at a file's first
// bytes) rather than as the parser reads it. The same inflation as the
// VRML 1.0 reader's (QvGzipSource): the members of a multi-member stream
// follow one another as gunzip gives them, bytes after the last member that
// start no other are ignored, and the inflated size is limited.
#ifndef QV_GZIP_INFLATE_H
#define QV_GZIP_INFLATE_H

#include <cstddef>
#include <string>

#include "ZylVrmlExport.h"

// Whether the size bytes at data start with the two gzip magic bytes.
ZYL_VRML_API bool QvIsGzip(const char *data, size_t size);
inline bool QvIsGzip(const std::string &bytes) { return QvIsGzip(bytes.data(), bytes.size()); }

struct QvInflatedText {
    // The inflated bytes, at most the limit of them (also when the stream
    // is damaged or goes on past the limit: the part before).
    std::string text;
    // The stream ended soundly within the limit.
    bool complete = false;
    // The stream inflates to more than the limit.
    bool overLimit = false;
    // Why it is not complete, as the VRML 1.0 reader says it: "inflates to
    // more than N bytes" past the limit, else zlib's account of a truncated
    // or corrupt stream ("unexpected end of file", "incorrect data check").
    std::string error;
};

// Inflates the gzip stream of the size bytes at data (which stay the
// caller's) into at most maxInflatedBytes bytes of text. To take only the
// start of a stream, give its length as the limit and use the text
// whatever the outcome.
ZYL_VRML_API QvInflatedText QvInflateGzip(const char *data, size_t size,
                                          unsigned long long maxInflatedBytes);
inline QvInflatedText QvInflateGzip(const std::string &bytes, unsigned long long maxInflatedBytes) {
    return QvInflateGzip(bytes.data(), bytes.size(), maxInflatedBytes);
}

// The read error the readers post for a stream that did not end soundly,
// with its line feed: "VRML read error: the gzip-compressed file inflates
// to more than N bytes, the limit of its inflated size" past the limit,
// else "... is truncated or corrupt (ERROR)".
ZYL_VRML_API std::string QvGzipReadError(const std::string &error, bool overLimit);

#endif
