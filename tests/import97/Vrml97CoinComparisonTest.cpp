// The import draws VRML97 files where Coin, an independent VRML97 reader,
// draws them: a table of small files, one or more per node family, and
// every file of the shared VRML97 corpus that Coin accepts (see
// Vrml97Figures.h for what is compared).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CoinReadBack.h"
#include "Vrml97Figures.h"

namespace {

namespace fs = std::filesystem;

// An empty list gives an empty text, so the tests can compare the result with "" and have a
// failure print the differing figures, one indented line each.
std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += "  " + line + "\n";
    return text;
}

class Vrml97Coin : public ::testing::Test {
protected:
    // Runs once, after the last test of the suite, and not after each one: both tests read files
    // through Coin, so it may be finished only when neither needs it any more.
    static void TearDownTestSuite() { FinishCoin(); }
};

// A unit cube of six quads, counter-clockwise seen from outside.
const char *const kCube = R"(
  geometry IndexedFaceSet {
    coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 0 0 1, 1 0 1, 1 1 1, 0 1 1 ] }
    coordIndex [ 0 3 2 1 -1, 4 5 6 7 -1, 0 1 5 4 -1, 2 3 7 6 -1, 1 2 6 5 -1, 0 4 7 3 -1 ]
  })";

// The node comes without a DEF name or placement, so a case can put "DEF Cube " before it or set
// it among the children of a Transform.
std::string CubeShape() { return std::string("Shape {") + kCube + " }"; }

// The name only labels a failure. The body leaves out the VRML97 header line, which
// Vrml97ScratchFile writes ahead of it.
struct SmallCase {
    const char *name;
    std::string body;
};

// Most placements are uneven on purpose of the comparison: a swapped axis or a wrong order of
// transforms moves a box. The Sphere of radius 0.5 under scale 2 and translation 0 3 0 must reach
// from y 2 to y 4. The ElevationGrid takes 3 by 4 = 12 heights and spans x -1 to 0 and z 2 to 8
// once moved. A Switch counts its choices from 0, so whichChoice 1 draws the cube at x 5 to 6. The
// Switch that draws nothing has a Box beside it, because the test wants each case to draw
// something.
std::vector<SmallCase> SmallCases() {
    const std::string cube = CubeShape();
    return {
        {"transform composite with center and scaleOrientation",
         "Transform { translation 1 2 3 rotation 0 1 1 0.7 scale 2 0.5 3 "
         "scaleOrientation 1 0 1 0.4 center 0.5 -1 2 children [ " +
             cube + " ] }"},
        {"nested transforms",
         "Transform { rotation 1 0 0 1.2 children Transform { translation 4 0 0 scale 1 2 1 "
         "children [ " +
             cube + " ] } }"},
        {"DEF/USE under other placements",
         "DEF Part Transform { translation 1 0 0 children [ " + cube +
             " ] } Transform { rotation 0 0 1 1 scale -1 1 1 children [ USE Part ] }"},
        // Lists reached along more than one path are converted at each.
        {"a Coordinate shared by two face sets",
         "Shape { geometry IndexedFaceSet { coord DEF Points Coordinate { point [ 0 0 0, 1 0 0, "
         "1 1 0, 0 1 0, 2 0 1 ] } coordIndex [ 0 1 2 3 -1 ] } } Transform { translation 3 0 0 "
         "children Shape { geometry IndexedFaceSet { coord USE Points coordIndex [ 1 4 2 -1, "
         "0 1 2 -1 ] } } }"},
        {"a face set shared by two shapes",
         "Shape { geometry DEF Faces IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, "
         "1 1 0, 0 1 0 ] } coordIndex [ 0 1 2 3 -1 ] } } Transform { rotation 1 0 0 1 children "
         "Shape { appearance Appearance { material Material { } } geometry USE Faces } }"},
        {"a shape used again",
         "DEF Cube " + cube + " Transform { translation 0 0 4 scale 2 1 1 children USE Cube }"},
        {"a flat group used again (converted anew)",
         "DEF Flat Transform { scale 1 1 0 children [ " + cube +
             " ] } Transform { translation 2 0 0 children USE Flat }"},
        {"ccw FALSE under a mirroring scale",
         "Transform { scale -1 2 1 children Shape { geometry IndexedFaceSet { ccw FALSE "
         "solid TRUE coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
         "coordIndex [ 0 1 2 3 ] } } }"},
        {"colorPerVertex FALSE without colorIndex",
         "Shape { geometry IndexedFaceSet { colorPerVertex FALSE color Color { color [ 1 0 0, "
         "0 1 0 ] } coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0 ] } "
         "coordIndex [ 0 1 2 3 -1, 1 4 2 -1 ] } }"},
        {"colorPerVertex FALSE with colorIndex",
         "Shape { geometry IndexedFaceSet { colorPerVertex FALSE colorIndex [ 1 0 ] "
         "color Color { color [ 1 0 0, 0 1 0 ] } coord Coordinate { point [ 0 0 0, 1 0 0, "
         "1 1 0, 0 1 0, 2 0 0 ] } coordIndex [ 0 1 2 3 -1, 1 4 2 -1 ] } }"},
        {"concave face and normals per face",
         "Shape { geometry IndexedFaceSet { convex FALSE normalPerVertex FALSE normal Normal "
         "{ vector [ 0 0 1 ] } normalIndex [ 0 ] coord Coordinate { point [ 0 0 0, 3 0 0, 3 1 "
         "0, 1 1 0, 1 3 0, 0 3 0 ] } coordIndex [ 0 1 2 3 4 5 -1 ] } }"},
        {"Extrusion with its default cube and caps", "Shape { geometry Extrusion { } }"},
        {"Extrusion along a bent spine with scale and orientation",
         "Shape { geometry Extrusion { spine [ 0 0 0, 0 1 0, 1 2 0, 2 2 1 ] "
         "crossSection [ 1 0, 0 -1, -1 0, 0 1, 1 0 ] scale [ 1 1, 0.5 0.5, 0.8 1.2, 1 1 ] "
         "orientation [ 0 1 0 0, 0 1 0 0.3, 0 1 0 0.6, 0 1 0 0.9 ] } }"},
        {"Extrusion open, without caps",
         "Shape { geometry Extrusion { beginCap FALSE endCap FALSE spine [ 0 0 0, 0 0 2 ] "
         "crossSection [ 0 0, 1 0, 1 1 ] } }"},
        {"ElevationGrid",
         "Transform { translation -1 0 2 children Shape { geometry ElevationGrid { "
         "xDimension 3 zDimension 4 xSpacing 0.5 zSpacing 2 height [ 0 1 0, 2 1 0, 0 0 3, 1 1 "
         "1 ] } } }"},
        {"Switch -1 draws nothing",
         "Switch { whichChoice -1 choice [ " + cube + " ] } Shape { geometry Box { } }"},
        {"Switch draws its choice",
         "Switch { whichChoice 1 choice [ Shape { geometry Box { } } Transform { translation 5 "
         "0 0 children [ " +
             cube + " ] } ] }"},
        {"LOD draws its first level",
         "LOD { range [ 10 ] level [ Transform { translation 0 3 0 children [ " + cube +
             " ] } Shape { geometry Box { size 9 9 9 } } ] }"},
        {"Box, Sphere, Cone and Cylinder",
         "Transform { translation 3 0 0 children Shape { geometry Box { size 1 2 3 } } } "
         "Transform { translation 0 3 0 scale 2 2 2 children Shape { geometry Sphere { radius "
         "0.5 } } } Shape { geometry Cone { bottomRadius 2 height 3 } } "
         "Transform { rotation 1 0 0 1.5708 translation 0 0 -4 children Shape { geometry "
         "Cylinder { radius 0.5 height 4 } } }"},
        {"IndexedLineSet and PointSet",
         "Transform { rotation 0 0 1 0.5 children [ Shape { geometry IndexedLineSet { coord "
         "Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 1 ] } coordIndex [ 0 1 2 -1, 2 3 ] } } "
         "Shape { geometry PointSet { coord Coordinate { point [ 5 5 5, 6 6 6, 7 5 5 ] } } } ] "
         "}"},
        {"grouping nodes: Group, Billboard, Collision, Anchor",
         "Group { children [ Billboard { children [ " + cube +
             " ] } Collision { children Transform { translation 2 0 0 children [ " + cube +
             " ] } } Anchor { url \"x.wrl\" children Transform { translation 0 0 5 children "
             "Shape { geometry Box { } } } } ] }"},
        {"PROTO with IS in nested and MFNode fields",
         "PROTO Part [ field SFVec3f offset 0 0 0 field MFNode parts [ ] field SFFloat side 1 ] "
         "{ Transform { translation IS offset children [ Transform { children IS parts } "
         "Shape { geometry Box { size 1 1 1 } } ] } } "
         "Part { offset 3 0 0 parts [ Shape { geometry Sphere { radius 0.25 } } ] } "
         "Part { offset 0 0 -3 parts [ Part { offset 0 2 0 } ] }"},
        {"Sphere, Cylinder and Cone under a scale that differs by direction",
         "Transform { rotation 0 0 1 0.6 scale 1 3 0.5 children [ Shape { geometry Sphere { } } "
         "Transform { translation 4 0 0 children Shape { geometry Cylinder { } } } "
         "Transform { translation 0 0 6 children Shape { geometry Cone { } } } ] }"},
        {"Cone and Cylinder of some parts",
         "Transform { translation 1 2 3 children [ Shape { geometry Cone { side FALSE } } "
         "Shape { geometry Cone { bottom FALSE height 3 } } ] } "
         "Transform { translation -4 0 0 children [ Shape { geometry Cylinder { top FALSE } } "
         "Shape { geometry Cylinder { side FALSE radius 2 } } Shape { geometry Cylinder { top "
         "FALSE bottom FALSE height 5 } } ] }"},
    };
}

// Both readers get the same scratch file, and their figures must agree without exceptions; the
// list of known differences serves the corpus test only.
TEST_F(Vrml97Coin, SmallFilesOfEveryNodeFamily) {
    for (const SmallCase &c : SmallCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = Vrml97ScratchFile(c.body);
        const SceneFigures coin = CoinFigures(path);
        // An assertion, so a small file that Coin cannot read ends the whole test here: with
        // nothing to compare against, the case itself is wrong. The expectations below let the
        // remaining cases run.
        ASSERT_TRUE(coin.read);
        const SceneFigures ours = ImportedFigures(path);
        // The import's figures go first and Coin's second, as Differences words its messages by
        // side: a failed import shows up here as "not imported".
        EXPECT_EQ("", Joined(Differences(ours, coin)));
        // Each case draws something.
        EXPECT_TRUE(ours.triangles > 0 || ours.segments > 0 || ours.spheres.set);
    }
}

// Files of the corpus where the two readers are known to draw differently,
// each with who is right and why.
const std::map<std::string, std::string> kKnownDifferences = {
    {"prototypes/proto_other.wrl",
     "the import is right: a PROTO body's nodes after the first are not drawn (they only "
     "serve ROUTEs and Scripts); Coin draws the Box that follows the first node"},
    {"prototypes/warnings/proto_invalid_is.wrl",
     "the import is right: the file is invalid on purpose (IS names a field its PROTO does not "
     "declare), which the reader refuses; Coin reads past it"},
    {"prototypes/warnings/proto_invalid_nest.wrl",
     "the import is right: the file is invalid on purpose (it uses a PROTO outside the scope "
     "that declares it), which the reader refuses; Coin reads past it"},
    {"vrml_2/extrusion_concave_cap.wrl",
     "the import is right: the caps are concave and the Extrusion says convex FALSE; the import "
     "triangulates them by their outline, Coin fans them into overlapping triangles (a larger "
     "area)"},
    {"vrml_2/warnings/not_allowed_children.wrl",
     "the import is right: a Box given as an Appearance's material is no Material and draws "
     "nothing; Coin draws it"},
};

// The corpus files Coin accepts (expectations.tsv; Coin crashes on two of
// those it does not, so it is not asked about them).
std::vector<std::string> CorpusFilesCoinAccepts() {
    // Each row of the table is split at tabs: the first field is the file's path under the corpus
    // folder, the second the verdict, and further fields are ignored. A table that cannot be
    // opened gives an empty list, which the caller has to catch.
    std::vector<std::string> files;
    std::ifstream table(fs::path(ZYL_CORPUS97_DIR) / "expectations.tsv");
    std::string line;
    while (std::getline(table, line)) {
        // Blank lines and lines starting with # are no rows.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file, verdict;
        std::getline(fields, file, '\t');
        std::getline(fields, verdict, '\t');
        // The verdict must match exactly; a row without a tab leaves it empty and is passed over.
        if (verdict == "accepts") files.push_back(file);
    }
    return files;
}

// Sorts each file by two questions, whether the readers agree and whether the file is listed as
// differing. An unlisted difference fails the test, and so does a listed file that agrees, which
// keeps the list from going stale. The failures are gathered in one text, so a single run names
// them all.
TEST_F(Vrml97Coin, CorpusFilesCoinAccepts) {
    // The corpus may be absent from a checkout; the test is then reported as skipped, and the
    // small files above still run.
    if (!fs::is_directory(ZYL_CORPUS97_DIR)) GTEST_SKIP() << "no VRML97 corpus";
    const std::vector<std::string> files = CorpusFilesCoinAccepts();
    // Guards against an empty or cut-off table: with no files the loop would do nothing and the
    // share below would hold as 0 >= 0.
    ASSERT_GT(files.size(), 100u);
    std::string unexpected, listed;
    size_t equal = 0;
    for (const std::string &name : files) {
        const std::string path = (fs::path(ZYL_CORPUS97_DIR) / name).string();
        // A file that Coin fails to read after all also yields a line here, so a wrong verdict in
        // the table does not pass as agreement.
        const std::vector<std::string> differences =
            Differences(ImportedFigures(path), CoinFigures(path));
        const bool known = kKnownDifferences.count(name) != 0;
        if (differences.empty()) {
            // Counted even when the file is listed as differing: the tally follows the figures,
            // not the list.
            ++equal;
            if (known) unexpected += name + ": agrees now, listed as differing\n";
        } else if (!known) {
            unexpected += name + ":\n" + Joined(differences);
        } else {
            // Only the name is kept, for the message of the share check; the reason stands in the
            // list itself.
            listed += name + "\n";
        }
    }
    EXPECT_EQ("", unexpected);
    // At least 95 percent must agree, in whole numbers to avoid rounding: of 120 files, 114 pass
    // (11400 >= 11400) and 113 do not. Listed differences lower the share too, so the list cannot
    // grow without bound.
    EXPECT_GE(equal * 100, files.size() * 95)
        << equal << " of " << files.size() << " agree; listed differences:\n"
        << listed;
    // Printed on success as well, whereas the text streamed into the check above appears only when
    // it fails.
    std::cout << equal << " of " << files.size() << " corpus files agree with Coin\n";
}

}  // namespace
