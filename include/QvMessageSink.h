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
// empty sink restores the default (the standard error stream). The sink is
// one for the process; a message posted on another thread meanwhile reaches
// the sink before or after the change, whole, never a sink being replaced.
ZYL_VRML_API QvMessageSink QvSetMessageSink(QvMessageSink sink);

// Hands text to the current sink. Posts from several threads reach it one
// at a time (the sink needs no lock of its own, and may post itself).
ZYL_VRML_API void QvPostMessage(const std::string &text);

// Text from a file (a name, a token, a path it leads to) made safe for a
// message: each control character (below 0x20, and 0x7F) becomes \xHH, so
// that a file cannot break a message into lines that look like others.
ZYL_VRML_API std::string QvEscapeControls(const std::string &text);

#endif
