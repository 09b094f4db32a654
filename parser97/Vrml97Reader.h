#ifndef VRML97_READER_H
#define VRML97_READER_H

// Reading VRML97 (the classic utf8 encoding) into the plain scene model of
// Vrml97Node.h: PROTO instances expanded, every field of a standard node
// present, DEF/USE nodes shared, ROUTEs checked and left out.

#include <functional>
#include <string>

#include "Vrml97Node.h"
#include "ZylVrmlExport.h"

class QvInput;
class QvThreadPool;

struct Vrml97ReadOptions {
    bool lenient = false;       // unknown node types/fields skipped with a count in scene.skipped
    long nodeLimit = 10000000;  // nodes created, PROTO expansion included; past it: error
    int depthLimit = 1000;      // nesting of nodes and of PROTO instances
    // The most bytes a gzip-compressed file may inflate to; past it the read fails.
    unsigned long long maxInflatedBytes = 4ULL << 30;
    // Serves an EXTERNPROTO url (the "#Name" fragment already removed, relative to `fromFile`):
    // true with the file's text and its resolved path, or false with the reason.
    std::function<bool(const std::string &url, const std::string &fromFile, std::string &text,
                       std::string &resolvedFile, std::string &reason)>
        externProto;
    // The threads long number lists are read on (not owned); null: the
    // input's own (one thread unless it was given more). The scene is the
    // same for every count.
    QvThreadPool *threadPool = nullptr;
};

// Reads a VRML97 stream after its header line (QvInput::checkHeader gave version 2.0).
// Posts messages through the parser's message sink (QvPostMessage / the read error form of the
// VRML 1.0 parser, with "Occurred at line N"); false when the file is refused.
ZYL_VRML_API bool Vrml97Read(QvInput &input, const std::string &file,
                             const Vrml97ReadOptions &options, Vrml97Scene &scene);

// The same for a whole VRML97 text in memory, its header line included (an
// EXTERNPROTO file, a test's text); a text without the VRML97 header is
// refused with the header message.
ZYL_VRML_API bool Vrml97ReadText(const std::string &text, const std::string &file,
                                 const Vrml97ReadOptions &options, Vrml97Scene &scene);

// The same for a file, plain or gzip-compressed. opened tells whether it
// could be opened at all.
ZYL_VRML_API bool Vrml97ReadFile(const std::string &path, const Vrml97ReadOptions &options,
                                 Vrml97Scene &scene, bool &opened);

#endif
