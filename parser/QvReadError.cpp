// The read errors and the location they name.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "QvInput.h"
#include "QvMessageSink.h"
#include "QvString.h"

void QvInput::getLocationString(QvString &location) const {
    char text[128];
    std::snprintf(text, sizeof text, "\tOccurred at line %3d", getLineNumber());
    location = text;
}

void QvPostReadError(QvInput *in, const char *format, ...) {
    // Bounded: some messages quote input text of any length.
    char message[10000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    char location[128] = "";
    if (in) std::snprintf(location, sizeof location, "\tOccurred at line %3d", in->getLineNumber());
    // The message as a C string: a NUL that %c put into it ends it there.
    // Every message is one line; the control characters in it came from the
    // file (a name, a token) and are escaped.
    std::string text = "VRML read error: ";
    text += QvEscapeControls(message);
    text += '\n';
    text += location;
    text += '\n';
    QvPostMessage(text);
}
