// The module's messages as the tool reports them: one line each, in the
// form compilers use, so that editors and scripts can jump to the place,
//
//   FILE:LINE: error: TEXT      (or "warning:"; "FILE: warning: TEXT" without a line)
//
// TEXT keeps the module's wording: the first line of the posted message
// without its "VRML read error: " lead (the kind says it), a category other
// than "read" kept as "inline: ..." (a read error whose text starts with
// "WARNING : " is the warning it says it is); continuation lines that only give the
// place ("\tOccurred at line 3") are left out, since FILE:LINE gives it.
//
// While a ZylMessageSinkScope lives, the messages posted to the parser's
// sink go to the scope's handler instead of the standard error stream.
#ifndef ZYL_MESSAGE_PRINTER_H
#define ZYL_MESSAGE_PRINTER_H

#include "QvMessageSink.h"
#include "ZylVrmlImport.h"

#include <string>

// A posted message taken apart: its kind, its line (0 for none) and its text.
struct ZylPostedMessage {
    bool error = false;
    int line = 0;
    std::string text;
    bool warningInText = false;  // an error in form whose text says it is a warning

    static ZylPostedMessage Parse(const std::string &posted);
};

// The line for a message about `file` (newline included).
std::string ZylMessageLine(const std::string &file, const ZylPostedMessage &message);

// The line for one of an import's messages, about `file` (the message's own
// file as the reader should see it named).
std::string ZylMessageLine(const ZylVrmlMessage &message, const std::string &file);

class ZylMessageSinkScope {
public:
    explicit ZylMessageSinkScope(QvMessageSink handler)
        : _previous(QvSetMessageSink(std::move(handler))) {}
    ~ZylMessageSinkScope() { QvSetMessageSink(std::move(_previous)); }
    ZylMessageSinkScope(const ZylMessageSinkScope &) = delete;
    ZylMessageSinkScope &operator=(const ZylMessageSinkScope &) = delete;

private:
    QvMessageSink _previous;
};

#endif
