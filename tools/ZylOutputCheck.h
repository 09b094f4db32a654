// The checks convert and render make of an output before writing it, so
// that a command never destroys what it reads nor fails only at the end:
//
// - the output may not be any file the command reads: the input, a file
//   its inlines read, a texture file it names. Files are compared by
//   identity (device and inode), so that a link, a hard link or another
//   spelling of the same file is caught;
// - the output must be writable now: the system's reason otherwise.
//
// "-" (standard output) is neither compared nor tried.
#ifndef ZYL_OUTPUT_CHECK_H
#define ZYL_OUTPUT_CHECK_H

#include "ZylVrmlImport.h"

#include <string>
#include <vector>

class ZylOutputCheck {
public:
    // `output` as the command line gives it.
    explicit ZylOutputCheck(const std::string &output);

    // Why the output must not be written because it is `input` ("-" for
    // standard input): "" when it is another file.
    std::string AgainstInput(const std::string &input) const;

    // Why the output must not be written because the import of `input`
    // read it, as an inlined file or a texture: "" when it did not.
    std::string AgainstImport(const ZylVrmlImportResult &result, const std::string &input) const;

    // The system's reason why the output cannot be written, "" when it can.
    std::string Unwritable() const;

    // Whether `name` ends in `suffix` (given in lower case) in any case,
    // with something before it.
    static bool HasSuffix(const std::string &name, const std::string &suffix);

    // A file's device and inode ("-": standard input's); unknown for a file
    // that does not exist.
    struct Identity {
        bool known = false;
        unsigned long long device = 0, inode = 0;
        bool operator<(const Identity &other) const {
            return device != other.device ? device < other.device : inode < other.inode;
        }
    };
    static Identity Of(const std::string &path);
    const Identity &OutputIdentity() const { return _identity; }

private:
    bool Is(const std::string &path) const;

    std::string _output;
    Identity _identity;
};

#endif
