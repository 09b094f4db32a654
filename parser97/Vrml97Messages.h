#ifndef VRML97_MESSAGES_H
#define VRML97_MESSAGES_H

// The reader's messages, in the VRML 1.0 parser's read error form:
// "VRML read error: <message>\n\tOccurred at line %3d\n", through its
// message sink. The expansion of PROTO instances, which runs after the text
// is read, names the line of the node concerned rather than the input's.
void Vrml97PostError(int line, const char *format, ...) __attribute__((format(printf, 2, 3)));

#endif
