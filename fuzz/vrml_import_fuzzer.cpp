// libFuzzer target: arbitrary bytes as a VRML 1.0 file, imported whole with
// ZylLoadVrml (read, conversion, facet lists, textures) and released. The
// bytes go to a file of their own in a private folder, where a readable and
// an unreadable JPEG lie ("t.jpg", "bad.jpg"), so that texture names reach
// the JPEG reader. Inlines are followed, confined to that folder (the inline
// root): the bytes are cut at each NUL byte into up to four files, in.wrl
// (the one imported), b.wrl, sub/c.wrl and sub/d.wrl, which the first may
// name; whatever any of them names, nothing outside the folder is read. The
// parser's messages and the import's output are dropped; a low rep limit
// keeps inputs that describe enormous scenes fast.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QvMessageSink.h"
#include "ZylVrml.h"
#include "ZylVrmlImportSettings.h"

namespace {

std::string folderPath;
const char *const kFiles[] = {"in.wrl", "b.wrl", "sub/c.wrl", "sub/d.wrl"};

bool WriteFile(const std::string &path, const char *data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    return out.good();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    QvSetMessageSink([](const std::string &) {});
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    ZylSetVrmlImportRepLimit(20000);
    char folder[] = "/tmp/vrml_import_fuzzer_XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    folderPath = folder;
    std::filesystem::create_directories(folderPath + "/sub");
    ZylSetVrmlImportFollowInlines(1);
    ZylSetVrmlImportInlineRoot(folder);
    std::ifstream jpeg(ZYL_FUZZ_TEXTURE, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(jpeg)),
                            std::istreambuf_iterator<char>());
    if (bytes.empty() || !WriteFile(std::string(folder) + "/t.jpg", bytes.data(), bytes.size()) ||
        !WriteFile(std::string(folder) + "/bad.jpg", bytes.data(), bytes.size() / 2))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    size_t start = 0;
    for (const char *file : kFiles) {
        size_t end = start;
        while (end < size && bytes[end] != '\0') ++end;
        if (!WriteFile(folderPath + "/" + file, bytes + start, end - start)) return 0;
        start = end < size ? end + 1 : size;
    }
    const std::string input = folderPath + "/in.wrl";
    if (Zyl3DBagRep *root = ZylLoadVrml(input.c_str())) root->Release();
    return 0;
}
