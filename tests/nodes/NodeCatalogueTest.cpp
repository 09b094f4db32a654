/*
 * Checks the built-in node classes against a hand-written catalogue of their fields, types,
 * default texts and enum tables. One test makes nodes by type name and compares the field table
 * they share with the catalogue entry; another repeats this for nodes made on eight threads at
 * once, since a class's table is shared state filled when its first node is made. A further test
 * reads members straight from new nodes, for exact values that a printed default would round. The
 * remaining tests parse short VRML texts and look at which fields the text set and which kept
 * their defaults.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "FieldTestSupport.h"
#include "NodeTestSupport.h"
#include "QvAsciiText.h"
#include "QvCameras.h"
#include "QvCone.h"
#include "QvCoordinate3.h"
#include "QvCube.h"
#include "QvCylinder.h"
#include "QvField.h"
#include "QvFieldTable.h"
#include "QvFontStyle.h"
#include "QvIndexedFaceSet.h"
#include "QvIndexedLineSet.h"
#include "QvInfo.h"
#include "QvLights.h"
#include "QvMaterial.h"
#include "QvMaterialBinding.h"
#include "QvMatrixTransform.h"
#include "QvName.h"
#include "QvNormal.h"
#include "QvNormalBinding.h"
#include "QvPointSet.h"
#include "QvSFEnum.h"
#include "QvShapeHints.h"
#include "QvTexture2.h"
#include "QvTexture2Transform.h"
#include "QvTransform.h"
#include "QvZylAssembly.h"

namespace {

// One field of a class as the catalogue lists it.
struct FieldSpec {
    const char *name;
    const char *type;         // the field type name, as in a "fields" declaration
    // An enum default is written as its number, not its name: the "2" of Separator's renderCulling
    // stands for AUTO in that field's enum table.
    const char *defaultText;  // fieldText of a new node's field
    // Bit mask fields count as enum fields here, so Cone's "parts" needs a table as well. Whether
    // this pointer is null is itself checked against the class of the real field.
    const char *enumTable;    // enum fields: "NAME number, ..." in table order; else null
};

// The expected shape of one node class: the name that creates it, the C++ class that must result,
// and its fields. An empty field list is a valid entry and demands a table with no fields.
struct Registration {
    const char *typeName;
    const char *className;          // as the compiler spells the class in its type name
    // The order matters, because entry i is compared with field i of the class's table; swapping
    // two entries fails the test even if both fields exist.
    std::vector<FieldSpec> fields;  // registration order
};

// Shared by MaterialBinding and NormalBinding, whose "value" fields must have the same names,
// numbers and order. The text is compared whole, so spacing and commas have to match what
// enumTableText produces.
const char *const bindings =
    "DEFAULT 0, OVERALL 1, PER_PART 2, PER_PART_INDEXED 3, PER_FACE 4, PER_FACE_INDEXED 5, "
    "PER_VERTEX 6, PER_VERTEX_INDEXED 7";
const char *const wraps = "REPEAT 0, CLAMP 1";
// Axis x, y, z followed by the angle: no turn, but still with a unit z axis rather than a zero
// vector.
const char *const noRotation = "0 0 1 0";
const char *const quarterPi = "0.785398";  // its exact bits are checked in Defaults

// Both the single-threaded and the threaded test walk this array. A newly registered class needs
// an entry here and a higher count in RegistryAndFieldTables. The order of the classes does not
// affect the comparisons; the order of the fields within a class does.
const Registration registrations[] = {
    {"AsciiText",
     "QvAsciiText",
     {{"string", "MFString", "", nullptr},
      {"spacing", "SFFloat", "1", nullptr},
      {"justification", "SFEnum", "0", "LEFT 0, CENTER 1, RIGHT 2"},
      {"width", "MFFloat", "0", nullptr}}},
    {"Cone",
     "QvCone",
     {{"parts", "SFBitMask", "3", "SIDES 1, BOTTOM 2, ALL 3"},
      {"bottomRadius", "SFFloat", "1", nullptr},
      {"height", "SFFloat", "2", nullptr}}},
    {"Coordinate3", "QvCoordinate3", {{"point", "MFVec3f", "0 0 0", nullptr}}},
    {"Cube",
     "QvCube",
     {{"width", "SFFloat", "2", nullptr},
      {"height", "SFFloat", "2", nullptr},
      {"depth", "SFFloat", "2", nullptr}}},
    {"Cylinder",
     "QvCylinder",
     {{"parts", "SFBitMask", "7", "SIDES 1, TOP 2, BOTTOM 4, ALL 7"},
      {"radius", "SFFloat", "1", nullptr},
      {"height", "SFFloat", "2", nullptr}}},
    {"DirectionalLight",
     "QvDirectionalLight",
     {{"on", "SFBool", "1", nullptr},
      {"intensity", "SFFloat", "1", nullptr},
      {"color", "SFColor", "1 1 1", nullptr},
      {"direction", "SFVec3f", "0 0 -1", nullptr}}},
    {"FontStyle",
     "QvFontStyle",
     {{"size", "SFFloat", "10", nullptr},
      {"style", "SFBitMask", "1", "NONE 1, BOLD 2, ITALIC 3"},
      {"family", "SFEnum", "0", "SERIF 0, SANS 1, TYPEWRITER 2"}}},
    {"Group", "QvGroup", {}},
    {"IndexedFaceSet",
     "QvIndexedFaceSet",
     {{"coordIndex", "MFLong", "0", nullptr},
      {"materialIndex", "MFLong", "-1", nullptr},
      {"normalIndex", "MFLong", "-1", nullptr},
      {"textureCoordIndex", "MFLong", "-1", nullptr}}},
    {"IndexedLineSet",
     "QvIndexedLineSet",
     {{"coordIndex", "MFLong", "0", nullptr},
      {"materialIndex", "MFLong", "-1", nullptr},
      {"normalIndex", "MFLong", "-1", nullptr},
      {"textureCoordIndex", "MFLong", "-1", nullptr}}},
    {"Info", "QvInfo", {{"string", "SFString", "<Undefined info>", nullptr}}},
    {"LOD", "QvLOD", {{"range", "MFFloat", "0", nullptr}, {"center", "SFVec3f", "0 0 0", nullptr}}},
    {"Material",
     "QvMaterial",
     {{"ambientColor", "MFColor", "0.2 0.2 0.2", nullptr},
      {"diffuseColor", "MFColor", "0.8 0.8 0.8", nullptr},
      {"specularColor", "MFColor", "0 0 0", nullptr},
      {"emissiveColor", "MFColor", "0 0 0", nullptr},
      {"shininess", "MFFloat", "0.2", nullptr},
      {"transparency", "MFFloat", "0", nullptr}}},
    {"MaterialBinding", "QvMaterialBinding", {{"value", "SFEnum", "0", bindings}}},
    {"MatrixTransform",
     "QvMatrixTransform",
     {{"matrix", "SFMatrix", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", nullptr}}},
    {"Normal", "QvNormal", {{"vector", "MFVec3f", "0 0 1", nullptr}}},
    {"NormalBinding", "QvNormalBinding", {{"value", "SFEnum", "0", bindings}}},
    {"OrthographicCamera",
     "QvOrthographicCamera",
     {{"position", "SFVec3f", "0 0 1", nullptr},
      {"orientation", "SFRotation", noRotation, nullptr},
      {"focalDistance", "SFFloat", "5", nullptr},
      {"height", "SFFloat", "2", nullptr}}},
    {"PerspectiveCamera",
     "QvPerspectiveCamera",
     {{"position", "SFVec3f", "0 0 1", nullptr},
      {"orientation", "SFRotation", noRotation, nullptr},
      {"focalDistance", "SFFloat", "5", nullptr},
      {"heightAngle", "SFFloat", quarterPi, nullptr}}},
    {"PointLight",
     "QvPointLight",
     {{"on", "SFBool", "1", nullptr},
      {"intensity", "SFFloat", "1", nullptr},
      {"color", "SFColor", "1 1 1", nullptr},
      {"location", "SFVec3f", "0 0 1", nullptr}}},
    {"PointSet",
     "QvPointSet",
     {{"startIndex", "SFLong", "0", nullptr}, {"numPoints", "SFLong", "-1", nullptr}}},
    {"Rotation", "QvRotation", {{"rotation", "SFRotation", noRotation, nullptr}}},
    {"Scale", "QvScale", {{"scaleFactor", "SFVec3f", "1 1 1", nullptr}}},
    {"Separator", "QvSeparator", {{"renderCulling", "SFEnum", "2", "ON 1, OFF 0, AUTO 2"}}},
    {"ShapeHints",
     "QvShapeHints",
     {{"vertexOrdering", "SFEnum", "0", "UNKNOWN_ORDERING 0, CLOCKWISE 1, COUNTERCLOCKWISE 2"},
      {"shapeType", "SFEnum", "0", "UNKNOWN_SHAPE_TYPE 0, SOLID 1"},
      {"faceType", "SFEnum", "1", "UNKNOWN_FACE_TYPE 0, CONVEX 1"},
      {"creaseAngle", "SFFloat", "0.5", nullptr}}},
    {"Sphere", "QvSphere", {{"radius", "SFFloat", "1", nullptr}}},
    {"SpotLight",
     "QvSpotLight",
     {{"on", "SFBool", "1", nullptr},
      {"intensity", "SFFloat", "1", nullptr},
      {"color", "SFColor", "1 1 1", nullptr},
      {"location", "SFVec3f", "0 0 1", nullptr},
      {"direction", "SFVec3f", "0 0 -1", nullptr},
      {"dropOffRate", "SFFloat", "0", nullptr},
      {"cutOffAngle", "SFFloat", quarterPi, nullptr}}},
    {"Switch", "QvSwitch", {{"whichChild", "SFLong", "-1", nullptr}}},
    {"Texture2",
     "QvTexture2",
     {{"filename", "SFString", "", nullptr},
      {"image", "SFImage", "0 0 0:", nullptr},
      {"wrapS", "SFEnum", "0", wraps},
      {"wrapT", "SFEnum", "0", wraps}}},
    {"Texture2Transform",
     "QvTexture2Transform",
     {{"translation", "SFVec2f", "0 0", nullptr},
      {"rotation", "SFFloat", "0", nullptr},
      {"scaleFactor", "SFVec2f", "1 1", nullptr},
      {"center", "SFVec2f", "0 0", nullptr}}},
    {"TextureCoordinate2", "QvTextureCoordinate2", {{"point", "MFVec2f", "0 0", nullptr}}},
    {"Transform",
     "QvTransform",
     {{"translation", "SFVec3f", "0 0 0", nullptr},
      {"rotation", "SFRotation", noRotation, nullptr},
      {"scaleFactor", "SFVec3f", "1 1 1", nullptr},
      {"scaleOrientation", "SFRotation", noRotation, nullptr},
      {"center", "SFVec3f", "0 0 0", nullptr}}},
    {"TransformSeparator", "QvTransformSeparator", {}},
    {"Translation", "QvTranslation", {{"translation", "SFVec3f", "0 0 0", nullptr}}},
    {"WWWAnchor",
     "QvWWWAnchor",
     {{"name", "SFString", "", nullptr},
      {"description", "SFString", "", nullptr},
      {"map", "SFEnum", "0", "NONE 0, POINT 1"}}},
    {"WWWInline",
     "QvWWWInline",
     {{"name", "SFString", "", nullptr},
      {"bboxSize", "SFVec3f", "0 0 0", nullptr},
      {"bboxCenter", "SFVec3f", "0 0 0", nullptr}}},
    {"ZylAssembly",
     "QvZylAssembly",
     {{"type", "SFString", "", nullptr},
      {"definition", "SFString", "", nullptr},
      {"colorInheritence", "SFLong", "0", nullptr},
      {"visibility", "SFLong", "1", nullptr}}},
};

// The enum table a field was given, as "NAME number, ...".
std::string enumTableText(const QvSFEnum &field) {
    std::string out;
    // Keeps table order instead of sorting by number: renderCulling gives "ON 1, OFF 0, AUTO 2".
    // An empty table gives an empty string.
    for (int i = 0; i < field.enumCount; i++)
        out += (i ? ", " : "") + std::string(field.enumNames[i].getString()) + " " +
               std::to_string(field.enumValues[i]);
    return out;
}

// Every registered type name makes a node of its class whose field table lists
// the class's fields in order, each entry finding that node's own field (also
// for a second node of the class, which reuses the table). Every node, not only
// the first of its class, gets the listed defaults and enum tables, and each
// field is of the class its type name makes.
TEST(NodeCatalogue, RegistryAndFieldTables) {
    // Guards the catalogue itself: dropping an entry by accident would otherwise just test fewer
    // classes without any failure.
    EXPECT_EQ(sizeof(registrations) / sizeof(registrations[0]), 37u);
    for (const Registration &r : registrations) {
        SCOPED_TRACE(r.typeName);
        std::unique_ptr<QvNode> first(QvNode::createInstanceFromName(QvName(r.typeName)));
        // The second node is made while the first is alive, after the class's table has been
        // filled. It shows that reusing the table still sets up a node's own fields, defaults and
        // enum tables.
        std::unique_ptr<QvNode> second(QvNode::createInstanceFromName(QvName(r.typeName)));
        ASSERT_NE(first, nullptr);
        // Applied to a reference to the base class, typeid reports the class of the actual object,
        // not QvNode.
        const QvNode &firstNode = *first;
        // The spelling of type names is up to the compiler, which may add to the class name, as in
        // "6QvCone" with GCC. Hence the search for a substring instead of a comparison for
        // equality.
        EXPECT_NE(std::string(typeid(firstNode).name()).find(r.className), std::string::npos);
        EXPECT_EQ(first->isBuiltIn, 1);
        // A new node starts with one reference. The unique_ptr deletes the node directly when the
        // loop turn ends, without counting references down.
        EXPECT_EQ(first->refCount, 1);
        EXPECT_EQ(first->getName().getString()[0], '\0');
        QvFieldTable *table = first->getFieldTable();
        ASSERT_NE(table, nullptr);
        // Compares addresses, not contents: both nodes must share one table object. The loop below
        // relies on this when it looks up fields of either node through the same pointer.
        ASSERT_EQ(second->getFieldTable(), table);
        // Has to stop the test on a mismatch, because the table's count is the loop bound for
        // indexing r.fields. A longer table would read past the end of the vector.
        ASSERT_EQ(table->getNumFields(), static_cast<int>(r.fields.size()));
        for (int i = 0; i < table->getNumFields(); i++) {
            const FieldSpec &expected = r.fields[i];
            SCOPED_TRACE(expected.name);
            EXPECT_STREQ(table->getFieldName(i).getString(), expected.name);
            // A field made from the type name alone serves as the reference for the class
            // comparison below, so the catalogue needs only "SFFloat" and not the C++ class behind
            // it.
            std::unique_ptr<QvField> probe(QvField::createInstanceFromName(QvName(expected.type)));
            ASSERT_NE(probe, nullptr);
            const QvField &probed = *probe;
            for (QvNode *node : {first.get(), second.get()}) {
                // The table belongs to the class, so the node has to be passed in to reach its own
                // member. The owner check that follows would catch a field found in the other
                // node.
                const QvField &field = *table->getField(node, i);
                EXPECT_EQ(field.getOwner(), node);
                EXPECT_TRUE(field.isDefault());
                // typeid demands the exact class. A dynamic_cast would also accept a derived
                // class, such as a bit mask field where a plain enum is listed.
                EXPECT_TRUE(typeid(field) == typeid(probed)) << expected.type;
                EXPECT_EQ(fieldText(field), expected.defaultText);
                const QvSFEnum *enumField = dynamic_cast<const QvSFEnum *>(&field);
                // Checks both directions: an enum field missing its catalogue table fails, and so
                // does a listed table on a field that is no enum. The next condition then avoids
                // using either one when it is null.
                EXPECT_EQ(enumField != nullptr, expected.enumTable != nullptr);
                if (enumField && expected.enumTable) {
                    EXPECT_EQ(enumTableText(*enumField), expected.enumTable);
                }
            }
        }
    }
    // Unregistered names must yield null and not some default node. "cube" differs from a
    // registered name only in case, "Node" is no type of its own, and the empty name is covered
    // too.
    for (const char *unregistered : {"cube", "Background", "Fog", "NavigationInfo", "Node", ""})
        EXPECT_EQ(QvNode::createInstanceFromName(QvName(unregistered)), nullptr) << unregistered;
}

// Eight threads construct the first node of every class at once, each
// thread going through the classes from its own start: every class's table
// is filled once, while the other threads wait for it, and each thread's
// nodes find the catalogue's fields and enum tables in it.
bool concurrentFirstNodesFindTheirTables() {
    const int threads = 8;
    const int classes = static_cast<int>(sizeof(registrations) / sizeof(registrations[0]));
    // One row per thread, with the outer vector sized before any thread starts. Each thread then
    // touches only its own row, so the rows need no lock.
    std::vector<std::vector<std::unique_ptr<QvNode>>> made(threads);
    // Counts the threads that have not yet arrived. It must start at the full number; counting up
    // from zero would let early threads run before the rest exist.
    std::atomic<int> waiting{threads};  // all start together
    {
        std::vector<std::thread> running;
        for (int t = 0; t < threads; t++)
            running.emplace_back([&made, &waiting, t] {
                // Done before the thread reports itself ready, so that the allocation does not
                // delay its first node after the common start.
                made[t].resize(classes);
                // Each thread counts itself off and then spins until the last one has arrived.
                // That makes it likely that first constructions really overlap.
                waiting--;
                while (waiting > 0) std::this_thread::yield();
                for (int k = 0; k < classes; k++) {
                    // Starts the threads five classes apart: thread 1 begins at class 5 and thread
                    // 7 at class 35. The modulo wraps round, so thread 7 goes 35, 36, 0, 1 and on
                    // to 34, and every thread still makes all 37 classes.
                    const int c = (k + t * 5) % classes;
                    made[t][c].reset(
                        QvNode::createInstanceFromName(QvName(registrations[c].typeName)));
                }
            });
        // Joining comes before any check: it makes the other threads' writes visible here, and
        // destroying a std::thread that is still joinable would end the process.
        for (std::thread &thread : running) thread.join();
    }
    bool ok = true;
    for (int c = 0; c < classes; c++) {
        const Registration &r = registrations[c];
        // Thread 0's node supplies the table that the other threads' nodes must share. A node that
        // was not made gives null, which turns ok false before the table is used.
        QvFieldTable *table = made[0][c] ? made[0][c]->getFieldTable() : nullptr;
        ok = ok && table && table->getNumFields() == static_cast<int>(r.fields.size());
        // With ok in each loop condition, the first failure ends the checks, so a null node or a
        // table of the wrong length is not used any further.
        for (int t = 0; ok && t < threads; t++) {
            QvNode *node = made[t][c].get();
            ok = node && node->getFieldTable() == table;
            for (int i = 0; ok && i < table->getNumFields(); i++) {
                const QvField *field = table->getField(node, i);
                const QvSFEnum *enumField = dynamic_cast<const QvSFEnum *>(field);
                // The order of the conditions matters: the nullness of field table and catalogue
                // table is compared first, so enumTableText runs only where both exist.
                ok = std::strcmp(table->getFieldName(i).getString(), r.fields[i].name) == 0 &&
                     field->getOwner() == node &&
                     (enumField == nullptr) == (r.fields[i].enumTable == nullptr) &&
                     (!enumField || enumTableText(*enumField) == r.fields[i].enumTable);
            }
        }
    }
    return ok;
}

// In a fresh process (the test program run again for this test alone), where
// no node has been made yet.
TEST(NodeCatalogue, FirstNodesOnSeveralThreadsAtOnce) {
    // The "threadsafe" style starts the test program anew for the child instead of just forking,
    // so tables already filled by earlier tests in this process are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result: 0 for success, 1 for failure. std::_Exit ends the child at
    // once, without running static destructors or exit handlers, so these cannot change the code.
    EXPECT_EXIT(std::_Exit(concurrentFirstNodesFindTheirTables() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

// Copies the bytes because reading a float through an integer pointer is undefined behaviour in
// C++. Comparing bits demands the very same float, where a printed text fits several neighbours.
uint32_t floatBits(float f) {
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(NodeCatalogue, Defaults) {
    QvCone cone;
    // SIDES 1 and BOTTOM 2 together give 3, the value of ALL in the Cone's table. The Cylinder
    // below also has TOP, so its full mask is 1 + 2 + 4 = 7.
    EXPECT_EQ(cone.parts.value, 3);
    EXPECT_EQ(cone.bottomRadius.value, 1.0f);
    EXPECT_EQ(cone.height.value, 2.0f);
    QvCylinder cylinder;
    EXPECT_EQ(cylinder.parts.value, 7);
    QvCube cube;
    EXPECT_EQ(cube.depth.value, 2.0f);

    QvMaterial material;
    const QvMFColor *colours[] = {&material.ambientColor, &material.diffuseColor,
                                  &material.specularColor, &material.emissiveColor};
    // Runs parallel to the array above, so entry 1 belongs to diffuseColor. One number per colour
    // is enough, as the default colours are greys with three equal components.
    const float expected[] = {0.2f, 0.8f, 0.0f, 0.0f};
    for (int i = 0; i < 4; i++) {
        // A default list holds exactly one value. The check stops the test if not, since values[0]
        // is read next.
        ASSERT_EQ(colours[i]->num, 1);
        for (int c = 0; c < 3; c++) EXPECT_EQ(colours[i]->values[0][c], expected[i]);
    }
    ASSERT_EQ(material.shininess.num, 1);
    EXPECT_EQ(material.shininess.values[0], 0.2f);
    ASSERT_EQ(material.transparency.num, 1);
    EXPECT_EQ(material.transparency.values[0], 0.0f);

    QvIndexedFaceSet faceSet;
    QvIndexedLineSet lineSet;
    for (const QvMFLong *list : {&faceSet.materialIndex, &faceSet.normalIndex,
                                 &faceSet.textureCoordIndex, &lineSet.materialIndex}) {
        ASSERT_EQ(list->num, 1);
        EXPECT_EQ(list->values[0], -1);
    }
    // Unlike the other index lists, whose single default is -1, coordIndex starts with a single 0.
    EXPECT_EQ(faceSet.coordIndex.num, 1);
    EXPECT_EQ(faceSet.coordIndex.values[0], 0);

    QvCoordinate3 coordinates;
    EXPECT_EQ(coordinates.point.num, 1);
    QvNormal normal;
    EXPECT_EQ(normal.vector.values[0][2], 1.0f);
    QvPointSet pointSet;
    EXPECT_EQ(pointSet.numPoints.value, -1);
    QvAsciiText text;
    // The default is a list with one empty string, not an empty list. The two could look alike as
    // text, so the count is checked here.
    EXPECT_EQ(text.string.num, 1);
    EXPECT_STREQ(text.string.values[0]->getString(), "");
    EXPECT_EQ(text.justification.value, QvAsciiText::LEFT);

    QvPerspectiveCamera camera;
    QvSpotLight spot;
    // The catalogue's "0.785398" is rounded to six digits, so both angles are compared bit by bit
    // here and must be the identical float.
    EXPECT_EQ(floatBits(camera.heightAngle.value), 0x3F490FDBu);
    EXPECT_EQ(floatBits(spot.cutOffAngle.value), 0x3F490FDBu);
    EXPECT_EQ(camera.position.value[2], 1.0f);
    EXPECT_EQ(camera.orientation.axis[2], 1.0f);
    EXPECT_EQ(spot.direction.value[2], -1.0f);
    QvPointLight light;
    EXPECT_EQ(light.on.value, 1);
    EXPECT_EQ(light.location.value[2], 1.0f);

    QvShapeHints hints;
    EXPECT_EQ(hints.faceType.value, 1);
    EXPECT_EQ(hints.creaseAngle.value, 0.5f);
    QvFontStyle font;
    EXPECT_EQ(font.style.value, 1);
    EXPECT_EQ(font.size.value, 10.0f);
    QvInfo info;
    EXPECT_STREQ(info.string.value.getString(), "<Undefined info>");
    QvZylAssembly assembly;
    EXPECT_EQ(assembly.visibility.value, 1);
    QvTexture2Transform textureTransform;
    EXPECT_EQ(textureTransform.scaleFactor.value[1], 1.0f);
    QvTransform transform;
    EXPECT_EQ(transform.scaleFactor.value[0], 1.0f);
    EXPECT_EQ(transform.scaleOrientation.axis[2], 1.0f);
    QvMatrixTransform matrix;
    // Expects the identity matrix: 1 where row and column are equal, 0 in the other twelve places.
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            EXPECT_EQ(matrix.matrix.value[row][column], row == column ? 1.0f : 0.0f);
}

// Each class translates the names of its own enum tables.
TEST(NodeCatalogue, EnumNamesOfEachClass) {
    // Names in parentheses are combined with a bitwise or: SIDES 1 and BOTTOM 2 give 3, while BOLD
    // 2 and ITALIC 3 also give 3, since 2 is contained in 3. The same word may differ by class:
    // BOTTOM is 2 for a Cone but 4 for a Cylinder.
    struct {
        const char *text;
        const char *field;
        int value;
    } cases[] = {
        {"Cone { parts (SIDES | BOTTOM) }", "parts", 3},
        {"Cone { parts BOTTOM }", "parts", 2},
        {"Cylinder { parts (SIDES | TOP) }", "parts", 3},
        {"Cylinder { parts BOTTOM }", "parts", 4},
        {"FontStyle { style (BOLD | ITALIC) }", "style", 3},
        {"FontStyle { family TYPEWRITER }", "family", 2},
        {"AsciiText { justification RIGHT }", "justification", 2},
        {"MaterialBinding { value PER_VERTEX_INDEXED }", "value", 7},
        {"NormalBinding { value PER_FACE }", "value", 4},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE }", "vertexOrdering", 2},
        {"ShapeHints { shapeType SOLID }", "shapeType", 1},
        {"ShapeHints { faceType UNKNOWN_FACE_TYPE }", "faceType", 0},
        {"Texture2 { wrapT CLAMP }", "wrapT", 1},
        {"Separator { renderCulling ON }", "renderCulling", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ReadOutcome outcome = readVrml(c.text);
        ASSERT_EQ(outcome.result, 1) << outcome.errors;
        // The node belongs to the tree held by outcome, so this pointer is good only until the end
        // of the loop turn.
        QvNode *node = topLevel(outcome, 0);
        QvFieldTable *table = node->getFieldTable();
        // Stays null if no field has the wanted name or the one found is not an enum field; the
        // assertion after the loop stops the test before the value is read.
        const QvSFEnum *field = nullptr;
        for (int i = 0; i < table->getNumFields(); i++)
            if (table->getFieldName(i) == c.field)
                field = dynamic_cast<QvSFEnum *>(table->getField(node, i));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->value, c.value);
    }
    // A Cylinder name the Cone does not know.
    ReadOutcome outcome = readVrml("Cone { parts TOP }");
    // An unknown name fails the whole read instead of leaving parts at its default.
    EXPECT_EQ(outcome.result, 0);
    EXPECT_NE(outcome.errors.find("Unknown QvSFBitMask bit mask value \"TOP\""), std::string::npos);
}

TEST(NodeCatalogue, ShapeHintsKeepTheFieldsNotGiven) {
    ReadOutcome outcome =
        readVrml("ShapeHints { vertexOrdering COUNTERCLOCKWISE shapeType SOLID }");
    ASSERT_EQ(outcome.result, 1);
    QvShapeHints *hints = dynamic_cast<QvShapeHints *>(topLevel(outcome, 0));
    EXPECT_EQ(hints->faceType.value, 1);
    // faceType was not in the text, so it keeps both its value and its default mark. Reading
    // shapeType clears the mark of that field alone.
    EXPECT_TRUE(hints->faceType.isDefault());
    EXPECT_FALSE(hints->shapeType.isDefault());
    EXPECT_EQ(hints->creaseAngle.value, 0.5f);
}

TEST(NodeCatalogue, MaterialListsKeepTheOtherDefaults) {
    ReadOutcome outcome = readVrml("Material { diffuseColor [ 1 0 0, 0 1 0 ] }");
    ASSERT_EQ(outcome.result, 1);
    QvMaterial *material = dynamic_cast<QvMaterial *>(topLevel(outcome, 0));
    // The values read replace the default list and are not appended to it: two colours remain, not
    // three with the default grey in front. The second is 0 1 0, so values[1][1] is its green 1.
    ASSERT_EQ(material->diffuseColor.num, 2);
    EXPECT_EQ(material->diffuseColor.values[1][1], 1.0f);
    EXPECT_EQ(material->ambientColor.num, 1);
    EXPECT_EQ(material->ambientColor.values[0][0], 0.2f);
}

TEST(NodeCatalogue, TextureFileNameOverridesTheInlineImage) {
    // The image counts as default, and so gives way, only if a file name was really given. In the
    // last case the ~ stands in place of a value and leaves filename at its default, so the inline
    // image applies.
    struct {
        const char *text;
        bool fileNameGiven;
        bool imageDefault;
    } cases[] = {
        {"Texture2 { filename \"wood.jpg\" image 1 1 1 0xFF }", true, true},
        {"Texture2 { image 1 1 1 0xFF }", false, false},
        {"Texture2 { filename ~ image 1 1 1 0xFF }", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ReadOutcome outcome = readVrml(c.text);
        ASSERT_EQ(outcome.result, 1) << outcome.errors;
        QvTexture2 *texture = dynamic_cast<QvTexture2 *>(topLevel(outcome, 0));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(!texture->filename.isDefault(), c.fileNameGiven);
        EXPECT_EQ(texture->image.isDefault() != 0, c.imageDefault);
        // The pixels stay stored either way.
        ASSERT_NE(texture->image.pixels, nullptr);
        // "1 1 1 0xFF" describes an image one pixel wide and one high with one component, so its
        // data is the single byte 0xFF.
        EXPECT_EQ(texture->image.pixels[0], 0xFF);
    }
}

TEST(NodeCatalogue, InfoAndAssembly) {
    ReadOutcome outcome = readVrml("Info { string \"made by hand\" }\n"
                                   "ZylAssembly { type \"part\" visibility 0 }\n");
    ASSERT_EQ(outcome.result, 1) << outcome.errors;
    EXPECT_STREQ(dynamic_cast<QvInfo *>(topLevel(outcome, 0))->string.value.getString(),
                 "made by hand");
    // Top-level nodes keep the order of the text, so the assembly after the Info has index 1.
    QvZylAssembly *assembly = dynamic_cast<QvZylAssembly *>(topLevel(outcome, 1));
    EXPECT_STREQ(assembly->type.value.getString(), "part");
    EXPECT_EQ(assembly->visibility.value, 0);
    // Not given in the text, so it must still hold the catalogue's default 0 after the fields
    // around it were read.
    EXPECT_EQ(assembly->colorInheritence.value, 0);
}

}  // namespace
