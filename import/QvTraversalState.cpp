/*
 * Keeps attribute nodes on linked stacks, newest on top, each element stamped with the separator
 * depth at which it was added. A separator calls push, traverses its children and then calls pop,
 * which deletes what lies deeper than the restored depth. The stacks own their elements but not
 * the nodes these name, so a node must stay alive while its element can still be read. Conversion
 * records lie apart in a map keyed by node address, which push and pop leave alone.
 */
#include "QvTraversalState.h"

#include "QvImportFindings.h"

const char *const QvTraversalState::stackNames[QvStackCount] = {"Camera",
                                                                "Coordinate3",
                                                                "FontStyle",
                                                                "Light",
                                                                "MaterialBinding",
                                                                "Material",
                                                                "NormalBinding",
                                                                "Normal",
                                                                "ShapeHints",
                                                                "Texture2",
                                                                "Texture2Transformation",
                                                                "TextureCoordinate2",
                                                                "Transformation"};

QvStateElement::~QvStateElement() {
    node = nullptr;
    next = nullptr;
}

namespace {

bool IsStackIndex(int stack) { return stack >= 0 && stack < QvStackCount; }

}  // namespace

QvTraversalState::QvTraversalState() : depth(0) {
    for (QvStateElement *&top : stacks) top = nullptr;
}

QvTraversalState::~QvTraversalState() {
    // Empties the stacks whatever the depth, so elements left by a traversal that an exception cut
    // short are freed too.
    for (int stack = 0; stack < QvStackCount; ++stack)
        while (stacks[stack]) popElement(stack);
    depth = 0;
}

void QvTraversalState::addElement(int stack, QvStateElement *element) {
    if (!element) return;
    if (!IsStackIndex(stack)) {
        delete element;
        return;
    }
    element->depth = depth;
    element->next = stacks[stack];
    stacks[stack] = element;
}

QvStateElement *QvTraversalState::getTopElement(int stack) const {
    return IsStackIndex(stack) ? stacks[stack] : nullptr;
}

QvNode *QvTraversalState::getTopNode(int stack) const {
    const QvStateElement *top = getTopElement(stack);
    return top ? top->node : nullptr;
}

void QvTraversalState::pop() {
    --depth;
    // Depths do not increase from the top of a stack downwards, so removal can stop at the first
    // element that stays. With depths 2, 1, 0 and a pop from 2 to 1, one element goes.
    for (int stack = 0; stack < QvStackCount; ++stack)
        while (stacks[stack] && stacks[stack]->depth > depth) popElement(stack);
}

void QvTraversalState::popElement(int stack) {
    if (!IsStackIndex(stack) || !stacks[stack]) return;
    QvStateElement *top = stacks[stack];
    stacks[stack] = top->next;
    delete top;
}

void QvTraversalState::getTopNodes(QvNode *tops[QvStackCount]) const {
    for (int stack = 0; stack < QvStackCount; ++stack) tops[stack] = getTopNode(stack);
}

// The pointer leads into the map: later insertions leave it valid, forgetConversion for the same
// node does not.
QvConversionRecord *QvTraversalState::findConversion(const QvNode *node) {
    auto found = conversions.find(node);
    return found == conversions.end() ? nullptr : &found->second;
}

void QvTraversalState::keepConversion(const QvNode *node, const QvConversionRecord &record) {
    conversions[node] = record;
}

void QvTraversalState::leaveOut(const char *typeName) {
    if (findings) findings->LeaveOut(typeName);
}
