/*
 * The output's identity is taken once, at construction, and each candidate file is looked up when
 * asked about and compared with it. An output that does not exist yet has no identity and so
 * matches nothing. AgainstInput needs only a name, while AgainstImport needs the result of a
 * finished import.
 */
#include "ZylOutputCheck.h"

#include "ZylReplacingFile.h"
#include "ZylStandardStreams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <system_error>

ZylOutputCheck::ZylOutputCheck(const std::string &output) : _output(output) {
    // Of reads "-" as standard input, so calling it for an output of "-" would record the wrong
    // stream's identity.
    if (!ZylIsStandardStream(output)) _identity = Of(output);
}

ZylOutputCheck::Identity ZylOutputCheck::Of(const std::string &path) {
    Identity identity;
    struct stat status {};
    // fstat finds the file behind a redirected standard input, and stat follows symbolic links to
    // their target.
    const int got =
        ZylIsStandardStream(path) ? fstat(STDIN_FILENO, &status) : stat(path.c_str(), &status);
    if (got == 0) {
        identity.known = true;
        identity.device = static_cast<unsigned long long>(status.st_dev);
        identity.inode = static_cast<unsigned long long>(status.st_ino);
    }
    return identity;
}

bool ZylOutputCheck::Is(const std::string &path) const {
    if (!_identity.known) return false;
    const Identity other = Of(path);
    // Inode numbers are unique only within one device, so both must agree. Without the known
    // tests, two failed lookups would match as 0 and 0.
    return other.known && other.device == _identity.device && other.inode == _identity.inode;
}

std::string ZylOutputCheck::AgainstInput(const std::string &input) const {
    if (!Is(input)) return "";
    return ZylIsStandardStream(input) ? "the output is the file standard input reads"
                                      : "the output is the input file";
}

std::string ZylOutputCheck::AgainstImport(const ZylVrmlImportResult &result,
                                          const std::string &input) const {
    const std::string shown = ZylIsStandardStream(input) ? kZylStandardInputName : input;
    for (const std::string &inlined : result.inlinedFiles)
        if (Is(inlined)) return "the output is a file that " + shown + " inlines";
    for (const ZylVrmlTextureFile &texture : result.textures)
        if (Is(texture.path)) return "the output is a texture file that " + shown + " names";
    return "";
}

std::string ZylOutputCheck::Unwritable() const {
    if (ZylIsStandardStream(_output)) return "";
    const int error = ZylReplacingFile::Probe(_output);
    return error == 0 ? "" : std::generic_category().message(error);
}

bool ZylOutputCheck::HasSuffix(const std::string &name, const std::string &suffix) {
    // This also keeps the index below from wrapping. For "A.WRL" and ".wrl" the comparison starts
    // at 5 - 4 = 1; ".wrl" alone is refused.
    if (name.size() <= suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) !=
            suffix[i])
            return false;
    return true;
}
