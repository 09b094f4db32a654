#ifndef QV_DB_H
#define QV_DB_H

#include "ZylVrmlExport.h"

class QvInput;
class QvNode;

// Entry point of the parser: reads a whole VRML 1.0 file into one root group.
class ZYL_VRML_API QvDB {
public:
    static const char *versionString;

    // Prepares the process-wide tables; idempotent, called before every read.
    static void init();

    // Reads the header and every top-level node into a new root QvGroup
    // (owned by the caller). Returns 1 when the whole file was read; after a
    // partial read it returns 0 and still hands out the root. Long number
    // lists are read on the threads the input was given
    // (QvInput::setThreads; one by default), with the same tree for any
    // count.
    static int read(QvInput *in, QvNode *&root);
};

#endif
