// The import's record of the attribute nodes met so far: thirteen stacks of
// elements, one per kind of attribute, and the depth of the separators that
// isolate attributes. A separator raises the depth before its children and
// lowers it after them, which removes every element they added.
//
// The state also keeps, for each grouping node converted in this import, what
// its conversion found (QvConversionRecord), so that a later use of the node
// can tell whether the bag it made may serve again.
#ifndef QV_TRAVERSAL_STATE_H
#define QV_TRAVERSAL_STATE_H

#include "QvRepBudget.h"
#include "Zyl4x4Matrix.h"

#include <string>
#include <unordered_map>

class QvFileAccess;
class QvImportFindings;
class QvInlineResolver;
class QvTextureLibrary;
class QvMessageCollector;
class QvNode;
class QvShapeQueue;
class Zyl3DBagRep;
class ZylVisMapping;

// Stack indices, in the order of QvTraversalState::stackNames.
enum QvStateStack {
    QvStackCamera = 0,
    QvStackCoordinate3 = 1,
    QvStackFontStyle = 2,
    QvStackLight = 3,
    QvStackMaterialBinding = 4,
    QvStackMaterial = 5,
    QvStackNormalBinding = 6,
    QvStackNormal = 7,
    QvStackShapeHints = 8,
    QvStackTexture2 = 9,
    QvStackTexture2Transformation = 10,
    QvStackTextureCoordinate2 = 11,
    QvStackTransformation = 12,
    QvStackCount = 13
};

// Codes of QvStateElement::kind (0 for every other node type).
enum QvStateElementKind {
    QvKindDirectionalLight = 3,
    QvKindPointLight = 4,
    QvKindSpotLight = 5,
    QvKindTransformSeparator = 6,
    QvKindMatrixTransform = 7,
    QvKindRotation = 8,
    QvKindScale = 9,
    QvKindTransform = 10,
    QvKindTranslation = 11
};

// One entry on a stack. Created by the node traversals, destroyed by the state.
class QvStateElement {
public:
    explicit QvStateElement(QvNode *node) : QvStateElement(node, 0) {}
    QvStateElement(QvNode *node, int kind) : depth(-1), next(nullptr), node(node), kind(kind) {}
    virtual ~QvStateElement();
    QvStateElement(const QvStateElement &) = delete;
    QvStateElement &operator=(const QvStateElement &) = delete;

    int depth;             // the state's depth when the element was added; -1 until then
    QvStateElement *next;  // the element below on the same stack (owned by the stack)
    QvNode *node;          // the node whose traverse added the element (not owned)
    int kind;
};

// What a grouping node's conversion found and left: the bag it kept, the
// node on top of each stack and the facet object type when it began, the
// service's current matrix then, and whether it left the stacks (placement
// aside), the matrix and the object type as it found them.
struct QvConversionRecord {
    Zyl3DBagRep *bag = nullptr;
    QvNode *tops[QvStackCount] = {};
    int objectType = 0;
    Zyl4x4Matrix matrix;
    bool withoutAfterEffect = false;
};

class QvTraversalState {
public:
    static const char *const stackNames[QvStackCount];

    QvTraversalState();
    ~QvTraversalState();
    QvTraversalState(const QvTraversalState &) = delete;
    QvTraversalState &operator=(const QvTraversalState &) = delete;

    // The element takes the current depth and goes on top of the stack; the
    // state owns it from then on (it is destroyed at once for a stack index
    // outside 0..12).
    void addElement(int stack, QvStateElement *element);
    // Null when the stack is empty (or the index is outside 0..12).
    QvStateElement *getTopElement(int stack) const;
    // The node of the top element, or null.
    QvNode *getTopNode(int stack) const;

    void push() { ++depth; }
    // Lowers the depth and removes every element added above the new depth.
    void pop();
    // Removes the top element of one stack, if any.
    void popElement(int stack);

    // The node on top of every stack.
    void getTopNodes(QvNode *tops[QvStackCount]) const;

    // The record of the node's last conversion in this import, or null.
    QvConversionRecord *findConversion(const QvNode *node);
    void keepConversion(const QvNode *node, const QvConversionRecord &record);
    void forgetConversion(const QvNode *node) { conversions.erase(node); }

    // Counts a node of that type in the findings as one that draws nothing.
    void leaveOut(const char *typeName);

    int depth;
    QvStateElement *stacks[QvStackCount];
    // The files of the WWWInline nodes, when the import follows them; null
    // when every WWWInline converts to nothing (not owned).
    QvInlineResolver *inlines = nullptr;
    // The folder of the file being imported (empty when unknown): relative
    // texture names that cannot be read as written are looked up there.
    std::string importFolder;

    // The import's facet mapping service; the node traversals do nothing
    // without one (not owned).
    ZylVisMapping *mapping = nullptr;
    // The reps made so far against the import's rep limit; every bag opened
    // and every rep added goes through it.
    QvRepBudget budget;
    // Where small face sets are ended beside the traversal; null: each is
    // ended where it is made (not owned).
    QvShapeQueue *shapes = nullptr;
    // Where texture files are read; null: textures come from inline pixels only.
    const QvFileAccess *files = nullptr;
    // The import's textures, each decoded once (not owned); null: no shape
    // is textured.
    QvTextureLibrary *textures = nullptr;
    // Face sets lay their textures by their own texture coordinates
    // (TextureCoordinate2); otherwise by the default mapping.
    bool textureCoordinates = false;
    // What the import records for its result (textures, the first camera);
    // null when nothing is recorded.
    QvImportFindings *findings = nullptr;
    // The import's message collection, which names the file being read; may be null.
    QvMessageCollector *messages = nullptr;
    // Scene units per file unit (the root bag's scale).
    float unitScale = 1.0f;
    // Whether the node being converted is reached by this one path of a tree
    // that the import alone holds: it is converted once, and may give up the
    // parsed lists that only its conversion reads once it has used them.
    bool soleOwner = false;

private:
    std::unordered_map<const QvNode *, QvConversionRecord> conversions;
};

#endif
