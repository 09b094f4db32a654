/*
 * Exports scene objects to a scratch file and returns the VRML text for tests to compare.
 * ExportFile gives the whole file, ExportBody only what lies between the fixed head and trailer,
 * and MakeText runs the dispatch for a single object on a writer of its own.
 */
#include "ExportText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ScratchPath.h"
#include "ZylColorMap.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"
#include "ZylVrmlMakerBase.h"
#include "ZylVrmlOptions.h"

namespace {

// The matrix scales by 0.001, the head expected when ZylVrmlUnit is not set.
const char kHead[] =
    "#VRML V1.0 ascii\nSeparator{\n"
    "\nMatrixTransform { matrix\n 0.001 0 0 0\n0 0.001 0 0\n 0 0 0.001 0\n 0 0 0 1\n}\n";
const char kTrailer[] = "\n}\n";

// The text between an expected head and trailer; the test fails when they
// are not in place.
std::string Between(const std::string &text, const std::string &head, const std::string &trailer) {
    // The length is tested first, so that head and trailer cannot overlap and the trailer's start
    // cannot wrap around.
    if (text.size() < head.size() + trailer.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - trailer.size(), trailer.size(), trailer) != 0) {
        ADD_FAILURE() << "file frame not in place:\n" << text;
        return text;
    }
    return text.substr(head.size(), text.size() - head.size() - trailer.size());
}

}  // namespace

std::string ExportFile(const std::vector<ZylRep *> &reps, int saveEdges, ZylViewer *viewer) {
    const std::string path = ScratchPath();
    std::vector<ZylRep *> list(reps);
    const int result = ZylSaveVrml(list.data(), static_cast<int>(list.size()), viewer,
                                   ZylUnicodeString(path.c_str()), saveEdges);
    EXPECT_EQ(0, result) << path;
    return ReadFile(path);
}

std::string ExportBody(const std::vector<ZylRep *> &reps, int saveEdges) {
    // Must precede the export, and stays in effect for the rest of the process.
    unsetenv("ZylVrmlUnit");
    return Between(ExportFile(reps, saveEdges), kHead, kTrailer);
}

std::string MakeText(ZylBaseUnknown *object, const std::function<void(ZylVrmlOptions &)> &prepare,
                     int saveEdges) {
    const std::string path = ScratchPath();
    ZylColorMap colorMap;
    {
        // The inner block destroys the writer before the file is read back; the colour map
        // outlives it.
        ZylVrmlOptions writer(&colorMap, ZylUnicodeString(path.c_str()), saveEdges);
        EXPECT_EQ(0, writer.IsFileNameCorrect()) << path;
        // An empty function means no preparation.
        if (prepare) prepare(writer);
        ZylVrmlDispatch(object, &writer);
    }
    return Between(ReadFile(path), "#VRML V1.0 ascii\nSeparator{\n", kTrailer);
}

// Lowercase hexadecimal without padding: 26 gives "_0x1a".
std::string DefName(unsigned number) {
    char name[32];
    std::snprintf(name, sizeof name, "_0x%x", number);
    return name;
}
