// WWWInline files read and placed: small worlds of several files written to a
// scratch folder, imported with inlines followed, and what they draw (each
// cube's world centre and colour), the warnings posted and the number of
// files inlined. Then the guards that need a setting of their own: the
// library's default (nothing read) and the rep limit.

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "ImportTestSupport.h"
#include "MessageCapture.h"
#include "QvRead.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylGraphicMaterial.h"
#include "ZylSceneSummary.h"
#include "ZylVrml.h"
#include "ZylVrmlImportSettings.h"

namespace {

// Each test lays small files out in a scratch folder, sets the import options it needs, and passes
// the top file to Import, which flattens the loaded scene into an Outcome of plain values to
// compare. The inline settings and the rep limit are held by scoped objects rather than passed to
// Import, so they have to exist before it is called and stay alive until it returns. Cubes are put
// in order of position, then red, so a scene compares with a written list whatever order its nodes
// were visited in. Expected messages use {W} for the scratch folder and are expanded just before
// the comparison.
struct Cube {
    float x, y, z;
    unsigned int red;
    bool operator<(const Cube &other) const {
        return std::tie(x, y, z, red) < std::tie(other.x, other.y, other.z, other.red);
    }
};

// What one import left behind, as plain values that stay usable after the scene is released. The
// cubes list has an entry for each placement, while distinctCubes counts a shared rep once: a file
// used twice under the same material adds two entries but one distinct rep.
struct Outcome {
    bool imported = false;
    std::vector<Cube> cubes;  // sorted
    int distinctCubes = 0;    // surfacic reps, each counted once
    int inlinedFiles = -1;
    int texturedCubes = 0;
    std::string messages;  // the parser's and the import's, in order
};

// Loads a file under whatever inline settings are in force and records the result. A failed load
// is no test failure here: imported stays false and the caller decides, with the messages and the
// file count still filled in.
Outcome Import(const std::string &path) {
    Outcome outcome;
    MessageCapture messages;
    Zyl3DBagRep *root = nullptr;
    // What the load prints is captured and dropped here; the posted messages are collected
    // separately by MessageCapture. A test that needs the printed text has to load the file
    // itself, as RepLimitCountsInlinedReps does.
    Capture([&] { root = ZylLoadVrml(path.c_str()); });
    outcome.messages = messages.take();
    // Read before the check for a null root, so that a failed import reports its count too.
    outcome.inlinedFiles = ZylGetVrmlImportInlinedFileCount();
    if (!root) return outcome;
    outcome.imported = true;
    // One round for each placement in the scene: a rep reached by two paths comes up twice, each
    // time with its own world matrix.
    for (const DrawnRep &cube : DrawnReps(root, "ZylSurfacicRep")) {
        ZylMathPointf centre =
            static_cast<const Zyl3DGeomRep *>(cube.rep)->GetBoundingElement()->GetCenter();
        // Turns the centre from the rep's own coordinates into world ones, in place. A
        // unit-positioned cube under translations of 10 on x and 10 on y thus reports (10, 10, 0).
        cube.world.multiply(centre);
        // A rep may have no material, and then counts as untextured. The comparison adds 1 when
        // there is an image and 0 when there is none.
        if (const ZylGraphicMaterial *material = cube.rep->GetGraphicMaterial())
            outcome.texturedCubes += material->GetTextureImage() != nullptr;
        outcome.cubes.push_back(
            {centre.x, centre.y, centre.z, cube.rep->GetGraphicAttributeSet().GetRed()});
    }
    // SameCubes compares position by position, so this order has to match the one the expected
    // lists are written in.
    std::sort(outcome.cubes.begin(), outcome.cubes.end());
    outcome.distinctCubes = DistinctReps(root, "ZylSurfacicRep");
    // Has to come last: the drawn reps and their materials are reached through the root, and only
    // copied numbers remain in the outcome.
    root->Release();
    return outcome;
}

// Used for the failure text alone, where it shows both lists side by side.
std::string Describe(const std::vector<Cube> &cubes) {
    std::string text;
    for (const Cube &c : cubes)
        text += "(" + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z) +
                " red " + std::to_string(c.red) + ") ";
    return text;
}

// Compares entry by entry, so both lists must be sorted alike; Import sorts its own, and a case
// has to list its cubes by x, then y, z and red. Coordinates may differ by 1e-4, which absorbs the
// rounding of chained transforms, but red must match exactly.
bool SameCubes(const std::vector<Cube> &a, const std::vector<Cube> &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-4f || std::fabs(a[i].y - b[i].y) > 1e-4f ||
            std::fabs(a[i].z - b[i].z) > 1e-4f || a[i].red != b[i].red)
            return false;
    return true;
}

// The red of a cube under "diffuseColor 1 0 0", on the 0 to 255 scale of the attribute set.
const unsigned int kRed = 255;

struct File {
    std::string name;
    std::string body;
};

// One world and all that its import must yield. The cubes must be listed in sorted order, and
// inlinedFiles leaves out the top file and counts a file once however often it is named.
struct Case {
    const char *what;
    std::vector<File> files;  // the first is the one imported
    std::vector<Cube> cubes;
    int distinctCubes;
    int inlinedFiles;
    std::string warnings;   // exact text of every message posted
    const char *root = "";  // the inline root, inside the world; "" for none
};

std::string Warning(const std::string &text, int line, const std::string &file) {
    char number[16];
    std::snprintf(number, sizeof number, "%3d", line);
    return "VRML inline warning: " + text + "\n\tWWWInline at line " + number + " of {W}/" + file +
           "\n";
}

// A chain of `count` files, each placing a cube one step further on x and
// inlining the next.
std::vector<File> Chain(int count) {
    // The last file names one that is not in the list: Chain(40) ends with f39 naming f40. That is
    // harmless only while the import stops earlier, as it does after f31.
    std::vector<File> files;
    for (int i = 0; i < count; ++i)
        files.push_back({"f" + std::to_string(i) + ".wrl",
                         "Translation { translation 1 0 0 } Cube { } WWWInline { name \"f" +
                             std::to_string(i + 1) + ".wrl\" }"});
    return files;
}

std::string Nested(int levels, const std::string &inside) {
    std::string body;
    for (int i = 0; i < levels; ++i) body += "Separator { ";
    body += inside;
    for (int i = 0; i < levels; ++i) body += " }";
    return body;
}

TEST(Inline, WorldsOfSeveralFiles) {
    // The red of a cube drawn without a Material, as a file of its own gives it.
    const ScratchWorld plain("plain");
    // The default red is measured instead of written down, so the cases hold whatever the library
    // picks. It must differ from kRed, or a cube that lost its material could not be told from one
    // that kept it.
    const std::vector<Cube> alone = Import(plain.write("cube.wrl", "Cube { }")).cubes;
    ASSERT_EQ(1u, alone.size());
    const unsigned int kGrey = alone[0].red;
    ASSERT_NE(kRed, kGrey);
    const std::vector<File> chain = Chain(40);
    std::vector<Cube> chainCubes;
    // Each file's translation adds to those of the files above it, so f0 draws its cube at x = 1,
    // f1 at 2 and f31 at 32. That makes 32 files with the top one, hence 31 inlined.
    for (int i = 1; i <= 32; ++i) chainCubes.push_back({float(i), 0, 0, kGrey});

    // In the case of part.wrl used three times, four cubes are drawn from three reps: one shared
    // by the two uses without a material, one for the use under red, and the top file's own. The
    // blue material that ends part.wrl must not reach that last cube, which stays red at x = 10.
    // In the first root case, "in/../inside.wrl" and the link same.wrl reach one file, so one file
    // and one rep are counted for two cubes.
    const std::vector<Case> cases = {
        {"nested in a sub-folder and, from there, in a parent folder",
         {{"top.wrl", "Translation { translation 10 0 0 } WWWInline { name \"sub/a.wrl\" }"},
          {"sub/a.wrl", "Translation { translation 0 10 0 } WWWInline { name "
                        "\"../common/b.wrl\" } Cube { }"},
          {"common/b.wrl", "Translation { translation 0 0 10 } Cube { }"}},
         {{10, 10, 0, kGrey}, {10, 10, 10, kGrey}},
         2,
         2,
         ""},
        {"an absolute name",
         {{"top.wrl", "WWWInline { name \"{W}/common/b.wrl\" }"},
          {"common/b.wrl", "Translation { translation 0 0 10 } Cube { }"}},
         {{0, 0, 10, kGrey}},
         1,
         1,
         ""},
        {"one file under different transforms and materials, nothing leaking out",
         {{"top.wrl", "WWWInline { name \"part.wrl\" } Translation { translation 5 0 0 } "
                      "WWWInline { name \"part.wrl\" } Material { diffuseColor 1 0 0 } "
                      "Translation { translation 5 0 0 } WWWInline { name \"./part.wrl\" } "
                      "Cube { }"},
          {"part.wrl", "Translation { translation 0 1 0 } Cube { } "
                       "Material { diffuseColor 0 0 1 }"}},
         {{0, 1, 0, kGrey}, {5, 1, 0, kGrey}, {10, 0, 0, kRed}, {10, 1, 0, kRed}},
         3,  // the first two uses share one conversion
         1,
         ""},
        {"a file inlining itself through another",
         {{"a.wrl", "Cube { } WWWInline { name \"b.wrl\" }"},
          {"b.wrl", "Translation { translation 3 0 0 } Cube { } WWWInline { name \"a.wrl\" }"}},
         {{0, 0, 0, kGrey}, {3, 0, 0, kGrey}},
         2,
         1,
         Warning("\"{W}/a.wrl\" inlines itself: {W}/a.wrl -> {W}/b.wrl -> {W}/a.wrl", 2, "b.wrl")},
        {"a file inlining itself directly",
         {{"c.wrl", "Cube { }\nWWWInline { name \"c.wrl\" }"}},
         {{0, 0, 0, kGrey}},
         1,
         0,
         Warning("\"{W}/c.wrl\" inlines itself: {W}/c.wrl -> {W}/c.wrl", 3, "c.wrl")},
        {"a chain of 40 files stops after 32", chain, chainCubes, 32, 31,
         Warning("\"{W}/f32.wrl\" would nest more than 32 files", 2, "f31.wrl")},
        {"a missing file, then the rest of the world",
         {{"top.wrl", "\n\nWWWInline { name \"gone.wrl\" } Cube { }"}},
         {{0, 0, 0, kGrey}},
         1,
         0,
         Warning("cannot read \"{W}/gone.wrl\": No such file or directory", 4, "top.wrl")},
        {"a URL is not fetched",
         {{"top.wrl", "WWWInline { name \"http://example.com/a.wrl\" } Cube { }"}},
         {{0, 0, 0, kGrey}},
         1,
         0,
         Warning("\"http://example.com/a.wrl\" has a URL scheme and is not fetched", 2, "top.wrl")},
        {"a folder is not read",
         {{"top.wrl", "WWWInline { name \"sub\" } Cube { }"}, {"sub/x.wrl", "Cube { }"}},
         {{0, 0, 0, kGrey}},
         1,
         0,
         Warning("\"{W}/sub\" is not a regular file", 2, "top.wrl")},
        {"an empty file, and one of /proc that reports no size, are not read",
         {{"top.wrl", "WWWInline { name \"empty.wrl\" }\nWWWInline { name \"/proc/self/status\" } "
                      "Cube { }"}},
         {{0, 0, 0, kGrey}},
         1,
         0,
         Warning("\"{W}/empty.wrl\" is empty", 2, "top.wrl") +
             Warning("\"/proc/self/status\" is empty", 3, "top.wrl")},
        {"names do not cross files: a USE of the inlining file's DEF is refused",
         {{"top.wrl", "DEF C Cube { } WWWInline { name \"user.wrl\" }"},
          {"user.wrl", "Translation { translation 1 0 0 } USE C"}},
         {{0, 0, 0, kGrey}},
         1,
         0,
         "VRML read error: Unknown reference \"C\"\n\tOccurred at line   2\n"
         "VRML read error: VRML files does not contain any recognized nodes\n"
         "\tOccurred at line   2\n" +
             Warning("\"{W}/user.wrl\" is refused by the parser", 2, "top.wrl")},
        {"files nesting too deeply together",
         {{"top.wrl", "WWWInline { name \"outer.wrl\" }"},
          {"outer.wrl", Nested(600, "Cube { } WWWInline { name \"inner.wrl\" }")},
          {"inner.wrl", Nested(600, "Translation { translation 1 0 0 } Cube { }")}},
         {{0, 0, 0, kGrey}},
         1,
         1,
         Warning("\"{W}/inner.wrl\" nests its nodes too deeply under the files that inline it", 2,
                 "outer.wrl")},
        {"inside the inline root: dot-dot and symbolic links that stay in it",
         {{"root/top.wrl", "WWWInline { name \"in/../inside.wrl\" } Translation { translation 0 "
                           "5 0 } WWWInline { name \"same.wrl\" }"},
          {"root/inside.wrl", "Translation { translation 1 0 0 } Cube { }"},
          {"root/in/empty.wrl", "Info { }"}},
         {{1, 0, 0, kGrey}, {1, 5, 0, kGrey}},
         1,
         1,
         "",
         "root"},
        {"names leading out of the inline root",
         {{"root/top.wrl", "WWWInline { name \"../outside.wrl\" }\n"
                           "WWWInline { name \"escape.wrl\" }\n"
                           "WWWInline { name \"folder/x.wrl\" }\n"
                           "WWWInline { name \"../root2/x.wrl\" }\n"
                           "WWWInline { name \"{W}/outside.wrl\" }\n"
                           "Cube { }"},
          {"outside.wrl", "Cube { }"},
          {"elsewhere/x.wrl", "Cube { }"},
          {"root2/x.wrl", "Cube { }"}},
         {{0, 0, 0, kGrey}},
         1,
         0,
         Warning("\"{W}/root/../outside.wrl\" lies outside the inline root \"{W}/root\"", 2,
                 "root/top.wrl") +
             Warning("\"{W}/root/escape.wrl\" lies outside the inline root \"{W}/root\"", 3,
                     "root/top.wrl") +
             Warning("\"{W}/root/folder/x.wrl\" lies outside the inline root \"{W}/root\"", 4,
                     "root/top.wrl") +
             Warning("\"{W}/root/../root2/x.wrl\" lies outside the inline root \"{W}/root\"", 5,
                     "root/top.wrl") +
             Warning("\"{W}/outside.wrl\" lies outside the inline root \"{W}/root\"", 6,
                     "root/top.wrl"),
         "root"},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, so that no file of an earlier case can satisfy a name
        // that should be missing.
        const ScratchWorld world("case" + std::to_string(index++));
        for (const File &file : c.files) world.write(file.name, file.body);
        // The links of the root cases: one that stays inside the root and a
        // file and a folder that lead out of it.
        world.link("root/same.wrl", "inside.wrl");
        // These links are made for every case, though only the root cases name them. The one to
        // the file is relative and the one to the folder absolute, so both forms of target are
        // tried.
        world.link("root/escape.wrl", "../outside.wrl");
        world.link("root/folder", world.path("elsewhere"));
        // Creates a file of zero bytes. Writing it through world.write would give it a header
        // line, and it would no longer count as empty.
        std::ofstream(world.path("empty.wrl"));
        // Must stay alive across the import below. An empty root means no confinement, so it is
        // passed as it is and not turned into the path of the scratch folder.
        const ScopedInlineSettings settings(1, *c.root ? world.path(c.root) : "");
        const Outcome outcome = Import(world.path(c.files.front().name));
        ASSERT_TRUE(outcome.imported) << outcome.messages;
        EXPECT_TRUE(SameCubes(c.cubes, outcome.cubes))
            << "expected " << Describe(c.cubes) << "\nimported " << Describe(outcome.cubes);
        EXPECT_EQ(c.distinctCubes, outcome.distinctCubes);
        EXPECT_EQ(c.inlinedFiles, outcome.inlinedFiles);
        // The whole text is compared, so a message too many, or two in the wrong order, fails as a
        // missing one does.
        EXPECT_EQ(world.expand(c.warnings), outcome.messages);
    }
}

// An inlined file may be gzip-compressed; its relative texture names are
// looked up in its own folder (after the name as written), not the top file's.
TEST(Inline, CompressedFileWithItsOwnTexture) {
    const ScratchWorld world("packed");
    const std::string top = world.write("top.wrl", "WWWInline { name \"parts/part.wrl.gz\" }");
    std::filesystem::create_directories(world.path("parts"));
    std::filesystem::copy_file(std::string(ZYL_SOURCE_DIR) + "/examples/sample/checker.jpg",
                               world.path("parts/checker.jpg"));
    // The header is spelled out here because this text goes straight into the gzip file and not
    // through world.write.
    const std::string text = "#VRML V1.0 ascii\nSeparator { Texture2 { filename \"checker.jpg\" } "
                             "Translation { translation 0 2 0 } Cube { } }\n";
    gzFile packed = gzopen(world.path("parts/part.wrl.gz").c_str(), "wb");
    ASSERT_NE(nullptr, packed);
    ASSERT_EQ(static_cast<int>(text.size()),
              gzwrite(packed, text.data(), static_cast<unsigned>(text.size())));
    // Closing writes out the buffered data and the gzip trailer, so the file is complete only
    // after this and must not be imported before.
    ASSERT_EQ(Z_OK, gzclose(packed));

    const ScopedInlineSettings settings(1, "");
    const Outcome outcome = Import(top);
    ASSERT_TRUE(outcome.imported);
    ASSERT_EQ(1u, outcome.cubes.size());
    EXPECT_FLOAT_EQ(2.0f, outcome.cubes[0].y);
    EXPECT_EQ(1, outcome.inlinedFiles);
    EXPECT_EQ(1, outcome.texturedCubes);
    EXPECT_EQ("", outcome.messages);
}

// convert and render take the import options of info: convert follows
// inlines unless told not to, so that the file it writes holds the world.
TEST(Inline, ConvertAndRenderTakeTheImportOptions) {
    const ScratchWorld world("tools");
    const std::string top = world.write("top.wrl", "Cube { } WWWInline { name \"sub/part.wrl\" }");
    world.write("sub/part.wrl", "Translation { translation 4 0 0 } Cube { }");
    // Written only so that the folder "other" exists: as a root it is usable, but sub/part.wrl
    // lies outside it.
    world.write("other/any.wrl", "Info { }");
    // A cube gives 12 triangles, so 24 means that the inlined file was followed and 12 that it was
    // not. The last row shows that the later of two opposite options wins, and the "other" row
    // that a refused inline does not make the command fail.
    const struct {
        const char *options;
        long long triangles;
    } cases[] = {{"", 24},
                 {"--no-inline", 12},
                 {"--inline-root sub", 24},
                 {"--inline-root other", 12},
                 {"--no-inline --inline", 24}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options);
        const std::string out = world.path("converted.wrl");
        // Run from inside the scratch folder, because the roots "sub" and "other" are relative
        // names.
        const CommandRun run = RunTool(std::string("convert ") + c.options + " " + top + " " + out,
                                       "cd " + world.folder() + " &&");
        ASSERT_EQ(0, run.status);
        ZylSceneSummary converted;
        // Read back with the library's default of following no inlines, so the triangles counted
        // are those held in the written file itself and not fetched through an inline left in it.
        Zyl3DBagRep *root = ZylLoadVrml(out.c_str());
        ASSERT_NE(nullptr, root);
        EXPECT_TRUE(ZylSummarizeScene(root, converted));
        root->Release();
        EXPECT_EQ(c.triangles, converted.triangles);
    }
    // An --inline-root at the end, with no folder after it, is a usage error with exit status 2,
    // for both commands.
    EXPECT_EQ(2, RunTool("convert " + top + " " + world.path("x.wrl") + " --inline-root").status);
    EXPECT_EQ(2, RunTool("render " + top + " " + world.path("x.png") + " --inline-root").status);
}

// A file that two inlines name is read once: the parser's messages about it
// come once, the warning at each inline.
TEST(Inline, RefusedFileIsReadOnce) {
    const ScratchWorld world("refused");
    const std::string top = world.write(
        "top.wrl", "WWWInline { name \"bad.wrl\" } WWWInline { name \"bad.wrl\" } Cube { }");
    const std::string bad = world.write("bad.wrl", "Cube { depth }");
    std::string parserMessages;
    {
        // The parser alone reads the bad file first, to learn its messages without copying their
        // wording here. The block ends this capture before Import starts its own.
        MessageCapture capture;
        QvReadFile(bad.c_str());
        parserMessages = capture.take();
    }
    // With no parser messages the final comparison could not tell one read from two.
    ASSERT_NE("", parserMessages);
    const ScopedInlineSettings settings(1, "");
    const Outcome outcome = Import(top);
    ASSERT_TRUE(outcome.imported);
    EXPECT_EQ(1u, outcome.cubes.size());
    const std::string warning =
        world.expand(Warning("\"{W}/bad.wrl\" is refused by the parser", 2, "top.wrl"));
    EXPECT_EQ(parserMessages + warning + warning, outcome.messages);
}

// The library's default reads nothing that a WWWInline names, and says nothing.
TEST(Inline, NotFollowedByDefault) {
    // No ScopedInlineSettings is made in this test, so it sees the default values, provided that
    // no earlier test left its own behind.
    EXPECT_EQ(0, ZylGetVrmlImportFollowInlines());
    EXPECT_STREQ("", ZylGetVrmlImportInlineRoot());
    const ScratchWorld world("default");
    const std::string top = world.write("top.wrl", "WWWInline { name \"part.wrl\" } Cube { }");
    world.write("part.wrl", "Translation { translation 1 0 0 } Cube { }");
    const Outcome outcome = Import(top);
    ASSERT_TRUE(outcome.imported);
    EXPECT_EQ(1u, outcome.cubes.size());
    EXPECT_EQ(0, outcome.inlinedFiles);
    EXPECT_EQ("", outcome.messages);
}

// The reps of inlined files count towards the rep limit of the import.
TEST(Inline, RepLimitCountsInlinedReps) {
    const ScratchWorld world("limit");
    const std::string top = world.write(
        "top.wrl", "Cube { } WWWInline { name \"part.wrl\" } Translation { translation 2 0 0 } "
                   "Material { diffuseColor 1 0 0 } WWWInline { name \"part.wrl\" }");
    world.write("part.wrl", "Cube { } Sphere { } Cone { }");
    // With inlines followed, the three shapes of part.wrl are converted twice, because the second
    // use is under another material, and with the top file's cube that makes at least seven reps,
    // over the limit of six.
    const ScopedRepLimit limit(6);
    {
        // First without inlines, to show that the top file alone fits the limit and that the
        // inlined reps are what exceeds it.
        const ScopedInlineSettings settings(0, "");
        EXPECT_TRUE(Import(top).imported);
    }
    const ScopedInlineSettings settings(1, "");
    // Starts as true so that the check below passes only if the load really returned null.
    bool imported = true;
    const CapturedOutput output = Capture([&] {
        Zyl3DBagRep *root = ZylLoadVrml(top.c_str());
        imported = root != nullptr;
        if (root) root->Release();
    });
    EXPECT_FALSE(imported);
    EXPECT_NE(std::string::npos, output.err.find("scene too large: more than 6 reps"))
        << output.err;
}

// An inline root that is no folder refuses every inline.
TEST(Inline, UnusableRootRefusesEveryInline) {
    const ScratchWorld world("badroot");
    const std::string top = world.write("top.wrl", "WWWInline { name \"part.wrl\" } Cube { }");
    world.write("part.wrl", "Cube { }");
    // The root given is an ordinary file, and even the very file that the inline names. The import
    // still succeeds and draws the top file's own cube.
    const ScopedInlineSettings settings(1, world.path("part.wrl"));
    const Outcome outcome = Import(top);
    ASSERT_TRUE(outcome.imported);
    EXPECT_EQ(1u, outcome.cubes.size());
    EXPECT_EQ(world.expand(Warning("the inline root \"{W}/part.wrl\" cannot be used (not a "
                                   "folder), \"{W}/part.wrl\" is not read",
                                   2, "top.wrl")),
              outcome.messages);
}

}  // namespace

// An inline root confines texture files as it does inlined ones: a texture
// inside the root is read, one reached through ".." or by an absolute name
// outside it is not. Without a root both are read.
TEST(Inline, RootConfinesTextureFiles) {
    const ScratchWorld world("textureroot");
    const std::string checker = std::string(ZYL_SOURCE_DIR) + "/examples/sample/checker.jpg";
    std::filesystem::create_directories(world.path("root"));
    std::filesystem::copy_file(checker, world.path("root/inside.jpg"));
    std::filesystem::copy_file(checker, world.path("outside.jpg"));
    // The top file lies in root/, so "../outside.jpg" leads to the copy beside that folder. The
    // third name reaches the same copy by its absolute path.
    const struct {
        std::string filename;
        int texturedWithRoot;
    } cases[] = {{"inside.jpg", 1}, {"../outside.jpg", 0}, {world.path("outside.jpg"), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filename);
        const std::string top =
            world.write("root/top.wrl", "Texture2 { filename \"" + c.filename + "\" } Cube { }");
        {
            // Inlines are followed in both imports, so the root is the only setting that differs.
            // The block ends this setting before the next one is made.
            const ScopedInlineSettings settings(1, world.path("root"));
            const Outcome outcome = Import(top);
            ASSERT_TRUE(outcome.imported);
            EXPECT_EQ(c.texturedWithRoot, outcome.texturedCubes);
        }
        const ScopedInlineSettings settings(1, "");
        // The same file without a root: the texture is found for each of the three names, which
        // shows that the zeros above come from the root and not from a wrong path.
        EXPECT_EQ(1, Import(top).texturedCubes);
    }
}
