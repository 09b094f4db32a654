// "-" as a file name: standard input as the input of check, info, convert
// and render, standard output as the output of convert and render.
//
// Standard input is read whole into memory before the command reads it (a
// pipe cannot be read twice, and a gzip stream is told by its first bytes);
// no file is written for it. Its messages and report lines name it
// "<stdin>". For the import it is served through the import options' file
// reader under a name in the working folder, so that its inlines and
// textures resolve there; the reader serves every other file from the file
// system, with the same checks as the import's own reading (a regular file,
// at most QvFileAccess's size) and, under an inline root, confined to the
// root by real path, links resolved.
#ifndef ZYL_STANDARD_STREAMS_H
#define ZYL_STANDARD_STREAMS_H

#include "ZylVrmlImport.h"

#include <memory>
#include <string>
#include <vector>

// The file name that stands for a standard stream.
bool ZylIsStandardStream(const std::string &name);

// How messages and lines name standard input.
extern const char kZylStandardInputName[];

class ZylStandardInput {
public:
    // Reads all of standard input; false with the system's reason (or the
    // size limit) in `reason`.
    bool Read(std::string &reason);

    // Reads standard input when `inputs` name it. Returns -1 when the
    // command goes on, 2 after a usage error when "-" is named more than
    // once, 1 after saying why standard input cannot be read.
    int ReadWhenNamed(const char *command, const std::vector<std::string> &inputs);

    const std::string &Bytes() const { return *_bytes; }

    // The path the import is given for standard input: a name in the
    // working folder that no file is read under.
    const std::string &ImportPath() const { return _importPath; }

    // `options` with the reader that serves standard input at ImportPath()
    // and every other file from the file system. The inline root, when set,
    // is made absolute and real, as the reader compares real paths with it.
    ZylVrmlImportOptions ServingOptions(const ZylVrmlImportOptions &options) const;

    // The name to show for a file the import named: kZylStandardInputName
    // for ImportPath(), the path itself otherwise.
    std::string Shown(const std::string &path) const;

private:
    std::shared_ptr<std::string> _bytes = std::make_shared<std::string>();
    std::string _importPath;
};

#endif
