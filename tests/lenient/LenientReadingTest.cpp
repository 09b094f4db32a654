// The rules of lenient reading, one small file per rule: each is imported
// leniently and compared with the same file without the unknown content,
// imported strictly (the scene as drawn, figure for figure) and read by
// Coin (accepted, the same triangles); the warnings are checked word for
// word. A file with a syntax error stays refused.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CoinReadBack.h"
#include "LenientImport.h"
#include "MessageCapture.h"
#include "QvCylinder.h"
#include "QvGroup.h"
#include "QvRead.h"
#include "QvShapeHints.h"
#include "ScratchPath.h"

namespace {

// A std::string, so that literals can be joined to it with +. kQuad is a constant array, filled
// before any dynamic initialisation, so the copy is complete whatever the order of the files.
const std::string quad = kQuad;
// Moves and scales the quad: a skipped node or field that lost a
// transformation shows in the box.
const std::string placement = "Transform { translation 5 0 0 scaleFactor 2 2 2 }";

std::string Warning(const std::string &what, const std::string &where) {
    return "VRML lenient warning: skipped " + what + " (" + where + ")\n";
}

// Reports every figure that differs instead of stopping at the first. Area and box allow the few
// last-place units of EXPECT_DOUBLE_EQ, the counts allow nothing.
void ExpectSameScene(const ZylSceneSummary &expected, const ZylSceneSummary &actual) {
    EXPECT_EQ(expected.triangles, actual.triangles);
    EXPECT_DOUBLE_EQ(expected.area, actual.area);
    EXPECT_EQ(expected.surfacicReps, actual.surfacicReps);
    EXPECT_EQ(expected.cylinders, actual.cylinders);
    EXPECT_EQ(expected.bags, actual.bags);
    EXPECT_EQ(expected.empty, actual.empty);
    // With the placement applied, the unit square spans x from 5 to 7 and y from 0 to 2. A lost
    // translation or scale changes these numbers while the triangle count stays 2.
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(expected.bbox[i], actual.bbox[i]) << "bbox " << i;
}

// One rule with its expected outcome. The warnings are listed in the order they are reported,
// while the skipped counts are keyed by node type, or by node type and field joined with a dot.
struct RuleCase {
    std::string rule;
    std::string lenientBody;   // with the unknown content
    std::string strippedBody;  // the same without it
    std::vector<std::string> warnings;
    std::map<std::string, long> skipped;
};

// A Transform with an unknown field between its translation and its scale.
RuleCase UnknownTransformField(const std::string &value, const std::string &name,
                               const std::string &text) {
    // The scale follows the unknown field on purpose: skipping too little or too much of the value
    // would break the reading of scaleFactor, and the box would differ from the stripped body. For
    // "glow" with "0.5 -.5 +5e-1" the reader has to pass three numbers and stop at the word
    // scaleFactor. The value parameter only names the case in the trace.
    return {"unknown field, " + value,
            "Separator { Transform { translation 5 0 0 " + name + " " + text +
                " scaleFactor 2 2 2 } " + quad + " }",
            "Separator { " + placement + " " + quad + " }",
            {Warning("unknown field \"" + name + "\" of Transform", "at line 2")},
            {{"Transform." + name, 1}}};
}

std::vector<RuleCase> RuleCases() {
    const std::string field = "unknown field ";
    // A stripped body drops an unknown node entirely, but keeps a known node whose only content
    // was unknown, as in "Material { }", so that the node still applies its defaults. An unknown
    // value removes its whole field: "parts ( SIDES | LID )" becomes "Cylinder { }". In a list
    // only the entry is replaced, so 4294967300 becomes 0 and the face 1, 2, 0 is still drawn. The
    // Halo case has the same body twice and expects no warning, yet Halo is still counted as
    // skipped content.
    return {
        UnknownTransformField("a single value of several numbers", "glow", "0.5 -.5 +5e-1"),
        UnknownTransformField("a word", "wired", "TRUE"),
        UnknownTransformField("a quoted string with a brace", "label", "\"a } \\\" b\""),
        UnknownTransformField("a bracketed list with strings, comments and nested brackets", "tags",
                              "[ \"a ] b\", 1 # ] no end here\n, [ 2 ] ]"),
        UnknownTransformField("a parenthesised mask", "flags", "( A | B )"),
        {"unknown field, a node with its DEF name, and a USE",
         "Separator { Transform { translation 5 0 0 proxy DEF P Cube { width 9 } scaleFactor 2 2 "
         "2 } Transform { ref USE P } " +
             quad + " }",
         "Separator { " + placement + " Transform { } " + quad + " }",
         {Warning(field + "\"proxy\" of Transform", "at line 2"),
          Warning(field + "\"ref\" of Transform", "at line 2")},
         {{"Transform.proxy", 1}, {"Transform.ref", 1}}},
        {"unknown fields of a group, before its children",
         "Separator { renderHint FAST center 1 2 3 " + placement + " " + quad + " }",
         "Separator { " + placement + " " + quad + " }",
         {Warning(field + "\"renderHint\" of Separator", "at line 2"),
          Warning(field + "\"center\" of Separator", "at line 2")},
         {{"Separator.center", 1}, {"Separator.renderHint", 1}}},
        {"an unknown field among the known fields of a group",
         "Switch { glow 1 whichChild 1 Cube { } Separator { " + placement + " " + quad + " } }",
         "Switch { whichChild 1 Cube { } Separator { " + placement + " " + quad + " } }",
         {Warning(field + "\"glow\" of Switch", "at line 2")},
         {{"Switch.glow", 1}}},
        {"the same unknown field three times",
         "Separator { Material { reflSpecular 1 1 1 } Material { reflSpecular [ 0 0 0 ] }\n"
         "Material { diffuseColor 1 0 0 reflSpecular 1 0 0 } " +
             placement + " " + quad + " }",
         "Separator { Material { } Material { }\nMaterial { diffuseColor 1 0 0 } " + placement +
             " " + quad + " }",
         {Warning(field + "\"reflSpecular\" of Material", "3 times, first at line 2")},
         {{"Material.reflSpecular", 3}}},
        {"unknown node at the top level",
         "Background { skyColor [ 0 0 1, 1 1 1 ] }\nSeparator { " + placement + " " + quad +
             " }\nNavigationInfo { }",
         "Separator { " + placement + " " + quad + " }",
         {Warning("unknown node \"Background\"", "at line 2"),
          Warning("unknown node \"NavigationInfo\"", "at line 4")},
         {{"Background", 1}, {"NavigationInfo", 1}}},
        {"unknown node in a group, braces in its strings and comments",
         "Separator { Fog { note \"}\" # } not the end\n color 1 1 1 } " + placement + " " + quad +
             " }",
         "Separator { " + placement + " " + quad + " }",
         {Warning("unknown node \"Fog\"", "at line 2")},
         {{"Fog", 1}}},
        {"unknown node between transformations, both of which still apply",
         "Separator { Translation { translation 5 0 0 } KambiOctreeProperties { max 4 inner { "
         "x [ 1 ] } } Scale { scaleFactor 2 2 2 } " +
             quad + " }",
         "Separator { Translation { translation 5 0 0 } Scale { scaleFactor 2 2 2 } " + quad + " }",
         {Warning("unknown node \"KambiOctreeProperties\"", "at line 2")},
         {{"KambiOctreeProperties", 1}}},
        {"unknown node with a DEF name, and its USE",
         "Separator { DEF N NavigationInfo { } " + quad +
             "\nUSE N Translation { translation 3 0 0 } " + quad + " }",
         "Separator { " + quad + "\nTranslation { translation 3 0 0 } " + quad + " }",
         {Warning("unknown node \"NavigationInfo\"", "2 times, first at line 2")},
         {{"NavigationInfo", 2}}},
        {"unknown enumeration value",
         "Separator { ShapeHints { vertexOrdering SIDEWAYS } " + placement + " " + quad + " }",
         "Separator { ShapeHints { } " + placement + " " + quad + " }",
         {Warning("unknown value \"SIDEWAYS\" of ShapeHints.vertexOrdering", "at line 2")},
         {{"ShapeHints.vertexOrdering", 1}}},
        {"unknown bit-mask values, alone and among known ones",
         "Separator { Cylinder { parts ( SIDES | LID ) } Cylinder { parts RIM } " + quad + " }",
         "Separator { Cylinder { } Cylinder { } " + quad + " }",
         {Warning("unknown value \"LID\" of Cylinder.parts", "at line 2"),
          Warning("unknown value \"RIM\" of Cylinder.parts", "at line 2")},
         {{"Cylinder.parts", 2}}},
        // Wrapped into 32 bits the numbers would be 0 and 4: the cube drawn,
        // the far point joined.
        {"an integer that does not fit its field keeps the field's default",
         "Separator { Switch { whichChild 4294967296 Cube { } } " + placement + " " + quad + " }",
         "Separator { Switch { Cube { } } " + placement + " " + quad + " }",
         {Warning("integer 4294967296 of Switch.whichChild, which holds -2147483648 to 2147483647",
                  "at line 2")},
         {{"Switch.whichChild", 1}}},
        {"a list entry that does not fit is 0, the list read on",
         "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 5 5 0 ] }\n"
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 2, 4294967300, -1, 2, 3, 0 ] } }",
         "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 5 5 0 ] }\n"
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 2, 0, -1, 2, 3, 0 ] } }",
         {Warning("integer 4294967300 of IndexedFaceSet.coordIndex, which holds -2147483648 to "
                  "2147483647",
                  "at line 3")},
         {{"IndexedFaceSet.coordIndex", 1}}},
        {"a node type described by its fields is read as before",
         "Separator { Halo { fields [ SFFloat size ] size 2 } " + placement + " " + quad + " }",
         "Separator { Halo { fields [ SFFloat size ] size 2 } " + placement + " " + quad + " }",
         {},
         {{"Halo", 1}}},
    };
}

// Each rule is checked against two references: a strict import of the stripped body for the whole
// scene, and Coin's reading of that same body for the triangles. Agreement with the strict import
// alone could hide a mistake common to both modes.
TEST(LenientReading, EachRuleDrawsWhatTheFileWithoutTheUnknownContentDraws) {
    MessageCapture quiet;
    int index = 0;
    for (const RuleCase &c : RuleCases()) {
        SCOPED_TRACE(c.rule);
        const LenientOutcome lenient = ImportBody(c.lenientBody, true);
        const LenientOutcome stripped = ImportBody(c.strippedBody, false);
        // Both imports must succeed before the scenes are compared, since two failed imports would
        // both leave default scenes, which compare equal.
        ASSERT_EQ(ZylVrmlImportStatus::Imported, lenient.status);
        ASSERT_EQ(ZylVrmlImportStatus::Imported, stripped.status);
        ExpectSameScene(stripped.scene, lenient.scene);
        EXPECT_EQ(c.warnings, lenient.warnings);
        EXPECT_EQ(c.skipped, lenient.skipped);
        // Read strictly, the unknown content is a read error (which refuses
        // the file, but for an enumeration value).
        if (!c.warnings.empty()) {
            // Shows that the case really holds content the strict reader objects to; otherwise the
            // lenient import would prove nothing. The Halo case has no warnings and is left out.
            // Only the messages are checked and not the status, because an unknown enumeration
            // value does not refuse the file.
            const LenientOutcome strict = ImportBody(c.lenientBody, false);
            EXPECT_FALSE(strict.errors.empty());
            EXPECT_TRUE(strict.warnings.empty());
        }

        // Coin reads the stripped file and draws the same face set triangles.
        const std::string path = ScratchPath("_" + std::to_string(index++) + ".wrl");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Coin opens it.
        std::ofstream(path) << VrmlText(c.strippedBody);
        const CoinReadBack coin = ReadBackWithCoin(path);
        EXPECT_TRUE(coin.read);
        EXPECT_TRUE(coin.messages.empty()) << coin.messages.front();
        EXPECT_EQ(coin.triangles, lenient.scene.triangles);
    }
}

// A skipped enumeration or bit-mask value leaves the field's default.
TEST(LenientReading, UnknownValuesLeaveTheDefault) {
    MessageCapture quiet;
    // Each unknown value has a known one as its counterpart: SOLID follows SIDEWAYS within one
    // node, and the second Cylinder has a valid part.
    const std::string text =
        VrmlText("Separator { ShapeHints { vertexOrdering SIDEWAYS shapeType SOLID } "
                 "Cylinder { parts ( SIDES | LID ) } Cylinder { parts TOP } }");
    QvReadOptions lenient;
    lenient.lenient = true;
    // Calls the reader directly, since the import outcome does not expose the field values of the
    // nodes.
    QvReadResult read = QvReadBuffer(text.data(), text.size(), lenient);
    ASSERT_TRUE(read.complete);
    // dynamic_cast gives null for a node of another type, so each step down the tree is asserted
    // before the pointer is used.
    const auto *root = dynamic_cast<QvGroup *>(read.root.get());
    ASSERT_NE(nullptr, root);
    const auto *separator = dynamic_cast<QvGroup *>(root->getChild(0));
    ASSERT_NE(nullptr, separator);
    // All three nodes remain: an unknown value costs its field, not the node that holds it.
    ASSERT_EQ(3, separator->getNumChildren());
    const auto *hints = dynamic_cast<QvShapeHints *>(separator->getChild(0));
    const auto *unknownPart = dynamic_cast<QvCylinder *>(separator->getChild(1));
    const auto *knownPart = dynamic_cast<QvCylinder *>(separator->getChild(2));
    ASSERT_TRUE(hints && unknownPart && knownPart);
    EXPECT_EQ(QvShapeHints::UNKNOWN_ORDERING, hints->vertexOrdering.value);
    // The field after the unknown value is still read, so skipping ended at the right word.
    EXPECT_EQ(QvShapeHints::SOLID, hints->shapeType.value);
    // One unknown name discards the whole mask. The result is the default ALL, not SIDES, although
    // SIDES is a known name.
    EXPECT_EQ(QvCylinder::ALL, unknownPart->parts.value);
    // A mask of known names is kept, so the ALL above does not come from parts being ignored
    // altogether.
    EXPECT_EQ(QvCylinder::TOP, knownPart->parts.value);
    // The reader lists its skipped content in file order, unlike the sorted map of an import
    // result.
    ASSERT_EQ(2u, read.skipped.size());
    EXPECT_EQ("ShapeHints.vertexOrdering", read.skipped[0].key);
    EXPECT_EQ("Cylinder.parts", read.skipped[1].key);
}

TEST(LenientReading, SyntaxErrorsStayErrors) {
    // Lenient reading forgives unknown names and values, but not broken structure. To skip content
    // the reader must find where it ends, so brackets have to match and a field needs a value. In
    // "glow [ 1 2 }" the list is closed by the wrong bracket. At the top level an unknown word is
    // taken for a node type, so "glow 1 2" fails at the 1, where a brace is expected. Cases with
    // only the bare prefix leave the wording of the message open.
    const struct {
        const char *what;
        std::string body;
        std::string message;  // the start of the first read error
    } cases[] = {
        {"truncated inside an unknown node", "Separator { Background { skyColor [ 0 0 1 ",
         "VRML read error: EOF reached before ']' in skipped content"},
        {"brackets that do not match", "Separator { Transform { glow [ 1 2 } } }",
         "VRML read error: Expected ']'; got '}' in skipped content"},
        {"an unknown field without a value", "Separator { Transform { glow } }",
         "VRML read error: Couldn't skip value for field \"glow\""},
        {"a DEF name without its node", "Separator { Transform { proxy DEF P } }",
         "VRML read error: Couldn't skip value for field \"proxy\""},
        {"a known field without a value", "Separator { Transform { translation } }",
         "VRML read error: "},
        {"a group without its closing brace", "Separator { Cube { } ", "VRML read error: "},
        {"a closing brace too many", "Separator { Fog { } } }", "VRML read error: "},
        {"an unknown word at the top level without a body", "Separator { } glow 1 2",
         "VRML read error: Expected '{'; got '1'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MessageCapture capture;
        const LenientOutcome lenient = ImportBody(c.body, true);
        EXPECT_EQ(ZylVrmlImportStatus::ReadFailed, lenient.status);
        // Asserted so that front() below has an element to return.
        ASSERT_FALSE(lenient.errors.empty());
        // A position of 0 means that the message begins with the expected text; whatever follows
        // it is not compared.
        EXPECT_EQ(0u, lenient.errors.front().find(c.message)) << lenient.errors.front();
    }
}

// A file with a great many kinds of unknown content gets a bounded number
// of warning lines; the counts keep every kind.
TEST(LenientReading, WarningsOfOneFileAreBounded) {
    MessageCapture quiet;
    std::string body = "Separator { Transform {";
    // Appends " extra0 1" to " extra149 1", giving 150 different kinds, each seen once with a
    // one-number value.
    for (int i = 0; i < 150; ++i) body += " extra" + std::to_string(i) + " 1";
    const LenientOutcome outcome = ImportBody(body + " } " + quad + " }", true);
    ASSERT_EQ(ZylVrmlImportStatus::Imported, outcome.status);
    EXPECT_EQ(150u, outcome.skipped.size());
    // The first 100 kinds get a line each, and one closing line stands for the rest: 150 - 100 =
    // 50. The last line with a name is therefore extra99, at index 99.
    ASSERT_EQ(101u, outcome.warnings.size());
    EXPECT_EQ(Warning("unknown field \"extra99\" of Transform", "at line 2"), outcome.warnings[99]);
    EXPECT_EQ("VRML lenient warning: skipped 50 more kinds of unknown content\n",
              outcome.warnings[100]);
}

// The warnings and counts of an inlined file join those of the file that
// inlines it; each file has its own warnings.
TEST(LenientReading, InlinedFilesAreReadLenientlyToo) {
    MessageCapture quiet;
    // part.wrl is inlined twice, to tell apart what is counted per file and what is drawn per use.
    const LenientOutcome outcome =
        ImportFiles({{"top.wrl", VrmlText("Separator { Fog { } WWWInline { name \"part.wrl\" } "
                                          "WWWInline { name \"part.wrl\" } }")},
                     {"part.wrl", VrmlText("Separator { Fog { } Material { reflSpecular 1 1 1 } " +
                                           quad + " }")}},
                    true);
    ASSERT_EQ(ZylVrmlImportStatus::Imported, outcome.status);
    // The quad has 2 triangles and is drawn once for each of the two inlines.
    EXPECT_EQ(4, outcome.scene.triangles);
    // Fog appears twice because top.wrl and part.wrl each report their own, and equal lines from
    // different files are not merged. The second inline of part.wrl adds no further warnings.
    const std::vector<std::string> warnings = {
        Warning("unknown node \"Fog\"", "at line 2"),
        Warning("unknown node \"Fog\"", "at line 2"),
        Warning("unknown field \"reflSpecular\" of Material", "at line 2"),
    };
    EXPECT_EQ(warnings, outcome.warnings);
    // Counts of the same key are added across files: one Fog in each of the two files makes 2.
    const std::map<std::string, long> skipped = {{"Fog", 2}, {"Material.reflSpecular", 1}};
    EXPECT_EQ(skipped, outcome.skipped);
}

// Lenient and strict imports at once on several threads: each keeps its own
// way of reading.
TEST(LenientReading, LenientAndStrictImportsRunSideBySide) {
    MessageCapture quiet;
    const std::string body = "Separator { Fog { } Material { reflSpecular 1 1 1 } " + quad + " }";
    // One counter per thread: each thread writes only its own element, so no lock is needed.
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // Even threads read leniently and odd ones strictly, so four of each kind overlap,
            // with 20 imports per thread. A reading mode shared between threads would show up as a
            // wrong status or wrong warnings.
            const bool lenient = t % 2 == 0;
            for (int round = 0; round < 20; ++round) {
                const LenientOutcome outcome = ImportBody(body, lenient);
                // The two warnings are those for Fog and reflSpecular. The strict import of the
                // same body must be refused without any lenient warning.
                const bool expected = lenient ? outcome.status == ZylVrmlImportStatus::Imported &&
                                                    outcome.scene.triangles == 2 &&
                                                    outcome.warnings.size() == 2
                                              : outcome.status == ZylVrmlImportStatus::ReadFailed &&
                                                    outcome.warnings.empty();
                // Failures are counted here and checked on the main thread after the joins.
                failures[t] += !expected;
            }
        });
    // Joining must come before the counters are read, and before the vector is destroyed, since
    // destroying a joinable std::thread terminates the program.
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(std::vector<int>(8, 0), failures);
}

}  // namespace
