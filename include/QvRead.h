#ifndef QV_READ_H
#define QV_READ_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "QvInput.h"
#include "QvNode.h"
#include "ZylVrmlExport.h"

// One kind of content a lenient read skipped.
struct QvSkippedContent {
    std::string key;    // the node type, or "Node.field" for a field or one of its values
    std::string text;   // what the warning says was skipped: unknown field "x" of Material
    long count = 0;     // how often it was met
    int firstLine = 0;  // the line where it was first met
};

// How to read: strictly (the default), or leniently, skipping fields, node
// types and enumeration values the reader does not know, each kind with one
// warning through the message sink at the end of the read
// ("VRML lenient warning: skipped ..."). A syntax error fails either way.
//
// Within limits against files made to exhaust a reader either way.
struct QvReadOptions {
    bool lenient = false;
    // The most bytes a gzip-compressed input may inflate to (a few megabytes
    // of blanks inflate to gigabytes); past it the read fails with a message.
    unsigned long long maxInflatedBytes = 4ULL << 30;
    // The longest string token (64 MiB); a longer one is a read error.
    size_t maxStringBytes = QvInput::defaultMaxStringBytes;
    // The threads that read long number lists, the caller's included: 1 by
    // default, 0 for one per hardware thread. The tree and the messages are
    // the same for every count. A gzip-compressed input is read on one
    // thread (its inflater reports its limit as it inflates).
    unsigned threads = 1;
    // A pool of the caller's to read on instead (not owned; it then decides
    // the count): the import's own, shared with its conversion.
    QvThreadPool *threadPool = nullptr;
};

// The outcome of reading one VRML 1.0 file into a node tree.
struct QvReadResult {
    std::unique_ptr<QvNode> root;  // the root QvGroup, also after a partial read; null when none
    bool opened = false;           // the source could be opened
    bool complete = false;         // QvDB::read read the whole file
    bool validHeader = false;      // the first line is a VRML 1.0 ascii header
    std::vector<QvSkippedContent> skipped;  // what a lenient read skipped, in file order
    // The limit the read stopped at ("the gzip-compressed file inflates to
    // more than N bytes"); empty when none.
    std::string limitReached;
};

// The one way to read a file: each prepares the parser (QvDB::init), reads
// the source with QvDB::read and hands out the tree. The parser's messages go
// to the message sink (QvMessageSink.h) as the read posts them.

// Opens path for reading and reads it as QvReadOpenedFile does, then closes
// it again.
ZYL_VRML_API QvReadResult QvReadFile(const char *path);
// Reads a file the caller opened (and keeps open), from where it stands,
// through a 64 KiB buffer. A file that starts with the gzip magic bytes is
// inflated through zlib as it is read; when zlib finds the stream truncated
// or corrupt, or it inflates to more than the limit, the read is incomplete
// and a message says so.
ZYL_VRML_API QvReadResult QvReadOpenedFile(FILE *file, const QvReadOptions &options);
// Reads the caller's open stream from where it stands, as it is (no gzip);
// the stream stays open.
ZYL_VRML_API QvReadResult QvReadStream(FILE *stream);
// Reads size bytes at data (data may be null when size is 0); bytes that
// start with the gzip magic are inflated as they are read, as for a file.
ZYL_VRML_API QvReadResult QvReadBuffer(const char *data, size_t size);

// The same reads with options.
ZYL_VRML_API QvReadResult QvReadFile(const char *path, const QvReadOptions &options);
ZYL_VRML_API QvReadResult QvReadStream(FILE *stream, const QvReadOptions &options);
ZYL_VRML_API QvReadResult QvReadBuffer(const char *data, size_t size, const QvReadOptions &options);

#endif
