// Inlines against files that try to get around the import's limits: a file
// swapped for a link out of the inline root while imports run, files that
// are not regular, and inlines side by side each nested to the depth limit.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "MessageCapture.h"
#include "QvFileAccess.h"
#include "QvNode.h"
#include "ScratchPath.h"
#include "ZylSceneSummary.h"
#include "ZylVrmlImport.h"

namespace {

namespace fs = std::filesystem;

void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

ZylVrmlImportOptions InlineOptions(const std::string &root) {
    ZylVrmlImportOptions options;
    options.followInlines = true;
    options.inlineRoot = root;
    return options;
}

// root/part.wrl is swapped, by atomic renames, between a file inside the
// root (a cube) and a link to a file outside it (a sphere) while imports
// run: an import may find either, but never reads the outside file.
TEST(InlineLimits, FileSwappedForALinkOutOfTheRootIsNeverRead) {
    const std::string world = EmptyScratchFolder("_world");
    const std::string root = world + "/root";
    fs::create_directory(root);
    Write(world + "/outside.wrl", "#VRML V1.0 ascii\nSphere { }\n");
    Write(root + "/top.wrl", "#VRML V1.0 ascii\nWWWInline { name \"part.wrl\" }\n");
    const std::string inside = "#VRML V1.0 ascii\nCube { }\n";
    Write(root + "/part.wrl", inside);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (int round = 0; !stop; ++round) {
            const std::string next = root + "/.next";
            std::remove(next.c_str());
            if (round % 2)
                Write(next, inside);
            else if (symlink("../outside.wrl", next.c_str()) != 0)
                continue;
            std::rename(next.c_str(), (root + "/part.wrl").c_str());
        }
    });
    MessageCapture messages;
    int cubes = 0;
    for (int i = 0; i < 1000; ++i) {
        const ZylVrmlImportResult result = ZylImportVrml(root + "/top.wrl", InlineOptions(root));
        ASSERT_EQ(ZylVrmlImportStatus::Imported, result.status) << result.reason;
        ZylSceneSummary summary;
        ASSERT_TRUE(ZylSummarizeScene(result.Root(), summary));
        ASSERT_EQ(0, summary.spheres) << "import " << i << " read the file outside the root";
        cubes += summary.surfacicReps > 0;
    }
    stop = true;
    swapper.join();
    messages.take();
    // Both states were seen; the test would prove nothing if the swap never
    // left the cube in place.
    EXPECT_GT(cubes, 0);
}

// The opened file itself is checked: a link out of the root, a folder, a
// FIFO and a device are refused when read, whatever a check of the name
// said before.
TEST(InlineLimits, OpenedFileIsCheckedNotItsName) {
    const std::string world = EmptyScratchFolder("_opened");
    const std::string root = world + "/root";
    fs::create_directory(root);
    Write(world + "/outside.jpg", "outside");
    Write(root + "/inside.jpg", "inside");
    fs::create_symlink("../outside.jpg", root + "/link.jpg");
    fs::create_directory(root + "/folder.jpg");
    ASSERT_EQ(0, mkfifo((root + "/fifo.jpg").c_str(), 0600));
    const QvFileAccess files(ZylVrmlFileReader(), root);
    const struct {
        std::string path;
        bool read;
        std::string failure;
    } cases[] = {
        {root + "/inside.jpg", true, ""},
        {root + "/link.jpg", false, "it lies outside the inline root \"" + root + "\""},
        {world + "/outside.jpg", false, "it lies outside the inline root \"" + root + "\""},
        {root + "/folder.jpg", false, "Is a directory"},
        {root + "/fifo.jpg", false, "not a regular file"},
        {root + "/absent.jpg", false, "No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes, failure;
        EXPECT_EQ(c.read, files.ReadBytes(c.path, bytes, failure));
        EXPECT_EQ(c.failure, failure);
        EXPECT_EQ(c.read ? "inside" : "", bytes);
    }
    // Without a root a FIFO or a device still does not block the read.
    const QvFileAccess anywhere(ZylVrmlFileReader(), "");
    for (const std::string &path : {root + "/fifo.jpg", std::string("/dev/zero")}) {
        std::string bytes, failure;
        EXPECT_FALSE(anywhere.ReadBytes(path, bytes, failure));
        EXPECT_EQ("not a regular file", failure);
    }
}

// Separators nested `depth` levels, the innermost holding `inner`.
std::string Nested(int depth, const std::string &inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "Separator {\n";
    text += inner + "\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
}

// Inlines side by side, each nesting its nodes as deep as one file may under
// the file that inlines it: leaving an inline gives its depth back, so every
// one imports, while one nested inside another goes too deep.
TEST(InlineLimits, InlinesSideBySideEachNestedToTheLimitAllImport) {
    const std::string world = EmptyScratchFolder("_side");
    // The levels each file's node tree counts: top's root group, Separator
    // and WWWInline, then deep's root group, its Separators and the Cube.
    const int depth = QvNode::maxNestingDepth - 5;
    Write(world + "/deep.wrl", "#VRML V1.0 ascii\n" + Nested(depth, "Cube { }"));
    std::string top = "#VRML V1.0 ascii\nSeparator {\n";
    for (int i = 0; i < 5; ++i)
        top += "Translation { translation 3 0 0 } WWWInline { name \"deep.wrl\" }\n";
    Write(world + "/top.wrl", top + "}\n");
    MessageCapture messages;
    const ZylVrmlImportResult side = ZylImportVrml(world + "/top.wrl", InlineOptions(""));
    ASSERT_EQ(ZylVrmlImportStatus::Imported, side.status) << side.reason;
    EXPECT_EQ("", messages.take());
    ZylSceneSummary summary;
    ASSERT_TRUE(ZylSummarizeScene(side.Root(), summary));
    EXPECT_EQ(5, summary.surfacicReps);
    EXPECT_DOUBLE_EQ(5 * 6 * 4.0 * 1e6, summary.area);  // five 2 m cubes, in mm^2

    // The same file once more inside the deep one's innermost Separator.
    Write(world + "/deeper.wrl",
          "#VRML V1.0 ascii\n" + Nested(depth, "WWWInline { name \"deep.wrl\" }"));
    Write(world + "/top2.wrl", "#VRML V1.0 ascii\nWWWInline { name \"deeper.wrl\" }\n");
    const ZylVrmlImportResult nested = ZylImportVrml(world + "/top2.wrl", InlineOptions(""));
    ASSERT_EQ(ZylVrmlImportStatus::Imported, nested.status) << nested.reason;
    EXPECT_NE(std::string::npos,
              messages.take().find("\"" + world +
                                   "/deep.wrl\" nests its nodes too deeply under the files that "
                                   "inline it"));
}

}  // namespace
