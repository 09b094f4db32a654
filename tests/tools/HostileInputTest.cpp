// Inputs made to hurt a converter of untrusted uploads, each generated here
// (small, or packed at test time), run through the tool as a server runs
// it: every one ends with its exit status and a clear message, within a
// generous time bound (the bound is the point, not the timing).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "CommandRun.h"
#include "GzipBytes.h"
#include "ScratchPath.h"

namespace {

// Separators nested `depth` levels around a cube.
std::string NestedCube(int depth) {
    // The header has to be the first line. A depth of 2 gives two opening lines, the cube and two
    // closing lines. The last rows of the table use 995 and 994, the first depth the writer
    // refuses and the last it accepts.
    std::string text = "#VRML V1.0 ascii\n";
    for (int i = 0; i < depth; ++i) text += "Separator {\n";
    text += "Cube { }\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
}

// The table's rows fill these fields by position, so a field added or moved here needs every row
// changed with it.
struct HostileCase {
    const char *name;
    // A std::string because packed content may hold zero bytes, which would cut a C string short.
    std::string bytes;     // the file's content
    const char *fileName;  // in the case's folder
    // The text is run by a shell, so it may hold a redirection, as the row that reads standard
    // input from {F} does.
    std::string command;   // the tool's arguments; {F} is the file, {D} the folder
    int status;
    std::string errHas;    // a part of standard error; "" for none
    std::string outHas;    // a part of standard output; "" for none
    std::string errLacks;  // never at the start of a line of standard error; "" for none
};

// The search goes on behind the text just put in, so a value that contains the key is not replaced
// again and the loop ends. The key must not be empty, as an empty one matches at every position.
std::string Replace(std::string text, const std::string &key, const std::string &value) {
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

TEST(HostileInput, EachEndsWithItsStatusAndMessageInBoundedTime) {
    // 32u << 20 is 33554432 characters: 32 times the limit of 1048576 given in the refused rows,
    // yet under the 40000000 of the row that must succeed. A run of one character packs very
    // small, so the file on disk stays little.
    const std::string blanks = "#VRML V1.0 ascii\n" + std::string(32u << 20, ' ') + "Cube { }\n";
    const std::string blanks97 = "#VRML V2.0 utf8\n" + std::string(32u << 20, ' ') + "Group { }\n";
    const std::string comment = "#VRML V1.0 ascii\n#" + std::string(32u << 20, 'c') + "\n";
    // The bounds are those of a signed 32-bit integer. The numbers tried just beyond them would
    // turn into plausible values if cut to 32 bits: 4294967293 into -3 and 4294967296 into 0, so a
    // missing range check would go unnoticed without these rows.
    const std::string range = "does not fit the field (-2147483648 to 2147483647)";
    // Some figures follow from the inputs. A float ends near 3.4e38, so a scale of 1e39 becomes
    // infinite. The 36 vertices are a cube's 12 triangles with 3 corners each. The area of 500000
    // is that of a right triangle with sides of 1 m, half of 1000 x 1000 square millimetres.
    const HostileCase cases[] = {
        {"blanks inflating past the limit", GzipBytes(blanks, 1), "blanks.wrl.gz",
         "info --max-inflated 1048576 {F}", 1,
         "blanks.wrl.gz: error: the gzip-compressed file inflates to more than 1048576 bytes, "
         "the limit of its inflated size\n",
         "not imported (read failed: the gzip-compressed file inflates to more than 1048576 "
         "bytes)",
         ""},
        {"a comment inflating past the limit", GzipBytes(comment, 1), "comment.wrl.gz",
         "convert --max-inflated 1048576 {F} {D}/comment.glb", 1,
         "inflates to more than 1048576 bytes", "", ""},
        {"the same within a raised limit", GzipBytes(blanks, 1), "fits.wrl.gz",
         "info --max-inflated 40000000 {F}", 0, "", "imported, 1 surfacic reps", ""},
        {"VRML97 blanks inflating past the limit", GzipBytes(blanks97, 1), "blanks97.wrl.gz",
         "info --max-inflated 1048576 {F}", 1,
         "blanks97.wrl.gz: error: the gzip-compressed file inflates to more than 1048576 bytes, "
         "the limit of its inflated size\n",
         "not imported (read failed)", ""},
        {"VRML97 blanks inflating past the limit, from standard input", GzipBytes(blanks97, 1),
         "stdin97.wrl.gz", "info --max-inflated 1048576 - < {F}", 1, "",
         "not imported (cannot open: more than 1048576 bytes when inflated)", ""},
        {"whichChild at the largest int, camera search",
         "#VRML V1.0 ascii\nSwitch { whichChild 2147483647 Cube { } }\n", "switch.wrl",
         "render {F} {D}/switch.png --view file", 0, "nothing to draw", "", ""},
        {"whichChild at the smallest int",
         "#VRML V1.0 ascii\nSwitch { whichChild -2147483648 Cube { } }\n", "switch2.wrl",
         "info {F}", 0, "", "nothing drawn", ""},
        {"whichChild beyond 32 bits", "#VRML V1.0 ascii\nSwitch {\nwhichChild 4294967293 }\n",
         "switch3.wrl", "info --strict {F}", 1,
         "switch3.wrl:3: error: Integer 4294967293 " + range + "\n", "", ""},
        {"a coordinate index beyond 32 bits",
         "#VRML V1.0 ascii\nCoordinate3 { point [0 0 0, 1 0 0, 0 1 0] }\n"
         "IndexedFaceSet { coordIndex [4294967296, 1, 2, -1] }\n",
         "index.wrl", "info --strict {F}", 1,
         "index.wrl:3: error: Integer 4294967296 " + range + "\n", "", ""},
        // Read leniently the index is 0: a warning, and the triangle on points 0, 1, 2.
        {"a coordinate index beyond 32 bits, read leniently",
         "#VRML V1.0 ascii\nCoordinate3 { point [0 0 0, 1 0 0, 0 1 0] }\n"
         "IndexedFaceSet { coordIndex [4294967296, 1, 2, -1] }\n",
         "index2.wrl", "info {F}", 0, "skipped integer 4294967296 of IndexedFaceSet.coordIndex",
         "(1 triangles, area 500000), ", ""},
        {"an image width beyond 16 bits",
         "#VRML V1.0 ascii\nTexture2 { image 4294967297 1 1 0 }\nCube { }\n", "image.wrl",
         "info {F}", 1, "Integer 4294967297 does not fit the field (-32768 to 32767)", "", ""},
        {"a scale that overflows to infinity, as JSON",
         "#VRML V1.0 ascii\nCube { }\nScale { scaleFactor 1e39 1 1 }\nSphere { }\n", "inf.wrl",
         "info --json {F}", 0,
         "1 vertices, points or solids not finite (NaN or infinite coordinates) left out",
         "\"bbox\": [-1000, -1000, -1000, 1000, 1000, 1000], \"textures\"", ""},
        {"nothing finite left, as JSON",
         "#VRML V1.0 ascii\nScale { scaleFactor 1e39 1 1 }\nCube { }\n", "inf2.wrl",
         "info --json {F}", 0, "36 vertices", "\"area\": 0, ", ""},
        {"nothing finite left to render",
         "#VRML V1.0 ascii\nScale { scaleFactor 1e39 1 1 }\nCube { }\n", "inf3.wrl",
         "render {F} {D}/inf3.png", 1, "nothing finite to draw", "", ""},
        {"an inline name forging a message line",
         "#VRML V1.0 ascii\nWWWInline { name \"x\nVRML read error: forged\" }\n", "forge.wrl",
         "info {F}", 0, "x\\x0aVRML read error: forged", "", "VRML read error: forged"},
        {"a texture name that is a FIFO",
         "#VRML V1.0 ascii\nTexture2 { filename \"fifo.jpg\" }\nCube { }\n", "fifo.wrl", "info {F}",
         0, "fifo.jpg\": not a regular file", "imported", ""},
        {"nested deeper than the writer may write", NestedCube(995), "deep.wrl",
         "convert {F} {D}/deep_out.wrl", 1,
         "deep_out.wrl could not be written as VRML 1.0: the scene nests deeper than the 1000 "
         "levels",
         "", ""},
        {"nested as deep as the writer may write", NestedCube(994), "deep2.wrl",
         "convert {F} {D}/deep2_out.wrl", 0, "", "", ""},
    };
    const std::string dir = EmptyScratchFolder("_files");
    // mkfifo fails if the name exists, so the folder has to start out empty. Nothing writes to the
    // FIFO: a plain open for reading would wait for a writer without end, so the tool has to see
    // what kind of file it is before opening it.
    ASSERT_EQ(0, mkfifo((dir + "/fifo.jpg").c_str(), 0600));
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.fileName;
        // Binary mode keeps packed bytes unchanged, and the temporary stream closes the file at
        // the end of the statement, before the tool reads it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // Each path gets its own single quotes, and the shell joins what touches them:
        // {D}/comment.glb becomes '<folder>'/comment.glb, one word. The paths themselves must not
        // contain a single quote.
        const std::string arguments =
            Replace(Replace(c.command, "{F}", "'" + path + "'"), "{D}", "'" + dir + "'");
        const auto start = std::chrono::steady_clock::now();
        // The variable is set in front of timeout, which hands its environment on to the tool. A
        // run still going after 120 seconds is killed and gives status 124, which no row expects,
        // so a hang fails its row instead of blocking the suite.
        const CommandRun run = RunCommand(
            std::string("LSAN_OPTIONS=suppressions=") + ZYL_SOURCE_DIR +
                "/tests/render/mesa-leaks.supp timeout 120 " + ZYL_TOOL_PATH + " " + arguments,
            ScratchPath("_err.txt"));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(c.status, run.status) << run.err;
        // An empty errHas or outHas passes by itself, since an empty string is found at position
        // 0.
        EXPECT_NE(std::string::npos, run.err.find(c.errHas)) << run.err;
        EXPECT_NE(std::string::npos, run.out.find(c.outHas)) << run.out;
        // Here the empty string has to be skipped: it would be found at position 0 and fail the
        // check below.
        if (!c.errLacks.empty()) {
            // Together the two checks cover the start of every line: the first one, and those
            // after a newline. The forged text may still stand inside a line, behind the escaped
            // \x0a, and errHas requires it there.
            EXPECT_NE(0u, run.err.find(c.errLacks)) << run.err;
            EXPECT_EQ(std::string::npos, run.err.find("\n" + c.errLacks)) << run.err;
        }
        // JSON has no NaN or infinity: no such value after a key or in a list.
        if (c.command.find("--json") != std::string::npos) {
            // The words are looked for only right after what can come before a number in JSON. A
            // file name such as inf.wrl follows a slash or a quote and does not match.
            for (const char *value : {"nan", "inf"})
                for (const char *before : {": ", ": -", "[", ", ", ", -"})
                    EXPECT_EQ(std::string::npos, run.out.find(std::string(before) + value))
                        << run.out;
        }
        // The bound is half of the timeout, so a run between 60 and 120 seconds fails here with
        // its own status and messages still there to read.
        EXPECT_LT(seconds, 60.0);
    }
    // A refused write leaves no file; one within the limit reads back.
    struct stat status {};
    // stat gives 0 when the file exists, so any other result means that the refused convert left
    // nothing under the output name.
    EXPECT_NE(0, stat((dir + "/deep_out.wrl").c_str(), &status));
    // This depends on the last row of the table having written deep2_out.wrl. Reading it back
    // shows that a scene at the deepest level the writer allows is also within what check accepts.
    const CommandRun check =
        RunCommand(std::string(ZYL_TOOL_PATH) + " check '" + dir + "/deep2_out.wrl'");
    EXPECT_EQ(0, check.status) << check.out;
}

}  // namespace
