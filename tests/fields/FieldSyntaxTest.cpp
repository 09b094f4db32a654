// The value syntax of every field type, read through QvField::read as a node
// body does, with the messages each form posts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "FieldTestSupport.h"
#include "MessageCapture.h"
#include "QvField.h"
#include "QvFieldTable.h"
#include "QvMField.h"
#include "QvName.h"
#include "QvSFEnum.h"

namespace {

using Errors = std::vector<std::pair<std::string, int>>;

// The message that read posts last when a value fails, with the name "f" that the tests pass to
// it. Each table row with ok 0 ends its errors with this one, after the more precise message if
// the type has one.
const char *const couldNotRead = "Couldn't read value for field \"f\"";

// One text read into a new field of the given type, with what must be seen afterwards. A result of
// 1 does not imply silence: the SFEnum row "Centre }" succeeds and still posts a message, so ok
// and errors have to be set independently.
struct SyntaxCase {
    const char *type;
    const char *text;
    int ok;
    // Checked after failed reads too, so the rows also fix what a failure leaves behind: "1 2 }"
    // in an SFVec3f leaves "1 2 0", and "[1 2 3,\n 4 5]" in an MFVec3f counts the unfinished
    // second element as "4 5 0".
    const char *value;  // fieldText after the read
    // The blanks between the value and the next text are not part of it: "FALSE x" leaves "x".
    // Rows that fail give nullptr, so where the input stands after an error is not fixed here.
    const char *rest;   // what stays in the input (nullptr: not checked)
    Errors errors;
};

// Enum tables as two node classes define them; the enum fields of the table
// below are hooked to them.
const QvFieldTable &enumTables() {
    // Built by the lambda on the first call and never deleted, so later calls return the same
    // table and it outlives any field that was hooked to it.
    static QvFieldTable *table = [] {
        auto t = new QvFieldTable;
        t->addEnumValue("Justification", "LEFT", 0);
        t->addEnumValue("Justification", "CENTER", 1);
        t->addEnumValue("Justification", "RIGHT", 2);
        // The values of Part are single bits, and ALL is their union (1 | 2 | 4 = 7), so "(SIDES |
        // TOP)" must give 3. The values of Justification are plain numbers, where LEFT is 0, the
        // same value a new SFEnum field shows after an unknown name.
        t->addEnumValue("Part", "SIDES", 1);
        t->addEnumValue("Part", "TOP", 2);
        t->addEnumValue("Part", "BOTTOM", 4);
        t->addEnumValue("Part", "ALL", 7);
        return t;
    }();
    return *table;
}

// Creates the field through the factory by type name and, for the enum types, gives it the names
// it may read; without them a name such as "CENTER" would be unknown. A null result of the factory
// passes through unharmed, since dynamic_cast of null gives null, and the caller has to test for
// it.
std::unique_ptr<QvField> makeField(const char *type) {
    std::unique_ptr<QvField> field(QvField::createInstanceFromName(QvName(type)));
    if (auto e = dynamic_cast<QvSFEnum *>(field.get())) {
        // The type is turned into a std::string because == on two char pointers would compare
        // addresses. Any field other than SFEnum that the cast accepts gets the Part names, which
        // the SFBitMask rows rely on.
        const char *enumType = std::string(type) == "SFEnum" ? "Justification" : "Part";
        enumTables().getEnumTable(enumType, e->enumCount, e->enumValues, e->enumNames);
    }
    return field;
}

// GoogleTest finds this function by the argument's type and uses it to show the parameter of a
// failed case; without it the struct would be printed as raw bytes. It has to stay in the
// namespace of SyntaxCase to be found.
void PrintTo(const SyntaxCase &c, std::ostream *os) { *os << c.type << " '" << c.text << "'"; }

// Has no state of its own; it only ties the test below to the type of its parameter.
class FieldSyntax : public testing::TestWithParam<SyntaxCase> {};

// Runs one row of the table through read, the way a node body does, and compares result, stored
// value, messages and remaining text. The field is asserted first because the later lines
// dereference it.
TEST_P(FieldSyntax, ReadsValueAndPostsMessages) {
    const SyntaxCase &c = GetParam();
    std::unique_ptr<QvField> field = makeField(c.type);
    ASSERT_NE(field, nullptr);
    TextInput input(c.text);

    // Capturing has to begin before the read, and the messages are taken right after it, so that
    // the text compared holds what the read posted and nothing from the checks.
    MessageCapture messages;
    const int ok = field->read(input.get(), QvName("f"));
    const std::string errors = messages.take();

    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(fieldText(*field), c.value);
    EXPECT_EQ(errors, postedErrors(c.errors));
    // The guard is needed: comparing a std::string with a null char pointer is undefined.
    if (c.rest) {
        EXPECT_EQ(input.rest(), c.rest);
    }
}

// Some values follow from the arithmetic. SFBool 4294967297 is 2^32 + 1: the field shows 1, yet
// the read is refused, because the number is judged before it is narrowed. In SFImage a pixel
// gives its low bytes, highest first: 256 with one component stores 00, and 077 (octal, 63) with
// two stores 00 3f. The header 32767 x 32767 x 4 has three numbers that fit their fields, but
// their product is 4294705156. In list messages the values are counted from 1, and "Expected ','
// or ']'" names the value just read, not the one that would follow.
const SyntaxCase syntaxCases[] = {
    // SFBool: the two words or the integers 0 and 1.
    {"SFBool", "TRUE", 1, "1", "", {}},
    {"SFBool", "FALSE x", 1, "0", "x", {}},
    {"SFBool", "0", 1, "0", "", {}},
    {"SFBool", "0x1", 1, "1", "", {}},
    {"SFBool",
     "2",
     0,
     "2",
     nullptr,
     {{"Illegal value for QvSFBool: 2 (must be 0 or 1)", 1}, {couldNotRead, 1}}},
    {"SFBool",
     "4294967297",
     0,
     "1",
     nullptr,
     {{"Illegal value for QvSFBool: 4294967297 (must be 0 or 1)", 1}, {couldNotRead, 1}}},
    {"SFBool",
     "\n true",
     0,
     "0",
     nullptr,
     {{"Unknown value (\"true\") for QvSFBool (must be TRUE or FALSE)", 2}, {couldNotRead, 2}}},

    // SFEnum: an unknown name (also no name at all) is reported but read on.
    {"SFEnum", "CENTER", 1, "1", "", {}},
    {"SFEnum", "Centre }", 1, "0", "}", {{"Unknown QvSFEnum enumeration value \"Centre\"", 1}}},
    {"SFEnum", "1", 1, "0", "1", {{"Unknown QvSFEnum enumeration value \"\"", 1}}},

    // SFBitMask: one name, or names between parentheses joined by "|".
    {"SFBitMask", "(SIDES | TOP)", 1, "3", "", {}},
    {"SFBitMask", "ALL", 1, "7", "", {}},
    {"SFBitMask", "()", 1, "0", "", {}},
    {"SFBitMask", "(SIDES|BOTTOM|)", 1, "5", "", {}},
    {"SFBitMask", "( SIDES | SIDES )", 1, "1", "", {}},
    {"SFBitMask",
     "(SIDES TOP)",
     0,
     "1",
     nullptr,
     {{"Expected '|' or ')', got 'T' in QvSFBitMask value", 1}, {couldNotRead, 1}}},
    {"SFBitMask",
     "(SIDES |\n",
     0,
     "1",
     nullptr,
     {{"EOF reached before ')' in QvSFBitMask value", 2}, {couldNotRead, 2}}},
    {"SFBitMask",
     "(SIDES | FOO)",
     0,
     "1",
     nullptr,
     {{"Unknown QvSFBitMask bit mask value \"FOO\"", 1}, {couldNotRead, 1}}},
    {"SFBitMask",
     "FOO",
     0,
     "0",
     nullptr,
     {{"Unknown QvSFBitMask bit mask value \"FOO\"", 1}, {couldNotRead, 1}}},

    // Numbers.
    {"SFFloat", "1.5", 1, "1.5", "", {}},
    {"SFFloat", "-.5e1 x", 1, "-5", "x", {}},
    {"SFFloat", "x", 0, "0", nullptr, {{couldNotRead, 1}}},
    {"SFLong", "010", 1, "8", "", {}},
    {"SFLong", "-0x10", 1, "-16", "", {}},
    {"SFLong", "+7", 1, "7", "", {}},
    // Integers that do not fit the field are refused with their value (as
    // written when beyond 64 bits); the field keeps its value.
    {"SFLong", "2147483647", 1, "2147483647", "", {}},
    {"SFLong", "-2147483648", 1, "-2147483648", "", {}},
    {"SFLong",
     "\n4294967293",
     0,
     "0",
     nullptr,
     {{"Integer 4294967293 does not fit the field (-2147483648 to 2147483647)", 2},
      {couldNotRead, 2}}},
    {"SFLong",
     "-0x80000001",
     0,
     "0",
     nullptr,
     {{"Integer -2147483649 does not fit the field (-2147483648 to 2147483647)", 1},
      {couldNotRead, 1}}},
    {"SFLong",
     "99999999999999999999999",
     0,
     "0",
     nullptr,
     {{"Integer 99999999999999999999999 does not fit the field (-2147483648 to 2147483647)", 1},
      {couldNotRead, 1}}},
    {"MFLong",
     "[0, 1, 4294967296]",
     0,
     "0, 1, 0",
     nullptr,
     {{"Integer 4294967296 does not fit the field (-2147483648 to 2147483647)", 1},
      {"Couldn't read value 3 of field", 1},
      {couldNotRead, 1}}},
    {"SFVec2f", "1 2", 1, "1 2", "", {}},
    {"SFVec3f", "1 # comment\n 2 3", 1, "1 2 3", "", {}},
    {"SFVec3f", "1 2 }", 0, "1 2 0", nullptr, {{couldNotRead, 1}}},
    {"SFColor", "1 0.5 0", 1, "1 0.5 0", "", {}},
    {"SFRotation", "0 1 0 3.14159", 1, "0 1 0 3.14159", "", {}},
    {"SFRotation", "0 0 0 1", 1, "0 0 0 1", "", {}},
    {"SFMatrix",
     "1 2 3 4  5 6 7 8  9 10 11 12  13 14 15 16",
     1,
     "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
     "",
     {}},

    // SFString: quoted (only the escaped quote is an escape) or bare.
    {"SFString", "\"a b\"", 1, "a b", "", {}},
    {"SFString", "hello, x", 1, "hello", ", x", {}},
    {"SFString", "\"a\\\"b\\n\"", 1, "a\"b\\n", "", {}},
    {"SFString", "\"two\nlines\" \n ~", 1, "two\nlines", "", {}},

    // SFImage: width, height, components, then one number per pixel.
    {"SFImage", "2 1 3 0xFF0000 0x0000FF", 1, "2 1 3: ff 00 00 00 00 ff", "", {}},
    {"SFImage", "1 1 1 256", 1, "1 1 1: 00", "", {}},
    {"SFImage", "1 2 2 0x1234 077", 1, "1 2 2: 12 34 00 3f", "", {}},
    {"SFImage", "0 0 0", 1, "0 0 0:", "", {}},
    {"SFImage", "2 1 1 5", 0, "2 1 1: 05 00", nullptr, {{couldNotRead, 1}}},
    {"SFImage", "2 1", 0, "0 0 0:", nullptr, {{couldNotRead, 1}}},
    // Headers that would make the stores leave the block are refused.
    {"SFImage",
     "-1 1 1 0",
     0,
     "0 0 0:",
     nullptr,
     {{"Illegal size for QvSFImage: -1 x 1 x 1", 1}, {couldNotRead, 1}}},
    {"SFImage",
     "1 1 5 0",
     0,
     "0 0 0:",
     nullptr,
     {{"Illegal size for QvSFImage: 1 x 1 x 5", 1}, {couldNotRead, 1}}},
    {"SFImage",
     "1 1 -2 0",
     0,
     "0 0 0:",
     nullptr,
     {{"Illegal size for QvSFImage: 1 x 1 x -2", 1}, {couldNotRead, 1}}},
    {"SFImage", "2 2 0 1 2 3 4 x", 1, "2 2 0:", "x", {}},
    {"SFImage",
     "4294967297 1 1 0",
     0,
     "0 0 0:",
     nullptr,
     {{"Integer 4294967297 does not fit the field (-32768 to 32767)", 1}, {couldNotRead, 1}}},
    {"SFImage",
     "1 1 1 0x100000000",
     0,
     "1 1 1: 00",
     nullptr,
     {{"Integer 4294967296 does not fit the field (0 to 4294967295)", 1}, {couldNotRead, 1}}},
    {"SFImage",
     "32767 32767 4",
     0,
     "0 0 0:",
     nullptr,
     {{"Illegal size for QvSFImage: 32767 x 32767 x 4", 1}, {couldNotRead, 1}}},

    // Lists: a bare value, or values in brackets with commas (one may
    // trail).
    {"MFVec3f", "1 2 3 x", 1, "1 2 3", "x", {}},
    {"MFVec3f", "[1 2 3, 4 5 6,] x", 1, "1 2 3, 4 5 6", "x", {}},
    {"MFVec3f", "[ ]", 1, "", "", {}},
    {"MFVec3f", "[ 1 2 3 ]", 1, "1 2 3", "", {}},
    {"MFVec3f",
     "[1 2 3 4 5 6]",
     0,
     "1 2 3",
     nullptr,
     {{"Expected ',' or ']' but got '4' while reading value 1", 1}, {couldNotRead, 1}}},
    {"MFVec3f",
     "[1 2 3,\n 4 5]",
     0,
     "1 2 3, 4 5 0",
     nullptr,
     {{"Couldn't read value 2 of field", 2}, {couldNotRead, 2}}},
    {"MFVec3f",
     "[1 2 3\n",
     0,
     "1 2 3",
     nullptr,
     {{"Couldn't read value 1 of field", 2}, {couldNotRead, 2}}},
    {"MFVec3f",
     "[1 2 3,\n\n",
     0,
     "1 2 3, 0 0 0",
     nullptr,
     {{"Couldn't read value 2 of field", 3}, {couldNotRead, 3}}},
    {"MFVec3f",
     "[",
     0,
     "0 0 0",
     nullptr,
     {{"Couldn't read value 1 of field", 1}, {couldNotRead, 1}}},
    {"MFVec3f",
     "[1 2 3",
     0,
     "1 2 3",
     nullptr,
     {{"Couldn't read value 1 of field", 1}, {couldNotRead, 1}}},
    {"MFLong", "[1\n,\t2\n]", 1, "1, 2", "", {}},
    {"MFVec3f", "x", 0, "0 0 0", nullptr, {{couldNotRead, 1}}},
    {"MFColor", "[1 0 0, 0 0 1]", 1, "1 0 0, 0 0 1", "", {}},
    {"MFVec2f", "[0 0, 1 1]", 1, "0 0, 1 1", "", {}},
    {"MFFloat", "[ 1, 2.5 ]", 1, "1, 2.5", "", {}},
    {"MFLong", "[0x10, -1, 010]", 1, "16, -1, 8", "", {}},
    {"MFLong", "[ 1, # one\n 2 # two\n ]", 1, "1, 2", "", {}},
    {"MFLong",
     "[1,\n2;\n3]",
     0,
     "1, 2",
     nullptr,
     {{"Expected ',' or ']' but got ';' while reading value 2", 2}, {couldNotRead, 2}}},
    {"MFString", "[\"a b\", c, \"d\"]", 1, "a b, c, d", "", {}},
    {"MFString", "plain }", 1, "plain", "}", {}},
    {"MFString",
     "[a b]",
     0,
     "a",
     nullptr,
     {{"Expected ',' or ']' but got 'b' while reading value 1", 1}, {couldNotRead, 1}}},
};

// Makes one test per row, numbered by its position, in a suite named AllTypes/FieldSyntax;
// inserting a row therefore shifts the numbers of those after it. The prefix also keeps these
// apart from the plain tests of FieldSyntax below.
INSTANTIATE_TEST_SUITE_P(AllTypes, FieldSyntax, testing::ValuesIn(syntaxCases));

// The list reader written once for every type: the generic form (virtual
// calls) and the one each field type uses must read alike.
TEST(FieldSyntaxLists, GenericReaderMatchesTheTypedOne) {
    for (const SyntaxCase &c : syntaxCases) {
        // Only the types starting with M are lists. The static_cast to QvMField further down
        // depends on this filter, as it would be undefined for a single-value field.
        if (c.type[0] != 'M') continue;
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        std::unique_ptr<QvField> typed = makeField(c.type);
        std::unique_ptr<QvField> generic = makeField(c.type);
        TextInput typedInput(c.text), genericInput(c.text);

        // One capture serves both reads: the first take has to leave it empty, or the messages of
        // the typed read would show up again among those of the generic one.
        MessageCapture messages;
        // Calls readValue instead of read. It is given no field name, so the closing message with
        // "f" cannot appear, and the two readers are compared with each other rather than with the
        // errors of the table.
        const int typedOk = typed->readValue(typedInput.get());
        const std::string typedErrors = messages.take();
        // Naming the class in the call turns off virtual dispatch for readValue itself, so the
        // base class version runs although the object is of the typed class. A plain call would
        // run the typed reader twice and prove nothing.
        const int genericOk =
            static_cast<QvMField &>(*generic).QvMField::readValue(genericInput.get());
        const std::string genericErrors = messages.take();

        EXPECT_EQ(genericOk, typedOk);
        EXPECT_EQ(fieldText(*generic), fieldText(*typed));
        EXPECT_EQ(genericErrors, typedErrors);
        EXPECT_EQ(genericInput.rest(), typedInput.rest());
    }
}

// A field read again (named twice in a body) takes the new value; what the
// second read does not store is kept only where the type says so.
TEST(FieldSyntax, SecondReadReplacesTheFirst) {
    // Here ok and value belong to the second read; the first one must succeed. For example, ALL
    // stores 7, then "(TOP | FOO)" stores 2 for TOP and fails at FOO: the result 2 shows that the
    // earlier bits were dropped before the first name was read, while a refused image header
    // leaves the old image whole.
    struct Case {
        const char *type;
        const char *first;
        const char *second;
        int ok;
        const char *value;
    } cases[] = {
        {"SFFloat", "1", "2", 1, "2"},
        {"SFString", "\"a long text of more than thirty characters\"", "b", 1, "b"},
        {"SFEnum", "RIGHT", "Centre", 1, "2"},  // unknown name: earlier value kept
        {"SFBitMask", "(SIDES | TOP)", "()", 1, "0"},
        {"SFBitMask", "ALL", "(TOP | FOO)", 0, "2"},  // starts again from 0
        {"SFImage", "1 1 2 0x0102", "2 1 1 3 4", 1, "2 1 1: 03 04"},
        {"SFImage", "1 1 2 0x0102", "1 1 9 0", 0, "1 1 2: 01 02"},  // refused header
        {"SFImage", "1 1 2 0x0102", "1 1", 0, "1 1 2: 01 02"},      // short header
        {"MFVec2f", "[1 1, 2 2, 3 3]", "[4 4]", 1, "4 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.first + " then " + c.second);
        std::unique_ptr<QvField> field = makeField(c.type);
        TextInput first(c.first), second(c.second);
        ASSERT_EQ(field->read(first.get(), QvName("f")), 1);
        MessageCapture quiet;  // the messages are tested above
        EXPECT_EQ(field->read(second.get(), QvName("f")), c.ok);
        EXPECT_EQ(fieldText(*field), c.value);
    }
}

// The "~" marks: alone it keeps the default and marks the field ignored;
// after a value it keeps the value and marks the field ignored.
TEST(FieldFlags, TildeMarks) {
    // The flags expected are the complete value, not just bits that must be set, so a mark left
    // over from before the read makes the case fail.
    struct Case {
        const char *text;
        int flags;
        const char *value;
    } cases[] = {
        {"~", QvField::DEFAULT_FLAG | QvField::IGNORED_FLAG, "0"},
        {"5 ~", QvField::IGNORED_FLAG, "5"},
        {"5", 0, "5"},
        {"[5, 6] ~", QvField::IGNORED_FLAG, "5, 6"},
    };
    for (const Case &c : cases) {
        for (const char *type : {"SFLong", "MFLong"}) {
            // A bracketed list is no value for SFLong, so that row runs for MFLong only. The other
            // rows hold for both types, as a new MFLong has one value, 0, just like an SFLong.
            if (c.text[0] == '[' && type[0] == 'S') continue;
            SCOPED_TRACE(std::string(type) + " " + c.text);
            std::unique_ptr<QvField> field = makeField(type);
            // Both flags are set beforehand so that clearing can be seen: "5" must end with 0 and
            // "5 ~" with only the ignored flag. Starting from 0, a read that never cleared
            // anything would pass the row "5".
            field->flags = QvField::DEFAULT_FLAG | QvField::IGNORED_FLAG;
            TextInput input(c.text);
            EXPECT_EQ(field->read(input.get(), QvName("f")), 1);
            EXPECT_EQ(field->flags, c.flags);
            EXPECT_EQ(fieldText(*field), c.value);
        }
    }
}

// Checks that the factory knows each name, that the new object starts with the default flag and
// without an owner, that no two names share a class, and that near misses give null.
TEST(FieldFactory, CreatesTheEighteenTypesByExactName) {
    const char *types[] = {"MFColor",   "MFFloat",  "MFLong",     "MFString", "MFVec2f", "MFVec3f",
                           "SFBitMask", "SFBool",   "SFColor",    "SFEnum",   "SFFloat", "SFImage",
                           "SFLong",    "SFMatrix", "SFRotation", "SFString", "SFVec2f", "SFVec3f"};
    std::vector<std::string> classes;
    for (const char *type : types) {
        std::unique_ptr<QvField> field(QvField::createInstanceFromName(QvName(type)));
        ASSERT_NE(field, nullptr) << type;
        EXPECT_EQ(field->flags, QvField::DEFAULT_FLAG);
        EXPECT_EQ(field->owner, nullptr);
        // Through a reference to a polymorphic class, typeid gives the class of the object itself
        // and not QvField, which is what the comparison of the names needs.
        const QvField &made = *field;
        classes.push_back(typeid(made).name());
    }
    // Every name makes a class of its own.
    std::sort(classes.begin(), classes.end());
    // std::unique only drops equal neighbours, hence the sort before it. It returns the end of the
    // range only if nothing was dropped; two names that made the same class would give an earlier
    // position.
    EXPECT_EQ(std::unique(classes.begin(), classes.end()), classes.end());

    // A name of no field type, one in the wrong case, one cut short, an empty one and one with a
    // trailing blank: the match has to be exact, with no trimming or folding of case.
    for (const char *other : {"SFNode", "sffloat", "MFVec3", "", "SFFloat "})
        EXPECT_EQ(QvField::createInstanceFromName(QvName(other)), nullptr) << other;
}

// A null input has to be refused with 0 by both entry points, for a single value, a list and an
// image. Messages are not captured here, so whether any are posted is left open.
TEST(FieldRead, FailsWithoutInput) {
    for (const char *type : {"SFFloat", "MFVec3f", "SFImage"}) {
        std::unique_ptr<QvField> field = makeField(type);
        EXPECT_EQ(field->readValue(nullptr), 0) << type;
        EXPECT_EQ(field->read(nullptr, QvName("f")), 0) << type;
    }
}

}  // namespace
