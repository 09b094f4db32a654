// libFuzzer target: arbitrary bytes as a VRML 1.0 file, imported whole with
// ZylLoadVrml (read, conversion, facet lists, textures) and released. The
// bytes go to a file of their own in a private folder, where a readable and
// an unreadable JPEG lie ("t.jpg", "bad.jpg"), so that texture names reach
// the JPEG reader. The parser's messages and the import's output are
// dropped; a low rep limit keeps inputs that describe enormous scenes fast.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "QvMessageSink.h"
#include "ZylVrml.h"
#include "ZylVrmlImportSettings.h"

namespace {

std::string inputPath;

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
    inputPath = std::string(folder) + "/in.wrl";
    std::ifstream jpeg(ZYL_FUZZ_TEXTURE, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(jpeg)),
                            std::istreambuf_iterator<char>());
    if (bytes.empty() || !WriteFile(std::string(folder) + "/t.jpg", bytes.data(), bytes.size()) ||
        !WriteFile(std::string(folder) + "/bad.jpg", bytes.data(), bytes.size() / 2))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (!WriteFile(inputPath, reinterpret_cast<const char *>(data), size)) return 0;
    if (Zyl3DBagRep *root = ZylLoadVrml(inputPath.c_str())) root->Release();
    return 0;
}
