#ifndef QV_MESSAGE_SINK_H
#define QV_MESSAGE_SINK_H

#include <functional>
#include <string>

#include "ZylVrmlExport.h"

// Where the parser's messages go. Each posted message arrives whole, as the
// text that the default sink writes to the standard error stream, for
// instance "VRML read error: Unknown class \"Foo\"\n\tOccurred at line   3\n".
using QvMessageSink = std::function<void(const std::string &text)>;

// Installs sink for every later message and returns the one it replaces; an
// empty sink restores the default (the standard error stream).
ZYL_VRML_API QvMessageSink QvSetMessageSink(QvMessageSink sink);

// Hands text to the current sink.
ZYL_VRML_API void QvPostMessage(const std::string &text);

#endif
