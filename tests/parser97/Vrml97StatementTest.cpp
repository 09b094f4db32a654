// The statements around the nodes: DEF/USE, ROUTE, Script, lenient reading,
// the header and the faults of the grammar.
#include <gtest/gtest.h>

#include <string>

#include "MessageCapture.h"
#include "QvRead.h"
#include "Vrml97ReadSupport.h"

namespace {

// The text uses CRLF line ends and a comma between nodes, which VRML97 treats as white space.
// Sharing is checked by comparing the node pointers, as equal contents would not prove it.
TEST(Vrml97Statements, DefUseSharesOneNodeAndKeepsItsName) {
    const Vrml97Outcome read = ReadVrml97("DEF Box1 Shape { geometry Box { } }\r\n"
                                          "Transform { children [ USE Box1, USE Box1 ] }\r\n"
                                          "DEF Box1 Group { }\r\nGroup { children USE Box1 }\r\n");
    ASSERT_TRUE(read.accepted) << read.messages;
    ASSERT_EQ(4u, read.scene.roots.size());
    const auto &children = FieldOf(*read.scene.roots[1], "children").nodes;
    ASSERT_EQ(2u, children.size());
    EXPECT_EQ(read.scene.roots[0], children[0]);
    EXPECT_EQ(children[0], children[1]);
    EXPECT_EQ("Box1", read.scene.roots[0]->defName);
    EXPECT_EQ(2, read.scene.roots[0]->line);
    EXPECT_EQ("/scenes/test.wrl", read.scene.roots[0]->File());
    // A name defined again names the later node from there on.
    EXPECT_EQ(read.scene.roots[2], FieldOf(*read.scene.roots[3], "children").nodes.at(0));
}

TEST(Vrml97Statements, RoutesAreCheckedAndLeftOutOfTheScene) {
    const std::string nodes =
        "DEF Clock TimeSensor { }\nDEF Mover PositionInterpolator { }\n"
        "DEF Spot Transform { }\nDEF Brain Script { eventIn SFFloat tick eventOut SFVec3f out }\n";
    // The accepted cases show the three names of an exposedField: translation and set_translation
    // as its eventIn, translation_changed as its eventOut. A Script's events count as declared in
    // the text. The refused ones fail in turn on the node name, the direction of the event, the
    // types, and the missing TO.
    const struct {
        std::string route;
        std::string message;  // empty: accepted
    } cases[] = {
        {"ROUTE Clock.fraction_changed TO Mover.set_fraction", ""},
        {"ROUTE Mover.value_changed TO Spot.set_translation", ""},
        {"ROUTE Mover.value_changed TO Spot.translation", ""},
        {"ROUTE Spot.translation_changed TO Spot.center", ""},
        {"ROUTE Clock.fraction_changed TO Brain.tick", ""},
        {"ROUTE Brain.out TO Spot.set_scale", ""},
        {"ROUTE Nobody.fraction_changed TO Mover.set_fraction",
         "ROUTE names undefined node \"Nobody\""},
        {"ROUTE Clock.set_fraction TO Mover.set_fraction",
         "ROUTE: TimeSensor Clock has no eventOut \"set_fraction\""},
        // key is an exposedField: its own name is its eventIn too.
        {"ROUTE Clock.isActive TO Mover.key",
         "ROUTE from Clock.isActive (SFBool) to Mover.key (MFFloat): the types differ"},
        {"ROUTE Clock.fraction_changed TO Mover.value_changed",
         "ROUTE: PositionInterpolator Mover has no eventIn \"value_changed\""},
        {"ROUTE Clock.fraction_changed TO Spot.set_translation",
         "ROUTE from Clock.fraction_changed (SFFloat) to Spot.set_translation (SFVec3f): the "
         "types differ"},
        {"ROUTE Clock.fraction_changed Mover.set_fraction",
         "Expected ROUTE node.eventOut TO node.eventIn"},
    };
    for (const auto &c : cases) {
        const Vrml97Outcome read = ReadVrml97(nodes + c.route + "\n");
        EXPECT_EQ(c.message.empty(), read.accepted) << c.route << read.messages;
        EXPECT_EQ(c.message.empty() ? "" : ReadError(c.message, 6), read.messages) << c.route;
        if (read.accepted) {
            // Four is the number of DEF nodes, so an accepted ROUTE has added no root.
            EXPECT_EQ(4u, read.scene.roots.size());
        }
    }
}

// The Script mixes its built-in fields with declared ones, and a declared field may hold a node.
// Events have no value, so they must not turn up among the fields.
TEST(Vrml97Statements, ScriptsKeepTheirFieldsAndAreNotRun) {
    const Vrml97Outcome read = ReadVrml97(R"(
DEF S Script {
  url "javascript: function tick(v) { out = v; }"
  eventIn SFFloat tick
  eventOut SFFloat out
  field SFNode target Group { }
  field MFInt32 counts [ 1 2 ]
  directOutput TRUE
}
)");
    ASSERT_TRUE(read.accepted) << read.messages;
    ASSERT_EQ(1u, read.scene.roots.size());
    const Vrml97Node &script = *read.scene.roots[0];
    EXPECT_EQ("Script", script.type);
    EXPECT_EQ(std::vector<std::string>{"javascript: function tick(v) { out = v; }"},
              FieldOf(script, "url").strings);
    EXPECT_EQ("Group", FieldOf(script, "target").nodes.at(0)->type);
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), FieldOf(script, "counts").ints);
    // An SFBool is stored as an integer, 1 for TRUE. mustEvaluate is not in the text and still
    // reads as 0, its default.
    EXPECT_EQ(std::vector<std::int32_t>{1}, FieldOf(script, "directOutput").ints);
    EXPECT_EQ(std::vector<std::int32_t>{0}, FieldOf(script, "mustEvaluate").ints);
    EXPECT_EQ(nullptr, script.Field("tick"));
    // The five are url, directOutput, mustEvaluate, target and counts. tick and out are events and
    // are not counted.
    EXPECT_EQ(5u, script.FieldNames().size());
}

// The same text is read twice: the strict read stops at the first unknown type, the lenient one
// passes over unknown parts and counts them. Skipping has to find the end of a part correctly, or
// the nodes after it would be lost.
TEST(Vrml97Statements, LenientReadingCountsWhatItLeavesOut) {
    const std::string text = R"(
Group { children [
  KambiLight { on TRUE color 1 0 0 children [ Shape { } ] label "a } b" }
  Shape { geometry Box { size 1 1 1 } shading "PHONG" }
  DEF Fancy Material { diffuseColor 1 1 1 mirror 0.5 normalTexture ImageTexture { } }
  KambiLight { }
] }
Shape { appearance Appearance { material USE Fancy } blendMode BlendMode { } }
Viewpoint { direction [ 0 0 -1, 1 0 0 ] position 1 2 3 }
)";
    const Vrml97Outcome strict = ReadVrml97(text);
    EXPECT_FALSE(strict.accepted);
    EXPECT_EQ(ReadError("Unknown node type \"KambiLight\"", 4), strict.messages);

    Vrml97ReadOptions options;
    options.lenient = true;
    const Vrml97Outcome read = ReadVrml97(text, options);
    ASSERT_TRUE(read.accepted) << read.messages;
    EXPECT_EQ("", read.messages);
    // An unknown node is counted under its type, an unknown field under "Type.field". What lies
    // inside a skipped part is not counted: the first KambiLight has its own fields and a Shape,
    // yet adds just 1. Its label holds a "}" within quotes, which must not be taken for the end of
    // the node.
    EXPECT_EQ((std::map<std::string, long>{{"KambiLight", 2},
                                           {"Material.mirror", 1},
                                           {"Material.normalTexture", 1},
                                           {"Shape.blendMode", 1},
                                           {"Shape.shading", 1},
                                           {"Viewpoint.direction", 1}}),
              read.scene.skipped);
    ASSERT_EQ(3u, read.scene.roots.size());
    const auto &children = FieldOf(*read.scene.roots[0], "children").nodes;
    // Both KambiLights are gone and leave no null entry, so the Shape and the Material are what
    // remains of the four children.
    ASSERT_EQ(2u, children.size());
    EXPECT_EQ("Material", children[1]->type);
    // Fancy lost two unknown fields but kept its DEF name, so the later USE finds the same node.
    EXPECT_EQ(
        children[1],
        FieldOf(*FieldOf(*read.scene.roots[1], "appearance").nodes.at(0), "material").nodes.at(0));
    // position follows the skipped list of direction, so reading has picked up again at the right
    // token.
    EXPECT_EQ((std::vector<float>{1, 2, 3}), FieldOf(*read.scene.roots[2], "position").floats);
}

TEST(Vrml97Statements, FaultsOfTheGrammarAreRefusedWithTheirLine) {
    // The lines are those of the body. In the second case A is not yet defined inside its own
    // node, so a node cannot contain itself through USE. TO is a reserved word and is refused as
    // such, not as an unknown type. Where the text simply ends, the message names the node still
    // open.
    ExpectRefusals({
        {"Group {\n children [ USE Nothing ] }", "USE of undefined name \"Nothing\"", 2},
        {"DEF A Group { children USE A }", "USE of undefined name \"A\"", 1},
        {"Group { }\n}", "Expected a node, PROTO or ROUTE, got \"}\"", 2},
        {"Group\n[ ]", "Expected \"{\" after Group, got \"[\"", 2},
        {"Group { children [ Shape { } ]", "End of file inside Group", 1},
        {"Frobnicate { }", "Unknown node type \"Frobnicate\"", 1},
        {"DEF { }", "Expected a name after DEF", 1},
        {"DEF X 12", "Expected a node type after DEF X, got \"12\"", 1},
        {"Group { 12 }", "Expected a field name or \"}\" in Group, got \"12\"", 1},
        {"USE", "Expected a name after USE", 1},
        {"TO { }", "Expected a node type, got \"TO\"", 1},
    });
}

// One capture serves all the reads here, so each expected message is taken before the next read.
// The comparisons need take() to empty it, and a message from the successful CRLF read would show
// up in the first check of the loop.
TEST(Vrml97Statements, HeadersDecideWhichReaderTakesTheFile) {
    Vrml97Scene scene;
    MessageCapture capture;
    // The VRML97 reader refuses a VRML 1.0 file...
    EXPECT_FALSE(Vrml97ReadText("#VRML V1.0 ascii\nSeparator { }\n", "f.wrl", {}, scene));
    EXPECT_EQ(ReadError("File does not have a valid header string", 2), capture.take());
    // ... and the VRML 1.0 parser a VRML97 one, as it always has.
    const std::string vrml97 = "#VRML V2.0 utf8\nGroup { }\n";
    const QvReadResult read = QvReadBuffer(vrml97.data(), vrml97.size());
    EXPECT_FALSE(read.complete);
    EXPECT_FALSE(read.validHeader);
    EXPECT_EQ(ReadError("File does not have a valid header string", 2), capture.take());
    // CRLF line ends count lines as LF ones.
    EXPECT_TRUE(Vrml97ReadText("#VRML V2.0 utf8\r\nGroup { }\r\n", "f.wrl", {}, scene));
    for (const std::string end : {"\n", "\r\n"}) {
        EXPECT_FALSE(Vrml97ReadText(
            "#VRML V2.0 utf8" + end + end + "Group { children" + end + " Box", "f.wrl", {}, scene));
        EXPECT_EQ(ReadError("Expected \"{\" after Box, got \"end of file\"", 4), capture.take());
    }
}

}  // namespace
