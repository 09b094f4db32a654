// One conversion of convert, alone or in a batch: checks that the output
// may be written (not a file the conversion reads, writable now), imports
// the input, checks the output against the files the import read, and
// writes it. Everything it has to say (the import's messages, each as a
// FILE:LINE line, and why it failed) is gathered into the outcome's report,
// so that conversions on several threads print whole reports one at a time.
#ifndef ZYL_FILE_CONVERSION_H
#define ZYL_FILE_CONVERSION_H

#include "ZylOutputFormat.h"
#include "ZylStandardStreams.h"
#include "ZylVrmlImport.h"

#include <string>

struct ZylFileConversion {
    std::string input;   // "-": standard input (then `standardInput` holds it)
    std::string output;  // "-": standard output
    const ZylOutputFormat *format = nullptr;
    const ZylVrmlImportOptions *options = nullptr;
    const ZylStandardInput *standardInput = nullptr;
    long long maxNodes = 0;  // the most glTF nodes written

    struct Outcome {
        bool converted = false;
        std::string report;  // lines for standard error
    };

    // The import's messages must not also reach the standard error stream
    // through the parser's sink while this runs (the command installs a
    // sink that drops them).
    Outcome Run() const;
};

#endif
