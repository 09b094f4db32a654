#include "ZylInputCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

// The first bytes of a file as text: printable ASCII as it is, the rest as
// \xHH, so that a binary file's start shows on one line.
std::string Shown(const unsigned char *bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] >= 0x20 && bytes[i] < 0x7f && bytes[i] != '"' && bytes[i] != '\\') {
            text += static_cast<char>(bytes[i]);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", bytes[i]);
            text += escaped;
        }
    }
    return text;
}

ZylInputProblem Problem(const std::string &path, const std::string &what) {
    ZylInputProblem problem;
    problem.found = true;
    problem.what = what;
    problem.message = path + ": " + what;
    return problem;
}

}  // namespace

ZylInputProblem ZylCheckInput(const std::string &path) {
    struct stat status {};
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file || fstat(fileno(file), &status) != 0) {
        const int error = errno;
        if (file) std::fclose(file);
        ZylInputProblem problem;
        problem.found = problem.cannotOpen = true;
        problem.what = std::string("cannot open: ") + std::generic_category().message(error);
        problem.message = "cannot open " + path + ": " + std::generic_category().message(error);
        return problem;
    }
    if (S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return Problem(path, "is a directory");
    }
    unsigned char start[16];
    const std::size_t count = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    return ZylCheckInputStart(path, std::string(reinterpret_cast<const char *>(start), count));
}

ZylInputProblem ZylCheckInputStart(const std::string &path, const std::string &bytes) {
    const unsigned char *start = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t count = bytes.size() < 16 ? bytes.size() : 16;
    if (count == 0) return Problem(path, "empty file");
    if (count >= 2 && start[0] == 0x1f && start[1] == 0x8b) return {};  // gzip
    static const char header[] = "#VRML";
    const std::size_t headerLength = sizeof header - 1;
    if (count < headerLength || std::memcmp(start, header, headerLength) != 0)
        return Problem(path, "not a VRML file (starts with \"" + Shown(start, count) + "\")");
    static const char vrml97[] = "#VRML V2.0";
    if (count >= sizeof vrml97 - 1 && std::memcmp(start, vrml97, sizeof vrml97 - 1) == 0)
        return Problem(path, "VRML97 (V2.0) is not read yet");
    return {};
}
