// zylvrml check on VRML97 files, and on files it says are something else.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <zlib.h>

#include "CommandRun.h"
#include "ScratchPath.h"

namespace {

std::string Write(const std::string &suffix, const std::string &text) {
    const std::string path = ScratchPath(suffix);
    // Binary mode keeps the bytes as given on every platform. The temporary stream closes at the
    // end of its statement, so the file is complete before its path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

CommandRun Check(const std::string &path) {
    // The single quotes keep a path with spaces one shell argument, so the path itself must hold
    // no single quote.
    return RunCommand(std::string(ZYL_TOOL_PATH) + " check '" + path + "'", path + ".err");
}

// Each Part expands to a Shape, an IndexedFaceSet and a Coordinate, so two instances give 6 nodes.
// Each brings four points and four indices, -1 included, hence 8 coordinates and 8 face indices.
const char *const triangles =
    "#VRML V2.0 utf8\n"
    "PROTO Part [ field MFInt32 faces [] ] {\n"
    "  Shape { geometry IndexedFaceSet { coord DEF C Coordinate { point [ 0 0 0, 1 0 0, 0 1 0, "
    "1 1 0 ] } coordIndex IS faces } }\n"
    "}\n"
    "Part { faces [ 0 1 2 -1 ] }\nPart { faces [ 1 3 2 -1 ] }\n";

TEST(Vrml97Check, ReportsVrml97FilesInTheOneLineForm) {
    const std::string plain = Write("_plain.wrl", triangles);
    const CommandRun run = Check(plain);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(plain + ": accepted, 6 nodes, 8 coordinates, 8 face indices\n", run.out);

    // gzip-compressed, judged by the inflated header.
    const std::string packed = ScratchPath("_packed.wrl.gz");
    gzFile out = gzopen(packed.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    gzputs(out, triangles);
    // Closing writes out what zlib still buffers, so it must come before the check reads the file.
    gzclose(out);
    EXPECT_EQ(packed + ": accepted, 6 nodes, 8 coordinates, 8 face indices\n", Check(packed).out);
    // The same through standard input, plain and compressed.
    for (const std::string &input : {plain, packed}) {
        const CommandRun piped = RunCommand(
            std::string(ZYL_TOOL_PATH) + " check - < '" + input + "'", input + ".piped.err");
        EXPECT_EQ(0, piped.status) << piped.err;
        EXPECT_EQ("<stdin>: accepted, 6 nodes, 8 coordinates, 8 face indices\n", piped.out);
    }

    const std::string broken =
        Write("_broken.wrl", "#VRML V2.0 utf8\nShape {\n geometry Cube { } }\n");
    const CommandRun refused = Check(broken);
    EXPECT_EQ(1, refused.status);
    // The counts are 0 although a Shape was already begun when the fault came.
    EXPECT_EQ(broken + ": refused, 0 nodes, 0 coordinates, 0 face indices\n", refused.out);
    EXPECT_EQ(broken + ":3: error: Unknown node type \"Cube\"\n", refused.err);
}

TEST(Vrml97Check, NamesWhatAFileIsWhenItIsNoVrmlFile) {
    const struct {
        std::string suffix, text, what;
    } cases[] = {
        {"_x3d.x3dv", "#X3D V3.0 utf8\nPROFILE Interchange\n",
         "not a VRML file: X3D in its classic encoding (starts with \"#X3D V3.0 utf8\\x0aP\")"},
        {"_none.wrl", "Shape { }\n", "not a VRML file (starts with \"Shape { }\\x0a\")"},
    };
    for (const auto &c : cases) {
        const std::string path = Write(c.suffix, c.text);
        const CommandRun run = Check(path);
        EXPECT_EQ(1, run.status);
        // The quoted start covers 16 bytes of the X3D file: 14 of header, the newline shown as
        // \x0a, and the P. The other file has only 10 bytes and is quoted whole.
        EXPECT_EQ(path + ": refused, " + c.what + "\n", run.out);
        EXPECT_EQ("zylvrml check: " + path + ": " + c.what + "\n", run.err);
    }
}

}  // namespace
