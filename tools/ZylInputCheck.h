// A look at an input file before it is read, so that the commands can say
// why a file that is no VRML 1.0 file cannot be read instead of reporting
// the parser's first complaint: a file that cannot be opened, a folder, an
// empty file, a file whose first bytes are no VRML header (an X3D file's
// said as such). A VRML97 file is no problem: it is only flagged, for check
// to read it with the VRML97 reader. A gzip-compressed file is judged by
// its inflated first bytes.
#ifndef ZYL_INPUT_CHECK_H
#define ZYL_INPUT_CHECK_H

#include <string>

struct ZylInputProblem {
    bool found = false;       // the file cannot be read as VRML 1.0
    bool cannotOpen = false;  // ... because it cannot be opened at all
    std::string what;         // "is a directory", "empty file", "cannot open: REASON"...
    std::string message;      // the line to show: "FILE: what" or "cannot open FILE: reason"
    bool vrml97 = false;      // the file (inflated, when gzip) starts with the VRML97 header
};

ZylInputProblem ZylCheckInput(const std::string &path);

// The same look at content already read (standard input): `bytes` is the
// content or its start, `path` the name the message gives.
ZylInputProblem ZylCheckInputStart(const std::string &path, const std::string &bytes);

#endif
