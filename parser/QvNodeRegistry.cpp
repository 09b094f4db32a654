// The registry of node type names: createInstanceFromName.

#include "QvAsciiText.h"
#include "QvCameras.h"
#include "QvCone.h"
#include "QvCoordinate3.h"
#include "QvCube.h"
#include "QvCylinder.h"
#include "QvFontStyle.h"
#include "QvGroup.h"
#include "QvIndexedFaceSet.h"
#include "QvIndexedLineSet.h"
#include "QvInfo.h"
#include "QvLOD.h"
#include "QvLights.h"
#include "QvMaterial.h"
#include "QvMaterialBinding.h"
#include "QvMatrixTransform.h"
#include "QvName.h"
#include "QvNode.h"
#include "QvNormal.h"
#include "QvNormalBinding.h"
#include "QvPointSet.h"
#include "QvRotation.h"
#include "QvScale.h"
#include "QvSeparator.h"
#include "QvShapeHints.h"
#include "QvSphere.h"
#include "QvSwitch.h"
#include "QvTexture2.h"
#include "QvTexture2Transform.h"
#include "QvTextureCoordinate2.h"
#include "QvTransform.h"
#include "QvTransformSeparator.h"
#include "QvTranslation.h"
#include "QvWWWAnchor.h"
#include "QvWWWInline.h"
#include "QvZylAssembly.h"

namespace {

// One row of the registry. A plain function pointer suffices for creation, as the type name alone
// selects the class and no arguments are passed on.
struct NodeType {
    const char *typeName;
    QvNode *(*create)();
};

// Gives every node class the same signature, with the conversion to QvNode * done here, so that
// one table can hold them all. QvNode's constructor sets the reference count to 1: that reference
// belongs to the caller, who gives it up with removeReference rather than delete.
template <class Node>
QvNode *createNode() {
    return new Node;
}

// Tried in this order; the names are compared as interned names, so each
// test is one pointer comparison.
const NodeType nodeTypes[] = {
    {"AsciiText", createNode<QvAsciiText>},
    {"Cone", createNode<QvCone>},
    {"Coordinate3", createNode<QvCoordinate3>},
    {"Cube", createNode<QvCube>},
    {"Cylinder", createNode<QvCylinder>},
    {"DirectionalLight", createNode<QvDirectionalLight>},
    {"FontStyle", createNode<QvFontStyle>},
    {"Group", createNode<QvGroup>},
    {"IndexedFaceSet", createNode<QvIndexedFaceSet>},
    {"IndexedLineSet", createNode<QvIndexedLineSet>},
    {"Info", createNode<QvInfo>},
    {"LOD", createNode<QvLOD>},
    {"Material", createNode<QvMaterial>},
    {"MaterialBinding", createNode<QvMaterialBinding>},
    {"MatrixTransform", createNode<QvMatrixTransform>},
    {"Normal", createNode<QvNormal>},
    {"NormalBinding", createNode<QvNormalBinding>},
    {"OrthographicCamera", createNode<QvOrthographicCamera>},
    {"PerspectiveCamera", createNode<QvPerspectiveCamera>},
    {"PointLight", createNode<QvPointLight>},
    {"PointSet", createNode<QvPointSet>},
    {"Rotation", createNode<QvRotation>},
    {"Scale", createNode<QvScale>},
    {"Separator", createNode<QvSeparator>},
    {"ShapeHints", createNode<QvShapeHints>},
    {"Sphere", createNode<QvSphere>},
    {"SpotLight", createNode<QvSpotLight>},
    {"Switch", createNode<QvSwitch>},
    {"Texture2", createNode<QvTexture2>},
    {"Texture2Transform", createNode<QvTexture2Transform>},
    {"TextureCoordinate2", createNode<QvTextureCoordinate2>},
    {"Transform", createNode<QvTransform>},
    {"TransformSeparator", createNode<QvTransformSeparator>},
    {"Translation", createNode<QvTranslation>},
    {"WWWAnchor", createNode<QvWWWAnchor>},
    {"WWWInline", createNode<QvWWWInline>},
    {"ZylAssembly", createNode<QvZylAssembly>},
};
// Follows the table, so a new row needs no other change here: the interned names and the search
// both take their length from this count.
const int nodeTypeCount = sizeof(nodeTypes) / sizeof(nodeTypes[0]);

// The index of the type in nodeTypes, or -1.
int nodeTypeIndex(const QvName &typeName) {
    // Filled by the first call; if several threads arrive together, one interns the names while
    // the others wait. The array is never deleted, so it stays usable while static objects are
    // destroyed at exit. names[i] belongs to nodeTypes[i], which lets an index found in one be
    // used in the other.
    static const QvName *names = [] {
        QvName *interned = new QvName[nodeTypeCount];
        for (int i = 0; i < nodeTypeCount; i++) interned[i] = QvName(nodeTypes[i].typeName);
        return interned;
    }();
    // "Cube" is found at index 3 after four comparisons, while an unknown name is compared with
    // every row. Case counts: "cube" is interned as a different name and gives -1.
    for (int i = 0; i < nodeTypeCount; i++)
        if (names[i] == typeName) return i;
    return -1;
}

}  // namespace

// A null result is not yet an error and posts nothing: createInstance then looks for a "fields"
// declaration and makes a QvUnknownNode if there is one.
QvNode *QvNode::createInstanceFromName(const QvName &typeName) {
    const int index = nodeTypeIndex(typeName);
    return index < 0 ? nullptr : nodeTypes[index].create();
}

// Answers without creating a node, so readNodeOrSkip can choose between reading and skipping
// first. It shares the search with createInstanceFromName, so the two cannot disagree about which
// names are known.
bool QvNode::isNodeTypeName(const QvName &typeName) { return nodeTypeIndex(typeName) >= 0; }
