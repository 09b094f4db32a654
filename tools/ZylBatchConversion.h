// convert --out-dir DIR --format FORMAT IN...: every input converted into
// DIR/NAME.SUFFIX, NAME being the input's file name without its .wrl, .vrml,
// .wrz or .gz endings ("stdin" for standard input). Two inputs of the same
// name get NAME, NAME-2, NAME-3... in the order they are given, so that the
// names do not depend on which conversion finishes first.
//
// The conversions run `jobs` at a time on threads of their own (the import
// and the writers are safe on several threads; the unit is set in the
// environment before they start). Each conversion's report is printed whole
// when it ends; the progress line shows on a terminal; a summary line ends
// the run on standard output. An output that is one of the inputs is
// refused like an output that is its own input.
#ifndef ZYL_BATCH_CONVERSION_H
#define ZYL_BATCH_CONVERSION_H

#include "ZylOutputFormat.h"
#include "ZylStandardStreams.h"
#include "ZylVrmlImport.h"

#include <string>
#include <vector>

struct ZylBatchConversion {
    std::vector<std::string> inputs;
    std::string folder;
    const ZylOutputFormat *format = nullptr;
    long long jobs = 1;
    ZylVrmlImportOptions options;
    long long maxNodes = 0;                           // the most glTF nodes of each output
    const ZylStandardInput *standardInput = nullptr;  // when an input is "-"

    // The output name of every input, in order.
    std::vector<std::string> OutputNames() const;

    // Returns the exit status: 0 when every file was converted, 1 otherwise.
    int Run() const;
};

#endif
