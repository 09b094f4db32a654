// PROTO and EXTERNPROTO: interfaces and defaults, IS in nested nodes and
// node lists, the instance as its body's first node, DEF/USE scoped to each
// instance, nested PROTOs, and the bounds on expansion.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Vrml97ReadSupport.h"

namespace {

const char *const jointProto = R"(
PROTO Joint [
  field SFVec3f offset 0 0 0
  exposedField MFNode parts []
  field SFNode look NULL
  field SFColor tint 1 0 0
  eventIn SFFloat set_angle
] {
  Transform {
    translation IS offset
    children [
      Transform { children IS parts }
      Shape {
        appearance Appearance { material Material { diffuseColor IS tint } }
        geometry Box { }
      }
      Shape { appearance IS look }
    ]
  }
  WorldInfo { title "not drawn" }
}
)";

// Two instances of one PROTO are compared: the first sets offset, parts and look and leaves tint
// alone, the second sets nothing. A value given by the instance must come through IS, and a value
// left out must come from the interface, within the same expansion.
TEST(Vrml97Proto, IsReachesNestedNodesAndNodeListsWithDefaultsForTheRest) {
    const Vrml97Outcome read = ReadVrml97(std::string(jointProto) + R"(
DEF Arm Joint { offset 1 2 3 parts [ Group { } Sphere { } ] look Appearance { } }
Joint { }
)");
    ASSERT_TRUE(read.accepted) << read.messages;
    EXPECT_EQ("", read.messages);
    // The instances are their bodies' first nodes; the WorldInfo is not drawn.
    ASSERT_EQ(2u, read.scene.roots.size());
    const Vrml97Node &arm = *read.scene.roots[0];
    EXPECT_EQ("Transform", arm.type);
    EXPECT_EQ("Arm", arm.defName);
    EXPECT_EQ(24, arm.line);
    EXPECT_EQ((std::vector<float>{1, 2, 3}), FieldOf(arm, "translation").floats);
    const auto &children = FieldOf(arm, "children").nodes;
    ASSERT_EQ(3u, children.size());
    const auto &parts = FieldOf(*children[0], "children").nodes;
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ("Group", parts[0]->type);
    EXPECT_EQ("Sphere", parts[1]->type);
    // Follows children[1] to its Appearance and then to its Material, the place of the deepest IS.
    // The at(0) calls throw on an empty list, so a missing node fails the test instead of reading
    // past the end.
    const Vrml97Node &material =
        *FieldOf(*FieldOf(*children[1], "appearance").nodes.at(0), "material").nodes.at(0);
    EXPECT_EQ((std::vector<float>{1, 0, 0}), FieldOf(material, "diffuseColor").floats);
    EXPECT_EQ(1u, FieldOf(*children[2], "appearance").nodes.size());

    const Vrml97Node &plain = *read.scene.roots[1];
    EXPECT_EQ((std::vector<float>{0, 0, 0}), FieldOf(plain, "translation").floats);
    // A default of [] or NULL still leaves the three children in place. The fields fed by parts
    // and look exist but hold no node, so an SFNode that is NULL reads as an empty node list.
    const auto &plainChildren = FieldOf(plain, "children").nodes;
    ASSERT_EQ(3u, plainChildren.size());
    EXPECT_TRUE(FieldOf(*plainChildren[0], "children").nodes.empty());
    EXPECT_TRUE(FieldOf(*plainChildren[2], "appearance").nodes.empty());
    // Each instance has its own body.
    EXPECT_NE(children[1].get(), plainChildren[1].get());
}

// Two kinds of sharing meet here. Half is defined inside the body, so its node must be new for
// each Pair, while Look is a node of the file handed in as a value, so expansion must pass on the
// same node and not a copy. Comparing addresses is what tells the two apart.
TEST(Vrml97Proto, DefUseIsScopedToEachInstanceAndValuesStayShared) {
    const Vrml97Outcome read = ReadVrml97(R"(
DEF Look Appearance { }
PROTO Pair [ field SFNode look NULL ] {
  Group { children [
    DEF Half Shape { appearance IS look geometry Sphere { } }
    Transform { children USE Half }
  ] }
}
Pair { look USE Look }
Pair { look USE Look }
DEF Half Shape { }
Group { children USE Half }
)");
    ASSERT_TRUE(read.accepted) << read.messages;
    // The five roots are Look, the two Pairs, the file's Half and the last Group. The PROTO
    // statement itself adds no root.
    ASSERT_EQ(5u, read.scene.roots.size());
    // Returns the two places where Half appears in one Pair: the Group's first child, from DEF,
    // and the child of the Transform beside it, from USE.
    const auto halves = [](const Vrml97Node &pair) {
        const auto &kids = FieldOf(pair, "children").nodes;
        return std::make_pair(kids.at(0).get(), FieldOf(*kids.at(1), "children").nodes.at(0).get());
    };
    const auto first = halves(*read.scene.roots[1]), second = halves(*read.scene.roots[2]);
    EXPECT_EQ(first.first, first.second);  // USE inside one instance: the same node
    EXPECT_EQ(second.first, second.second);
    EXPECT_NE(first.first, second.first);  // another instance: another node
    // The file's Look reaches both instances as one node.
    EXPECT_EQ(read.scene.roots[0], FieldOf(*first.first, "appearance").nodes.at(0));
    EXPECT_EQ(read.scene.roots[0], FieldOf(*second.first, "appearance").nodes.at(0));
    // The file's Half is not the body's.
    const Vrml97Node *fileHalf = read.scene.roots[3].get();
    // If the body's DEF Half leaked out of an instance, this USE could pick a Shape that has a
    // Sphere. The file's Half has no geometry, so the empty list in the next check confirms the
    // right one was taken.
    EXPECT_EQ(fileHalf, FieldOf(*read.scene.roots[4], "children").nodes.at(0).get());
    EXPECT_TRUE(FieldOf(*fileHalf, "geometry").nodes.empty());
}

// Leaf is declared beside Tree, and Twig inside Tree's body, and both must be found from there.
// Tree is also given another Tree as a value, which is allowed because that instance stands
// outside Tree's own body.
TEST(Vrml97Proto, NestedProtosAndProtosInsideProtos) {
    const Vrml97Outcome read = ReadVrml97(R"(
PROTO Leaf [ field SFFloat r 1 ] { Sphere { radius IS r } }
PROTO Tree [ field SFFloat size 2 field MFNode extra [] ] {
  PROTO Twig [ field SFFloat len 1 ] { Cylinder { height IS len } }
  Group { children [
    Shape { geometry Leaf { r IS size } }
    Shape { geometry Twig { len IS size } }
    Group { children IS extra }
  ] }
}
Tree { size 5 extra Tree { } }
)");
    ASSERT_TRUE(read.accepted) << read.messages;
    ASSERT_EQ(1u, read.scene.roots.size());
    const auto &kids = FieldOf(*read.scene.roots[0], "children").nodes;
    ASSERT_EQ(3u, kids.size());
    // The 5 passes through two interfaces: size of Tree goes to r of Leaf, and r goes to radius.
    // The defaults on the way are 2 and 1, so a 5 here means neither of them replaced the given
    // value.
    const Vrml97Node &sphere = *FieldOf(*kids[0], "geometry").nodes.at(0);
    EXPECT_EQ("Sphere", sphere.type);
    EXPECT_EQ(std::vector<float>{5}, FieldOf(sphere, "radius").floats);
    const Vrml97Node &cylinder = *FieldOf(*kids[1], "geometry").nodes.at(0);
    EXPECT_EQ(std::vector<float>{5}, FieldOf(cylinder, "height").floats);
    // The inner Tree was written without a size, so it falls back on its own default of 2. A
    // result of 5 would mean that the outer instance's values were in force while the inner one
    // was expanded.
    const Vrml97Node &inner = *FieldOf(*kids[2], "children").nodes.at(0);
    const Vrml97Node &innerSphere =
        *FieldOf(*FieldOf(inner, "children").nodes.at(0), "geometry").nodes.at(0);
    EXPECT_EQ(std::vector<float>{2}, FieldOf(innerSphere, "radius").floats);
}

TEST(Vrml97Proto, FaultsOfProtosAreRefusedWithTheirLine) {
    // Lines count from 1 in the body, as ExpectRefusals adds the header. The first two texts never
    // use A outside its own body, so recursion is refused where the body names it, even from
    // within a nested PROTO. Leg shows that a nested PROTO is unknown after its enclosing body
    // ends. In the last two, a field of a PROTO needs a value, so "]" is read as a bad one, while
    // a field of an EXTERNPROTO takes none, so "1" is unexpected.
    ExpectRefusals({
        {"PROTO A [] { Group { children A { } } }", "PROTO \"A\" instantiates itself", 1},
        {"PROTO A [] {\n PROTO B [] { A { } }\n B { } }", "PROTO \"A\" instantiates itself", 2},
        {"PROTO T [] { PROTO Leg [] { Box { } } Group { } }\nLeg { }", "Unknown node type \"Leg\"",
         2},
        {"PROTO M [] { Material { diffuseColor IS nothing } }",
         "IS names \"nothing\", which PROTO M does not declare", 1},
        {"PROTO M [ field SFFloat c 1 ] {\n Material { diffuseColor IS c } }",
         "IS c: M \"c\" is SFFloat, field \"diffuseColor\" of Material is SFColor", 2},
        {"Material { diffuseColor IS c }", "IS outside a PROTO body", 1},
        {"PROTO E [] { }", "PROTO E has no node in its body", 1},
        {"PROTO D [ field SFFloat a 1 field SFInt32 a 2 ] { Group { } }", "\"a\" declared twice",
         1},
        {"PROTO P [ field SFFloat a 1 ] { Group { } }\nP { b 2 }", "Unknown field \"b\" in P", 2},
        {"PROTO P [ eventIn SFFloat a ] { Group { } }\nP { a 2 }",
         "eventIn \"a\" of P cannot be given a value", 2},
        {"PROTO P [ field SFFloat a ] { Group { } }", "Bad SFFloat value for \"a\": \"]\"", 1},
        {"EXTERNPROTO X [ field SFFloat a 1 ] \"x.wrl\"",
         "Expected field, exposedField, eventIn, eventOut or \"]\", got \"1\"", 1},
    });
}

// Several bounds are checked one after another, and each text is built to run into one of them
// while staying clear of the others. The same options object is carried along: nodeLimit is set
// first and depthLimit is added later, so the order of the blocks matters.
TEST(Vrml97Proto, ExponentialAndDeepExpansionEndsAtTheLimits) {
    // Each level instantiates the one below twice: 2^40 nodes unbounded.
    std::string doubling = "PROTO L0 [] { Group { } }\n";
    for (int level = 1; level <= 40; ++level)
        doubling += "PROTO L" + std::to_string(level) + " [] { Group { children [ L" +
                    std::to_string(level - 1) + " { } L" + std::to_string(level - 1) +
                    " { } ] } }\n";
    doubling += "L40 { }\n";
    Vrml97ReadOptions options;
    // A level n holds 2^(n+1) - 1 nodes when expanded: L15 has 65535 and fits, L16 has 131071 and
    // does not. The reader has to stop during expansion, since building L40 before counting would
    // not end in reasonable time or memory.
    options.nodeLimit = 100000;
    const Vrml97Outcome wide = ReadVrml97(doubling, options);
    EXPECT_FALSE(wide.accepted);
    EXPECT_NE(std::string::npos,
              wide.messages.find("More than 100000 nodes (PROTO instances expanded)"))
        << wide.messages;

    // Shared USE nodes are counted once: the same doubling with DEF/USE reads.
    std::string shared = "DEF N0 Group { }\n";
    for (int level = 1; level <= 40; ++level)
        shared += "DEF N" + std::to_string(level) + " Group { children [ USE N" +
                  std::to_string(level - 1) + " USE N" + std::to_string(level - 1) + " ] }\n";
    // N0 to N40 are 41 nodes, though 2^40 paths lead from N40 down to N0. AllNodes can walk this
    // scene because it skips a node it has already seen.
    const Vrml97Outcome reused = ReadVrml97(shared, options);
    EXPECT_TRUE(reused.accepted) << reused.messages;
    EXPECT_EQ(41u, AllNodes(reused.scene).size());

    // A chain of PROTOs each wrapping the previous goes deeper than allowed.
    std::string chain = "PROTO C0 [] { Group { } }\n";
    for (int level = 1; level <= 60; ++level)
        chain +=
            "PROTO C" + std::to_string(level) + " [] { C" + std::to_string(level - 1) + " { } }\n";
    chain += "C60 { }\n";
    // C60 expands to a single Group, since each body consists of just the next instance. The node
    // count therefore stays tiny, and the depth bound has to count the instances passed through as
    // well as the nodes that remain.
    options.depthLimit = 50;
    const Vrml97Outcome deep = ReadVrml97(chain, options);
    EXPECT_FALSE(deep.accepted);
    EXPECT_NE(std::string::npos,
              deep.messages.find("Nodes and PROTO instances nested deeper than 50 levels"))
        << deep.messages;
    // Nesting just within the default limit reads.
    std::string within;
    // 989 Groups wrap one innermost Group, which makes the 990 nodes counted below. No options are
    // passed, so the defaults apply here and not the 50 set above.
    for (int i = 0; i < 989; ++i) within += "Group { children ";
    within += "Group { }" + std::string(989, '}');
    const Vrml97Outcome deepest = ReadVrml97(within);
    EXPECT_TRUE(deepest.accepted) << deepest.messages;
    EXPECT_EQ(990u, AllNodes(deepest.scene).size());
    // A large list that IS copies into many places ends at the bound on
    // what expansion copies.
    std::string points = "PROTO Many [ field MFFloat k [] ] { Group { children [\n";
    for (int i = 0; i < 40; ++i) points += " ScalarInterpolator { key IS k }\n";
    points += "] } }\nPROTO More [ field MFFloat k [] ] { Group { children [\n";
    for (int i = 0; i < 40; ++i) points += " Many { k IS k }\n";
    points += "] } }\nMore { k [";
    // More hands its k to 40 Many, and each of those hands it to 40 interpolators: 40 * 40 * 45000
    // is 72000000 values, above the 67108864 allowed. The nodes number just 1 + 40 + 1600, so a
    // bound on nodes alone would not catch this.
    for (int i = 0; i < 45000; ++i) points += " 0,";
    points += " ] }\n";
    const Vrml97Outcome copies = ReadVrml97(points);
    EXPECT_FALSE(copies.accepted);
    EXPECT_NE(std::string::npos,
              copies.messages.find("PROTO expansion copies more than 67108864 field values"))
        << copies.messages;
    // Nesting in the text itself is bounded as it is read.
    std::string nested;
    for (int i = 0; i < 60; ++i) nested += "Group { children ";
    const Vrml97Outcome text = ReadVrml97(nested, options);
    EXPECT_EQ(ReadError("Nodes nested deeper than 50 levels", 2), text.messages);
}

// Serves EXTERNPROTO files from a table, counting the requests.
struct ExternFiles {
    std::map<std::string, std::string> texts;
    // One entry per request, in the form "url from file", including requests that fail, so a test
    // can check both the order and the repeats.
    std::vector<std::string> asked;

    // The callback keeps a pointer to this object, so the ExternFiles must outlive the options it
    // returns and must not be moved while they are in use.
    Vrml97ReadOptions Options() {
        Vrml97ReadOptions options;
        options.externProto = [this](const std::string &url, const std::string &from,
                                     std::string &text, std::string &resolved,
                                     std::string &reason) {
            asked.push_back(url + " from " + from);
            const auto found = texts.find(url);
            if (found == texts.end()) {
                // The reader quotes a reason in its warning when no URL of an EXTERNPROTO works.
                // One that resolves through a later URL leaves no trace of the earlier failures,
                // as Ball shows below.
                reason = "no such file";
                return false;
            }
            text = found->second;
            resolved = "/protos/" + url;
            return true;
        };
        return options;
    }
};

// Covers the ways an EXTERNPROTO can end: resolved after failed URLs, resolved with the default of
// the file, unresolved for lack of the PROTO, and unresolved because the interfaces disagree. None
// of the failures may refuse the scene.
TEST(Vrml97Proto, ExternProtosResolveThroughTheServerInUrlOrder) {
    ExternFiles files;
    files.texts["lib.wrl"] = "#VRML V2.0 utf8\n"
                             "PROTO First [ field SFFloat r 3 ] { Sphere { radius IS r } }\n"
                             "PROTO Second [ field SFFloat h 4 ] { Cone { height IS h } }\n";
    // Wrap's body uses Inner, and Inner points back at Wrap in the same file, so resolving it
    // without a guard would read self.wrl without end.
    files.texts["self.wrl"] = "#VRML V2.0 utf8\nEXTERNPROTO Inner [ ] \"self.wrl#Wrap\"\n"
                              "PROTO Wrap [] { Group { children Inner { } } }\n";
    files.texts["old.wrl"] = "#VRML V1.0 ascii\nSeparator { }\n";
    // The part after "#" is removed before the server is asked, so Hat, Ghost and Odd all request
    // plain "lib.wrl". Ball asks for three URLs, Hat for one, Ghost for two and Odd for one, which
    // gives the seven requests checked below.
    const Vrml97Outcome read = ReadVrml97(R"(
EXTERNPROTO Ball [ field SFFloat r ] [ "missing.wrl" "urn:x:y" "lib.wrl#First" ]
EXTERNPROTO Hat [ field SFFloat h ] "lib.wrl#Second"
EXTERNPROTO Ghost [ field SFFloat h ] [ "lib.wrl#Third" "old.wrl" ]
EXTERNPROTO Odd [ field SFInt32 h ] "lib.wrl#Second"
Ball { r 7 }
Hat { }
Ghost { h 1 }
Odd { h 1 }
Group { }
)",
                                          files.Options());
    ASSERT_TRUE(read.accepted) << read.messages;
    // Each warning has the line of the EXTERNPROTO statement, not of the instance: the header and
    // a blank line come first, so Ghost is on 5 and Odd on 6. Ghost lists a reason for each URL in
    // the order tried. Odd finds its PROTO, but h is SFFloat there and SFInt32 in the declaration,
    // so type and name must both match.
    EXPECT_EQ(ReadError("WARNING : EXTERNPROTO Ghost not resolved (lib.wrl#Third: no PROTO "
                        "Third; old.wrl: not a VRML97 file); its instances are left out",
                        5) +
                  ReadError("WARNING : EXTERNPROTO Odd not resolved (lib.wrl#Second: its PROTO "
                            "has no field SFInt32 h); its instances are left out",
                            6),
              read.messages);
    // The unresolved instances make nothing.
    ASSERT_EQ(3u, read.scene.roots.size());
    EXPECT_EQ("Sphere", read.scene.roots[0]->type);
    EXPECT_EQ(std::vector<float>{7}, FieldOf(*read.scene.roots[0], "radius").floats);
    EXPECT_EQ("Cone", read.scene.roots[1]->type);
    // Hat gives no h, and an EXTERNPROTO declares no defaults, so the 4 can come only from PROTO
    // Second in lib.wrl.
    EXPECT_EQ(std::vector<float>{4}, FieldOf(*read.scene.roots[1], "height").floats);
    EXPECT_EQ("Group", read.scene.roots[2]->type);
    // Tried in order; a file is read once however often it is named.
    EXPECT_EQ((std::vector<std::string>{
                  "missing.wrl from /scenes/test.wrl", "urn:x:y from /scenes/test.wrl",
                  "lib.wrl from /scenes/test.wrl", "lib.wrl from /scenes/test.wrl",
                  "lib.wrl from /scenes/test.wrl", "old.wrl from /scenes/test.wrl",
                  "lib.wrl from /scenes/test.wrl"}),
              files.asked);

    // A file that names itself is not read again: its EXTERNPROTO stays
    // unresolved inside it, and the outer one resolves.
    const Vrml97Outcome loop =
        ReadVrml97("EXTERNPROTO Wrap [ ] \"self.wrl\"\nWrap { }\n", files.Options());
    ASSERT_TRUE(loop.accepted) << loop.messages;
    EXPECT_EQ(ReadError("WARNING : EXTERNPROTO Inner not resolved (self.wrl#Wrap: is a file "
                        "being read); its instances are left out",
                        2),
              loop.messages);
    ASSERT_EQ(1u, loop.scene.roots.size());
    EXPECT_EQ("Group", loop.scene.roots[0]->type);
    // Wrap's Group is there, but its child was an instance of the unresolved Inner and is left
    // out, so the list is empty rather than holding a null node.
    EXPECT_TRUE(FieldOf(*loop.scene.roots[0], "children").nodes.empty());
}

}  // namespace
