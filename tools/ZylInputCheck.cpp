#include "ZylInputCheck.h"

#include <sys/stat.h>
#include <zlib.h>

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

namespace {

// The first bytes the gzip stream `compressed` inflates to, into `out`;
// the count inflated, 0 when the stream gives none.
int InflatedStart(const std::string &compressed, unsigned char *out, unsigned room) {
    std::string text, reason;
    ZylInflateBytes(compressed, room, text, reason);
    std::memcpy(out, text.data(), text.size());
    return static_cast<int>(text.size());
}

}  // namespace

bool ZylInflateBytes(const std::string &compressed, size_t limit, std::string &text,
                     std::string &reason) {
    text.clear();
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper, not zlib's own.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        reason = "cannot be inflated";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
    stream.avail_in =
        static_cast<uInt>(compressed.size() < (1u << 30) ? compressed.size() : (1u << 30));
    int status = Z_OK;
    char block[65536];
    while (status == Z_OK && text.size() < limit) {
        stream.next_out = reinterpret_cast<Bytef *>(block);
        const size_t room = limit - text.size();
        stream.avail_out = static_cast<uInt>(room < sizeof block ? room : sizeof block);
        const uInt asked = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(block, asked - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    const bool sound = status == Z_STREAM_END || text.size() >= limit;
    if (!sound)
        reason = status == Z_OK || status == Z_BUF_ERROR ? "unexpected end of file"
                 : stream.msg                            ? stream.msg
                                                         : "zlib error";
    inflateEnd(&stream);
    return sound;
}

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
    if (count >= 2 && start[0] == 0x1f && start[1] == 0x8b) {
        // The inflated start; a stream too damaged to give one is left to
        // the reader, which says what is wrong with it.
        const int got = InflatedStart(bytes, start, sizeof start);
        if (got <= 0) return {};
        count = static_cast<std::size_t>(got);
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
