// libFuzzer target: arbitrary bytes as a VRML97 text, read with the VRML97
// reader into a scene that is then released. The first byte's low bit picks
// lenient reading; an EXTERNPROTO naming "self.wrl" is served the input
// itself (a file that names itself), any other url is not found. The node
// limit is lower than the default so that an input expanding to millions of
// nodes ends within the fuzzer's memory limit; the messages are dropped by a
// silent sink.

#include <cstddef>
#include <cstdint>
#include <string>

#include "QvMessageSink.h"
#include "Vrml97Reader.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    QvSetMessageSink([](const std::string &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    Vrml97ReadOptions options;
    options.lenient = size > 0 && (data[0] & 1);
    options.nodeLimit = 200000;
    options.externProto = [&text](const std::string &url, const std::string &, std::string &served,
                                  std::string &resolved, std::string &reason) {
        if (url != "self.wrl") {
            reason = "not found";
            return false;
        }
        served = text;
        resolved = "/fuzz/self.wrl";
        return true;
    };
    Vrml97Scene scene;
    Vrml97ReadText(text, "/fuzz/input.wrl", options, scene);
    return 0;
}
