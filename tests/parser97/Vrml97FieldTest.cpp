// Field values of every type, read through Script declarations (which take
// any type), the standard node types' defaults and the faults of values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vrml97ReadSupport.h"
#include "Vrml97StandardNodes.h"

namespace {

// One value as text and the lists it must fill. A case fills at most the list its type uses and
// leaves the others empty; those are compared too, so a number stored in the wrong list fails.
// SFBool has no list of its own and is expected in ints as 1 or 0.
struct ValueCase {
    std::string type, text;
    std::vector<float> floats;
    std::vector<std::int32_t> ints;
    std::vector<double> times;
    std::vector<std::string> strings;
};

TEST(Vrml97Fields, EveryTypeReadsItsValues) {
    // Some rows pin rules that are easy to break. A leading zero does not mean octal: +010 gives
    // 10 and 007 gives 7. The pixel 0xFFFFFFFF uses all 32 bits and is kept as the signed value
    // -1. In strings the backslash goes before a quote or another backslash, but \n stays as two
    // characters. A bracket inside a comment does not end the list. The smallest integer is
    // written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
    const ValueCase cases[] = {
        {"SFBool", "TRUE", {}, {1}, {}, {}},
        {"SFBool", "FALSE", {}, {0}, {}, {}},
        {"SFColor", "1 0.5 0", {1, 0.5f, 0}, {}, {}, {}},
        {"SFFloat", "-2.5e2", {-250}, {}, {}, {}},
        {"SFFloat", ".5", {0.5f}, {}, {}, {}},
        {"SFInt32", "-2147483648", {}, {-2147483647 - 1}, {}, {}},
        {"SFInt32", "0x7FFFFFFF", {}, {2147483647}, {}, {}},
        {"SFInt32", "+010", {}, {10}, {}, {}},
        {"SFInt32", "-0X1f", {}, {-31}, {}, {}},
        {"SFRotation", "0 1 0 3.14", {0, 1, 0, 3.14f}, {}, {}, {}},
        {"SFString", R"("say \"hi\" \\ \n")", {}, {}, {}, {"say \"hi\" \\ \\n"}},
        {"SFString", "\"\xC3\xA9t\xC3\xA9\"", {}, {}, {}, {"\xC3\xA9t\xC3\xA9"}},
        {"SFTime", "1234567890.25", {}, {}, {1234567890.25}, {}},
        {"SFVec2f", "1, 2", {1, 2}, {}, {}, {}},
        {"SFVec3f", "1 2 # a comment\n 3", {1, 2, 3}, {}, {}, {}},
        {"SFImage", "2 1 3 0xFF0000 0x00FF00", {}, {2, 1, 3, 0xFF0000, 0x00FF00}, {}, {}},
        {"SFImage", "1 1 4 0xFFFFFFFF", {}, {1, 1, 4, -1}, {}, {}},
        {"SFImage", "0 0 0", {}, {0, 0, 0}, {}, {}},
        {"MFColor", "[ 1 0 0, 0 1 0 ]", {1, 0, 0, 0, 1, 0}, {}, {}, {}},
        {"MFColor", "0 0 1", {0, 0, 1}, {}, {}, {}},
        {"MFFloat", "[1, 2 3,4]", {1, 2, 3, 4}, {}, {}, {}},
        {"MFFloat", "[]", {}, {}, {}, {}},
        {"MFInt32", "[ 0, 1, 2, -1, 0x10, 007 ]", {}, {0, 1, 2, -1, 16, 7}, {}, {}},
        {"MFInt32", "[0 1 2 -1]", {}, {0, 1, 2, -1}, {}, {}},
        {"MFInt32", "7", {}, {7}, {}, {}},
        {"MFRotation", "[ 0 0 1 0, 1 0 0 1.5 ]", {0, 0, 1, 0, 1, 0, 0, 1.5f}, {}, {}, {}},
        {"MFString", "[ \"a\" \"b,c\", \"\" ]", {}, {}, {}, {"a", "b,c", ""}},
        {"MFString", "\"one\"", {}, {}, {}, {"one"}},
        {"MFTime", "[ 0 1.5 ]", {}, {}, {0, 1.5}, {}},
        {"MFVec2f", "[ 0 0, 1 1 ]", {0, 0, 1, 1}, {}, {}, {}},
        {"MFVec3f", "[ 0 0 0, 1 2 3, ]", {0, 0, 0, 1, 2, 3}, {}, {}, {}},
        {"MFVec3f", "[ 0 0 0 1 2 3 ]", {0, 0, 0, 1, 2, 3}, {}, {}, {}},
        {"MFVec3f", "[ 0 0 0, # comment ]\n 1 2 3 ]", {0, 0, 0, 1, 2, 3}, {}, {}, {}},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.type + " " + c.text);
        // The closing brace follows the value directly, so a reader that takes too few or too many
        // tokens also spoils the Script around it.
        const Vrml97Outcome read = ReadVrml97("Script { field " + c.type + " v " + c.text + " }");
        ASSERT_TRUE(read.accepted) << read.messages;
        // An assertion that stops the test, since the next line indexes the first root.
        ASSERT_EQ(read.scene.roots.size(), 1u);
        const Vrml97Value &value = FieldOf(*read.scene.roots[0], "v");
        EXPECT_EQ(c.floats, value.floats);
        EXPECT_EQ(c.ints, value.ints);
        EXPECT_EQ(c.times, value.times);
        EXPECT_EQ(c.strings, value.strings);
        EXPECT_TRUE(value.nodes.empty());
        // Acceptance alone is not enough: a warning about a valid value also fails the case.
        EXPECT_EQ("", read.messages);
    }
}

TEST(Vrml97Fields, LongListsReadAlikeWithAndWithoutCommas) {
    // The bulk read takes elements ending in a comma; the others go token
    // by token. Both must give the same values, across buffer blocks, and
    // past the length at which a list reserves its storage from an estimate.
    std::string withCommas, without;
    std::vector<float> expected;
    // Element 8, for example, is "8 1.5 -1" and must read as 8, 1.5 and -1. Whole numbers up to
    // 149999 and halves are exact in a float, so the lists can be compared for equality without a
    // tolerance.
    for (int i = 0; i < 150000; ++i) {
        const std::string element = std::to_string(i) + " " + std::to_string(i % 7) + ".5 -1";
        withCommas += element + ",\n";
        // Every third element is followed by a comment and a line break, the others by a single
        // space, so the list without commas also mixes its separators.
        without += element + (i % 3 == 0 ? "  # note\n" : " ");
        expected.insert(expected.end(), {float(i), float(i % 7) + 0.5f, -1});
    }
    for (const std::string &list : {withCommas, without}) {
        // The Group after the list shows that reading resumes at the right place: if the list
        // ended early or late, the second root would be missing or the read refused.
        const Vrml97Outcome read = ReadVrml97("Coordinate { point [ " + list + " ] }\nGroup { }");
        ASSERT_TRUE(read.accepted) << read.messages;
        ASSERT_EQ(read.scene.roots.size(), 2u);
        EXPECT_EQ(expected, FieldOf(*read.scene.roots[0], "point").floats);
    }
}

TEST(Vrml97Fields, EveryStandardNodeTypeHasItsFieldsAndDefaults) {
    const std::vector<std::string> names = Vrml97StandardNodes::Names();
    // The fixed count catches a type dropped from the table, which the loop below could not notice
    // because it visits only the names that are there.
    EXPECT_EQ(54u, names.size());
    for (const std::string &name : names) {
        // An empty body is valid for each type, as no field has to be given.
        const Vrml97Outcome read = ReadVrml97(name + " { }");
        EXPECT_TRUE(read.accepted) << name << ": " << read.messages;
    }
    // Values and types of a few defaults; events are no fields of the node.
    const Vrml97Outcome read =
        ReadVrml97("Transform { } IndexedFaceSet { } NavigationInfo { } Extrusion { } Switch { } "
                   "PixelTexture { } Viewpoint { }");
    // The roots come in the order of the text, so the indices below run from 0 for Transform to 6
    // for Viewpoint. Inserting a node in the text shifts them.
    ASSERT_TRUE(read.accepted) << read.messages;
    ASSERT_EQ(7u, read.scene.roots.size());
    const Vrml97Node &transform = *read.scene.roots[0];
    // The 8 are center, children, rotation, scale, scaleOrientation, translation, bboxCenter and
    // bboxSize. Events such as addChildren must not add to the count.
    EXPECT_EQ(8u, transform.FieldNames().size());
    EXPECT_EQ(nullptr, transform.Field("addChildren"));
    EXPECT_EQ((std::vector<float>{1, 1, 1}), FieldOf(transform, "scale").floats);
    EXPECT_EQ((std::vector<float>{0, 0, 1, 0}), FieldOf(transform, "rotation").floats);
    EXPECT_EQ(Vrml97FieldType::SFRotation, FieldOf(transform, "scaleOrientation").type);
    // In VRML97 a size of -1 -1 -1 means that no bounding box was specified, so it must not be
    // read as a real extent.
    EXPECT_EQ((std::vector<float>{-1, -1, -1}), FieldOf(transform, "bboxSize").floats);
    EXPECT_EQ(Vrml97FieldType::MFNode, FieldOf(transform, "children").type);
    const Vrml97Node &faces = *read.scene.roots[1];
    // Four exposed fields (color, coord, normal, texCoord) and ten plain ones make 14; the set_
    // events are left out.
    EXPECT_EQ(14u, faces.FieldNames().size());
    EXPECT_EQ(nullptr, faces.Field("set_coordIndex"));
    EXPECT_EQ(std::vector<std::int32_t>{1}, FieldOf(faces, "solid").ints);
    EXPECT_EQ(std::vector<float>{0}, FieldOf(faces, "creaseAngle").floats);
    // A node field whose default is NULL holds an empty node list, not a list with a null entry.
    EXPECT_TRUE(FieldOf(faces, "coord").nodes.empty());
    EXPECT_EQ((std::vector<std::string>{"WALK", "ANY"}),
              FieldOf(*read.scene.roots[2], "type").strings);
    // Ten floats are five 2D points; the last repeats the first, which closes the square.
    EXPECT_EQ((std::vector<float>{1, 1, 1, -1, -1, -1, -1, 1, 1, 1}),
              FieldOf(*read.scene.roots[3], "crossSection").floats);
    // Two 3D points, from the origin one unit up the y axis.
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0, 1, 0}),
              FieldOf(*read.scene.roots[3], "spine").floats);
    // With -1 the Switch chooses none of its children.
    EXPECT_EQ(std::vector<std::int32_t>{-1}, FieldOf(*read.scene.roots[4], "whichChoice").ints);
    // Width, height and component count are all 0, so no pixel values follow.
    EXPECT_EQ((std::vector<std::int32_t>{0, 0, 0}), FieldOf(*read.scene.roots[5], "image").ints);
    EXPECT_EQ((std::vector<float>{0, 0, 10}), FieldOf(*read.scene.roots[6], "position").floats);
}

TEST(Vrml97Fields, FaultyValuesAreRefusedWithTheirLine) {
    ExpectRefusals({
        {"Script { field SFInt32 v 2147483648 }",
         "Integer 2147483648 of field \"v\" of Script does not fit 32 bits", 1},
        {"IndexedFaceSet { coordIndex [ 0, 1,\n -2147483649, -1 ] }",
         "Integer -2147483649 of field \"coordIndex\" of IndexedFaceSet does not fit 32 bits", 2},
        {"IndexedFaceSet { coordIndex [ 0 1\n 99999999999 ] }",
         "Integer 99999999999 of field \"coordIndex\" of IndexedFaceSet does not fit 32 bits", 2},
        {"Script { field SFImage v 1 1 1 0x1FFFFFFFF }",
         "Integer 0x1FFFFFFFF of field \"v\" of Script does not fit 32 bits", 1},
        {"Script { field SFImage v 1 1 5 0 }",
         "An image of 5 components for field \"v\" of Script (at most 4)", 1},
        {"Script { field SFImage v 2 2 1 0 0 0 }", "Bad integer for field \"v\" of Script: \"}\"",
         1},
        {"Script { field SFInt32 v 1.5 }", "Bad integer for field \"v\" of Script: \"1.5\"", 1},
        {"Script { field SFInt32 v 123456789012345678901234 }",
         "Integer 123456789012345678901234 of field \"v\" of Script does not fit 32 bits", 1},
        {"Script { field SFInt32 v 0x }", "Bad integer for field \"v\" of Script: \"0x}\"", 1},
        {"Script { field SFInt32 v 09a }", "Bad integer for field \"v\" of Script: \"09a\"", 1},
        {"Shape {\n appearance NULL geometry Box { size 1 2 } }",
         "Bad SFVec3f value for field \"size\" of Box: \"}\"", 2},
        {"Box { size 1 2 three }", "Bad SFVec3f value for field \"size\" of Box: \"three\"", 1},
        {"Cone { side yes }", "Expected TRUE or FALSE for field \"side\" of Cone, got \"yes\"", 1},
        {"WorldInfo { title Hello }",
         "Expected a quoted string for field \"title\" of WorldInfo, got \"Hello\"", 1},
        {"WorldInfo { title \"open\n\n", "End of file in a string of field \"title\" of WorldInfo",
         3},
        {"Coordinate { point [ 1 2 3, 4 5 6\n",
         "End of file in the list of field \"point\" of "
         "Coordinate",
         2},
        {"Group { children [ NULL ] }", "NULL in the node list of field \"children\" of Group", 1},
        {"Shape { geometry 5 }", "Expected a node for field \"geometry\" of Shape, got \"5\"", 1},
        {"ScalarInterpolator { set_fraction 0.5 }",
         "eventIn \"set_fraction\" of ScalarInterpolator cannot be given a value", 1},
        {"TimeSensor { isActive TRUE }",
         "eventOut \"isActive\" of TimeSensor cannot be given a value", 1},
        {"Group { children [] bboxSize 1 1 1 color 1 0 0 }", "Unknown field \"color\" in Group", 1},
        {"Script { field SFFoo v 1 }",
         "Expected a field type in a Script declaration, got \"SFFoo\"", 1},
        {"Script { exposedField SFFloat v 1 }", "A Script cannot declare an exposedField", 1},
    });
}

}  // namespace
