/*
 * Formats a read error, cut to fit a fixed buffer, adds the line number the caller gives and hands
 * the text to the message sink.
 */
#include "Vrml97Messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "QvMessageSink.h"

void Vrml97PostError(int line, const char *format, ...) {
    char message[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    char location[64];
    std::snprintf(location, sizeof location, "\tOccurred at line %3d", line);
    QvPostMessage(std::string("VRML read error: ") + message + "\n" + location + "\n");
}
