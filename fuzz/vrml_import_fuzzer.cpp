// libFuzzer target: arbitrary bytes as a VRML 1.0 world, imported whole with
// ZylImportVrml (read, conversion, facet lists, textures, inlines) and
// released. The world is served from memory through the import's file
// reader: the bytes are cut at each NUL byte into up to four files,
// /fuzz/in.wrl (the one imported), /fuzz/b.wrl, /fuzz/sub/c.wrl and
// /fuzz/sub/d.wrl, which the first may name, beside a readable and an
// unreadable JPEG (/fuzz/t.jpg, /fuzz/bad.jpg), so that texture names reach
// the JPEG decoder. Inlines are followed, confined to /fuzz (the inline
// root); nothing is read from the file system. An input of even length is
// read leniently, one of odd length strictly. The parser's messages are
// dropped; a low rep limit keeps inputs that describe enormous scenes fast.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "QvMessageSink.h"
#include "ZylVrmlImport.h"

namespace {

const char *const kFiles[] = {"/fuzz/in.wrl", "/fuzz/b.wrl", "/fuzz/sub/c.wrl", "/fuzz/sub/d.wrl"};

std::map<std::string, std::string> &world() {
    static std::map<std::string, std::string> files;
    return files;
}

bool Serve(const std::string &path, std::string &bytes, std::string &reason) {
    const auto found = world().find(path);
    if (found == world().end()) {
        reason = "No such file or directory";
        return false;
    }
    bytes = found->second;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    QvSetMessageSink([](const std::string &) {});
    std::ifstream jpeg(ZYL_FUZZ_TEXTURE, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(jpeg)),
                            std::istreambuf_iterator<char>());
    if (bytes.empty()) std::abort();
    world()["/fuzz/t.jpg"] = bytes;
    world()["/fuzz/bad.jpg"] = bytes.substr(0, bytes.size() / 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    size_t start = 0;
    for (const char *file : kFiles) {
        size_t end = start;
        while (end < size && bytes[end] != '\0') ++end;
        world()[file].assign(bytes + start, end - start);
        start = end < size ? end + 1 : size;
    }
    ZylVrmlImportOptions options;
    options.repLimit = 20000;
    options.followInlines = true;
    options.inlineRoot = "/fuzz";
    options.readFile = Serve;
    options.lenient = size % 2 == 0;
    // A few bytes of gzip may inflate to gigabytes: a small limit keeps each
    // run short, and the limit's own path is reached the more often.
    options.maxInflatedBytes = 16u << 20;
    ZylVrmlImportResult result = ZylImportVrml(kFiles[0], options);
    return 0;
}
