#include "ZylInputCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "QvGzipInflate.h"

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
    // Enough of a gzip stream to inflate the header line from.
    std::string start(4096, '\0');
    start.resize(std::fread(&start[0], 1, start.size(), file));
    std::fclose(file);
    return ZylCheckInputStart(path, start);
}

ZylInputProblem ZylCheckInputStart(const std::string &path, const std::string &bytes) {
    unsigned char start[16];
    std::size_t count = bytes.size() < sizeof start ? bytes.size() : sizeof start;
    if (count == 0) return Problem(path, "empty file");
    std::memcpy(start, bytes.data(), count);
    if (QvIsGzip(bytes)) {
        // The inflated start; a stream too damaged to give one is left to
        // the reader, which says what is wrong with it.
        const std::string inflated = QvInflateGzip(bytes, sizeof start).text;
        if (inflated.empty()) return {};
        count = inflated.size();
        std::memcpy(start, inflated.data(), count);
    }
    static const char x3d[] = "#X3D";
    if (count >= sizeof x3d - 1 && std::memcmp(start, x3d, sizeof x3d - 1) == 0)
        return Problem(path, "not a VRML file: X3D in its classic encoding (starts with \"" +
                                 Shown(start, count) + "\")");
    static const char header[] = "#VRML";
    const std::size_t headerLength = sizeof header - 1;
    if (count < headerLength || std::memcmp(start, header, headerLength) != 0)
        return Problem(path, "not a VRML file (starts with \"" + Shown(start, count) + "\")");
    static const char vrml97[] = "#VRML V2.0";
    if (count >= sizeof vrml97 - 1 && std::memcmp(start, vrml97, sizeof vrml97 - 1) == 0) {
        // Read as VRML97: no problem, only its format told.
        ZylInputProblem format;
        format.vrml97 = true;
        return format;
    }
    return {};
}
