// The per-class field table: field lookup by offset, the reading of a node
// body, enum tables and the "fields" declaration of unknown node types.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "FieldTestSupport.h"
#include "MessageCapture.h"
#include "QvFieldTable.h"
#include "QvMFVec3f.h"
#include "QvName.h"
#include "QvNode.h"
#include "QvSFFloat.h"

namespace {

// A node with two member fields, registered in its table the way a built-in
// node class registers them.
class TestNode : public QvNode {
public:
    // Registering hands the table the addresses of the members inside this node, size first, so
    // size has index 0 and points index 1 in the tests below. With registerFields false the table
    // is left as it was: a second node can lean on the entries of a first one, or the table can
    // stay empty.
    explicit TestNode(QvFieldTable &fieldTable, bool registerFields = true) : table(&fieldTable) {
        if (registerFields) {
            table->addField(this, "size", &size);
            table->addField(this, "points", &points);
        }
        // The owner is set apart from the registration, so a node that registers nothing still has
        // fields that point back to it.
        size.setOwner(this);
        points.setOwner(this);
        // Start values that show whether a read touched a field: one left alone prints as "1" or
        // "9 9 9". They are written straight into the values, which leaves the default mark in
        // place.
        size.value = 1;
        points.values[0][0] = points.values[0][1] = points.values[0][2] = 9;
    }
    QvFieldTable *getFieldTable() override { return table; }
    void traverse(QvTraversalState *) override {}

    QvFieldTable *table;
    QvSFFloat size;
    QvMFVec3f points;
};

// A node of no registered class; its table is filled by a declaration.
class DeclaringNode : public QvNode {
public:
    // The mark has to be 0 for a declaration to make fields; with isBuiltIn set, readFieldTypes
    // would parse the text and add nothing.
    DeclaringNode() { isBuiltIn = 0; }
    ~DeclaringNode() override {
        // The fields made by a declaration live on the heap and belong to this node, so they are
        // deleted here. The loop runs in the destructor's body because the table, a member, still
        // exists at that point and is needed to find them.
        for (int i = 0; i < table.getNumFields(); ++i) delete table.getField(this, i);
    }
    QvFieldTable *getFieldTable() override { return &table; }
    void traverse(QvTraversalState *) override {}

    QvFieldTable table;
};

TEST(FieldTable, EntriesOfTheFirstNodeServeEveryNodeOfTheClass) {
    QvFieldTable table;
    TestNode first(table);
    // This node adds no entries, so the lookups below work only if the table applies the entries
    // made by first to whichever node is passed in.
    TestNode second(table, false);

    ASSERT_EQ(table.getNumFields(), 2);
    EXPECT_EQ(table.getFieldName(0), QvName("size"));
    EXPECT_EQ(table.getFieldName(1), QvName("points"));
    EXPECT_EQ(table.getField(&first, 0), &first.size);
    EXPECT_EQ(table.getField(&second, 0), &second.size);
    EXPECT_EQ(table.getField(&second, 1), &second.points);
    // Valid indexes run from 0 to getNumFields() - 1. One step outside on either side gives a null
    // field, and the name past the end is an empty one.
    EXPECT_EQ(table.getField(&second, 2), nullptr);
    EXPECT_EQ(table.getField(&second, -1), nullptr);
    EXPECT_TRUE(!table.getFieldName(2));
    EXPECT_EQ(second.points.owner, &second);
    EXPECT_TRUE(second.points.isDefault());
}

// One body text with the result of reading it. The field texts are compared after a failed read
// too, because values stored before the error stay; rest is null where the input left over is not
// checked.
struct BodyCase {
    const char *text;
    int errorOnUnknownField;
    int ok;
    const char *size;
    const char *points;
    const char *rest;
    std::vector<std::pair<std::string, int>> errors;
};

const BodyCase bodyCases[] = {
    {"size 2 points [0 0 0, 1 1 1] }", 1, 1, "2", "0 0 0, 1 1 1", "}", {}},
    // Any order, repeated (the last value wins), or not at all.
    {"points 1 2 3 size 4\nsize 5 }", 1, 1, "5", "1 2 3", "}", {}},
    {"}", 1, 1, "1", "9 9 9", "}", {}},
    {"", 1, 1, "1", "9 9 9", "", {}},
    // A name that is not a field: an error in a plain node, the first
    // child's type name in a group.
    {"size 2\n Cube { }", 1, 0, "2", "9 9 9", nullptr, {{"Unknown field \"Cube\"", 2}}},
    {"size 2\n Cube { }", 0, 1, "2", "9 9 9", "Cube { }", {}},
    {"size\n x", 1, 0, "1", "9 9 9", nullptr, {{"Couldn't read value for field \"size\"", 2}}},
    {"points [1 2 3\n 4 5 6] }",
     1,
     0,
     "1",
     "1 2 3",
     nullptr,
     {{"Expected ',' or ']' but got '4' while reading value 1", 2},
      {"Couldn't read value for field \"points\"", 2}}},
};

TEST(FieldTable, ReadsANodeBody) {
    for (const BodyCase &c : bodyCases) {
        SCOPED_TRACE(c.text);
        QvFieldTable table;
        TestNode node(table);
        TextInput input(c.text);

        // The capture has to exist before the read, since the errors are posted while it runs.
        MessageCapture messages;
        const int ok = table.read(input.get(), &node, c.errorOnUnknownField);
        const std::string errors = messages.take();

        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(fieldText(node.size), c.size);
        EXPECT_EQ(fieldText(node.points), c.points);
        EXPECT_EQ(errors, postedErrors(c.errors));
        if (c.rest) {
            EXPECT_EQ(input.rest(), c.rest);
        }
    }
}

TEST(FieldTable, FieldsNotNamedKeepTheirDefaultMark) {
    QvFieldTable table;
    TestNode node(table);
    TextInput input("size 3 }");
    ASSERT_EQ(table.read(input.get(), &node, 1), 1);
    // Naming a field in the body clears its mark.
    EXPECT_FALSE(node.size.isDefault());
    EXPECT_TRUE(node.points.isDefault());
}

TEST(FieldTable, EmptyTableReadsNothing) {
    QvFieldTable table;
    TestNode node(table, false);
    TextInput input("size 2 }");
    // With no entries the read succeeds at once, even though unknown names count as errors here,
    // and "size" stays in the input.
    EXPECT_EQ(table.read(input.get(), &node, 1), 1);
    EXPECT_EQ(input.rest(), "size 2 }");
    // The null input is tried with a filled table, because an empty one reports success without
    // reading anything.
    QvFieldTable withFields;
    TestNode other(withFields);
    EXPECT_EQ(withFields.read(nullptr, &other, 1), 0);
}

TEST(FieldTable, EnumTablesGrowBySixAndKeepTheirOrder) {
    QvFieldTable table;
    const char *names[] = {"A", "B", "C", "D", "E", "F", "G"};
    // Seven values go one past a step of six, so the earlier ones have to survive the growth. The
    // two types are filled in turn to show that their lists stay apart, and the blanks around "
    // Letters\t" must not make it a different type from "Letters".
    for (int i = 0; i < 7; ++i) {
        table.addEnumValue(" Letters\t", names[i], 10 * i);
        table.addEnumValue("Other", names[i], i);
    }
    // An eighth entry whose number, 1, already belongs to "B": both are kept, and the blanks
    // around the name are dropped.
    table.addEnumValue("Other", " ON ", 1);
    EXPECT_EQ(table.getNumEnums(), 2);

    int count = -1;
    const int *values = nullptr;
    const QvName *valueNames = nullptr;
    table.getEnumTable("Letters", count, values, valueNames);
    ASSERT_EQ(count, 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(values[i], 10 * i);
        EXPECT_EQ(valueNames[i], QvName(names[i]));
    }
    table.getEnumTable("  Other ", count, values, valueNames);
    ASSERT_EQ(count, 8);
    EXPECT_EQ(valueNames[7], QvName("ON"));

    // The three variables still hold the results for "Other", so the checks show that an unknown
    // type resets them rather than leaving them alone.
    table.getEnumTable("Missing", count, values, valueNames);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(valueNames, nullptr);
}

// One declaration and the fields it makes. The fields are compared after a failure too: those
// declared before the faulty spot remain in the table.
struct DeclarationCase {
    const char *text;
    int ok;
    const char *fields;  // "type name" of each field made, separated by ", "
    const char *rest;
};

// A comma before the bracket and an empty list are accepted. Reading stops right behind ']', which
// is why " x" keeps its blank. SFNode fails as a type, so "[ SFFloat size, SFNode child ]" returns
// 0 with size already made.
const DeclarationCase declarationCases[] = {
    {"[ SFFloat size, MFVec3f points ] x", 1, "SFFloat size, MFVec3f points", " x"},
    {"[SFFloat size,] x", 1, "SFFloat size", " x"},
    {"[ ] x", 1, "", " x"},
    {"[ SFString a, SFImage b, MFString c, SFBitMask d ]", 1,
     "SFString a, SFImage b, MFString c, SFBitMask d", ""},
    {"[ SFNode child ]", 0, "", nullptr},
    {"[ SFFloat size, SFNode child ]", 0, "SFFloat size", nullptr},
    {"[ SFFloat size", 0, "SFFloat size", nullptr},
    {"[ SFFloat size; ]", 0, "SFFloat size", nullptr},
    {"SFFloat size", 0, "", nullptr},
    {"", 0, "", nullptr},
};

std::string declaredFields(DeclaringNode &node) {
    std::string out;
    for (int i = 0; i < node.table.getNumFields(); ++i) {
        QvField *field = node.table.getField(&node, i);
        EXPECT_EQ(field->owner, &node);
        // The type is recovered from the values' form of a fresh field.
        const QvField &declared = *field;
        // The fallback is the compiler's own type name, so a type absent from the list below shows
        // up in the failed comparison. A new type in declarationCases has to be added to that list
        // as well.
        std::string type = typeid(declared).name();
        for (const char *t :
             {"SFFloat", "MFVec3f", "SFString", "SFImage", "MFString", "SFBitMask"}) {
            // A fresh field is made for each candidate name and compared by dynamic type; the
            // pointer frees it at the end of the pass.
            std::unique_ptr<QvField> probe(QvField::createInstanceFromName(QvName(t)));
            const QvField &probed = *probe;
            if (typeid(probed) == typeid(declared)) type = t;
        }
        out += (i ? ", " : "") + type + " " + node.table.getFieldName(i).getString();
    }
    return out;
}

TEST(FieldTable, DeclarationsMakeTheFieldsOfAnUnknownNode) {
    for (const DeclarationCase &c : declarationCases) {
        SCOPED_TRACE(c.text);
        DeclaringNode node;
        TextInput input(c.text);
        EXPECT_EQ(node.table.readFieldTypes(input.get(), &node), c.ok);
        EXPECT_EQ(declaredFields(node), c.fields);
        if (c.rest) {
            EXPECT_EQ(input.rest(), c.rest);
        }
    }
}

TEST(FieldTable, DeclaredFieldsAreReadLikeMembers) {
    DeclaringNode node;
    TextInput input("[ SFFloat size, MFVec3f points ] size 2 points [ 0 0 0, 1 1 1 ] }");
    ASSERT_EQ(node.table.readFieldTypes(input.get(), &node), 1);
    // Both reads share one input: the body is taken up just behind the declaration's ']'.
    ASSERT_EQ(node.table.read(input.get(), &node, 0), 1);
    EXPECT_EQ(fieldText(*node.table.getField(&node, 0)), "2");
    EXPECT_EQ(fieldText(*node.table.getField(&node, 1)), "0 0 0, 1 1 1");
    EXPECT_EQ(input.rest(), "}");
}

// A node with many fields: lookup by name (past the size where the table
// keeps an index) still finds the first field of a name, and a name declared
// twice leaves its second field untouched.
TEST(FieldTable, ManyDeclaredFieldsAreFoundByName) {
    const int count = 40;
    std::string declaration = "[ ";
    for (int i = 0; i < count; ++i) declaration += "SFFloat f" + std::to_string(i) + ", ";
    // f3 is declared again as field 40, after f0 to f39, which makes 41 fields. The body sets f3
    // twice, so field 3 ends at 8, while field 40 keeps its 0. Unknown names are no error in this
    // read, so notAField ends it with success and stays in the input.
    declaration += "SFFloat f3 ] f39 2 f3 7 f0 1 f3 8 f17 5 notAField";

    DeclaringNode node;
    TextInput input(declaration);
    ASSERT_EQ(node.table.readFieldTypes(input.get(), &node), 1);
    ASSERT_EQ(node.table.getNumFields(), count + 1);
    ASSERT_EQ(node.table.read(input.get(), &node, 0), 1);
    EXPECT_EQ(input.rest(), "notAField");

    for (int i = 0; i <= count; ++i) {
        const QvName name(("f" + std::to_string(i == count ? 3 : i)).c_str());
        EXPECT_EQ(node.table.getFieldName(i), name) << i;
    }
    EXPECT_EQ(node.table.findField(QvName("f3")), 3);
    // Index 40 exists, but its name is f3, so f40 is not found.
    EXPECT_EQ(node.table.findField(QvName("f40")), -1);
    const struct {
        int index;
        const char *value;
    } expected[] = {{39, "2"}, {3, "8"}, {0, "1"}, {17, "5"}, {1, "0"}, {count, "0"}};
    for (const auto &e : expected)
        EXPECT_EQ(fieldText(*node.table.getField(&node, e.index)), e.value) << e.index;

    // f2 is stored before f41 stops the read, so its new value stays although the result is 0.
    TextInput unknown("f2 1 f41 3");
    MessageCapture messages;
    EXPECT_EQ(node.table.read(unknown.get(), &node, 1), 0);
    EXPECT_EQ(messages.take(), postedErrors({{"Unknown field \"f41\"", 1}}));
    EXPECT_EQ(fieldText(*node.table.getField(&node, 2)), "1");
}

// A declaration in a built-in node, or a second one, is read and changes
// nothing; without a node nothing is read.
TEST(FieldTable, DeclarationsWithoutEffect) {
    QvFieldTable table;
    TestNode builtIn(table);
    builtIn.isBuiltIn = 1;
    // SFNode would make this fail in a node that takes declarations; here the types are passed
    // over up to ']' and the result is 1.
    TextInput builtInInput("[ SFLong x, SFNode y ] z");
    EXPECT_EQ(table.readFieldTypes(builtInInput.get(), &builtIn), 1);
    EXPECT_EQ(table.getNumFields(), 2);
    EXPECT_EQ(builtInInput.rest(), " z");

    DeclaringNode node;
    // The second list is consumed and reported as read, but the table already has a field, so x
    // and y are not added.
    TextInput input("[ SFFloat size ] [ SFLong x, MFLong y ]");
    ASSERT_EQ(node.table.readFieldTypes(input.get(), &node), 1);
    ASSERT_EQ(node.table.readFieldTypes(input.get(), &node), 1);
    EXPECT_EQ(declaredFields(node), "SFFloat size");

    TextInput noNode("[ SFFloat size ]");
    EXPECT_EQ(node.table.readFieldTypes(noNode.get(), nullptr), 0);
}

}  // namespace
