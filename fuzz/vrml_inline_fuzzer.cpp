// libFuzzer target: arbitrary bytes as a world of several VRML 1.0 files,
// imported with ZylLoadVrml with inlines followed. The bytes are cut at each
// NUL byte into up to four files of a scratch folder (a.wrl, b.wrl,
// sub/c.wrl, sub/d.wrl); a.wrl is imported, with the inline root set to the
// folder, so that whatever the files name, nothing outside it is read. The
// messages are dropped by a silent sink.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QvMessageSink.h"
#include "ZylVrml.h"

namespace {

const char *const kFiles[] = {"a.wrl", "b.wrl", "sub/c.wrl", "sub/d.wrl"};

std::string &Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    QvSetMessageSink([](const std::string &) {});
    char name[] = "/tmp/zyl_inline_fuzz_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    Folder() = name;
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    std::filesystem::create_directories(Folder() + "/sub");
    ZylSetVrmlImportFollowInlines(1);
    ZylSetVrmlImportInlineRoot(Folder().c_str());
    // A scene the fuzzer blows up through shared nodes stops early.
    ZylSetVrmlImportRepLimit(100000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    size_t start = 0;
    for (const char *file : kFiles) {
        size_t end = start;
        while (end < size && bytes[end] != '\0') ++end;
        std::ofstream out(Folder() + "/" + file, std::ios::binary | std::ios::trunc);
        if (start < size) out.write(bytes + start, static_cast<std::streamsize>(end - start));
        start = end < size ? end + 1 : size;
    }
    const std::string top = Folder() + "/a.wrl";
    if (Zyl3DBagRep *root = ZylLoadVrml(top.c_str())) root->Release();
    // "Read was bad" goes to standard output; keep it from piling up.
    std::fflush(stdout);
    return 0;
}
