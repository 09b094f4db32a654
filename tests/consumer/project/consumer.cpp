// A host program built against the installed package: it reads a small file
// from memory, with the parser's messages collected through the sink.

#include <cstdio>
#include <string>

#include "QvMessageSink.h"
#include "QvRead.h"
#include "QvTreeSummary.h"
#include "ZylVrml.h"

int main() {
    std::string messages;
    QvSetMessageSink([&messages](const std::string &text) { messages += text; });
    const std::string file = "#VRML V1.0 ascii\n"
                             "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
                             "  IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] } }\n"
                             "Frobnicate { }\n";
    const QvReadResult read = QvReadBuffer(file.data(), file.size());
    const QvTreeSummary summary = QvTreeSummary::of(read.root.get());
    const bool asExpected = read.opened && !read.complete && summary.nodes == 3 &&
                            summary.coordinates == 3 && summary.faceIndices == 4 &&
                            messages.find("Unknown class \"Frobnicate\"") != std::string::npos;
    if (!asExpected) {
        std::fprintf(stderr, "consumer: unexpected read: complete %d, %ld nodes, messages:\n%s",
                     read.complete, summary.nodes, messages.c_str());
        return 1;
    }
    // The entry points and the import settings resolve from the installed library.
    if (&ZylSaveVrml == nullptr || &ZylLoadVrml == nullptr) return 1;
    if (ZylLoadVrml("/nonexistent/file.wrl") != nullptr) return 1;
    ZylSetVrmlImportUnit(ZylGetVrmlImportUnit());
    std::puts("consumer: read as expected");
    return 0;
}
