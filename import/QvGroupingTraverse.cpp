// Grouping nodes: each opens a bag for its children (through the facet
// mapping service) and converts them in order. The children of an unknown
// node are never visited.
//
// A Group or Switch leaves the transformations made inside it in force after
// it, as it does the attributes (every VRML 1.0 reader places the nodes after
// it so); a Separator, WWWAnchor, TransformSeparator or LOD does not.
//
// A node met again (DEF/USE) reuses the bag its last conversion kept when
// that bag draws exactly what converting the node here would: the attributes
// on top of the stacks and the facet object type are those of that
// conversion, and the conversion left no attribute, matrix or object type
// change behind (those would have to happen again). The reuse bag carries
// the matrix that moves the kept bag from where it was made to the current
// placement. Otherwise the node is converted anew.
//
// A WWWInline's file is converted here too (QvInlineTraverse.cpp): its root
// group is isolated like a Separator and its bag serves every use that
// finds the same attributes in force.

#include "QvAttributeConversion.h"
#include "QvGroup.h"
#include "QvGroupConversion.h"
#include "QvLOD.h"
#include "QvMFFloat.h"
#include "QvSeparator.h"
#include "QvSwitch.h"
#include "QvTransformSeparator.h"
#include "QvTraversalState.h"
#include "QvUnknownNode.h"
#include "QvWWWAnchor.h"
#include "Zyl3DBagRep.h"
#include "ZylVisMapping.h"

namespace {

// The stacks whose top a shape may read. The "Transformation" stack records
// placement, which the service's current matrix carries; it is left out.
bool IsAttributeStack(int stack) { return stack != QvStackTransformation; }

bool SameTops(QvNode *const a[QvStackCount], QvNode *const b[QvStackCount]) {
    for (int stack = 0; stack < QvStackCount; ++stack)
        if (IsAttributeStack(stack) && a[stack] != b[stack]) return false;
    return true;
}

// Adds the kept bag at the current placement when that is exact; false when
// the node must be converted (again).
bool ReuseKeptBag(QvNode &node, QvTraversalState *state, ZylVisMapping &mapping) {
    if (!node.importedRep) return false;
    const QvConversionRecord *record = state->findConversion(&node);
    if (!record || record->bag != node.importedRep || !record->withoutAfterEffect) return false;
    QvNode *tops[QvStackCount];
    state->getTopNodes(tops);
    if (!SameTops(tops, record->tops) || record->objectType != currentObjectType) return false;

    const Zyl4x4Matrix *current = mapping.GetCurrentMatrix();
    Zyl4x4Matrix move;
    const bool moved = current && *current != record->matrix;
    if (moved) {
        Zyl4x4Matrix inverse;
        if (!record->matrix.GetInverse(inverse)) return false;
        move = inverse * *current;
    }
    Zyl3DBagRep *bag = state->budget.PushBag(mapping);
    if (bag && moved) bag->SetMatrix(move);
    node.importedRep->AddRef();
    state->budget.AddChild(mapping, node.importedRep);
    mapping.PopBag();
    return true;
}

// The bags of a conversion: an outer bag when the node is shared (or always,
// for a WWWAnchor), then the node's own bag, which is kept for later uses.
// The record of what the conversion found is taken when it opens and
// completed when it closes.
class ConversionBags {
public:
    ConversionBags(QvNode &node, QvTraversalState *state, ZylVisMapping &mapping,
                   bool levelOfDetail, bool alwaysOuter)
        : _node(node), _state(state), _mapping(mapping), _outer(alwaysOuter || node.refCount > 1) {
        state->getTopNodes(_record.tops);
        _record.objectType = currentObjectType;
        if (const Zyl4x4Matrix *matrix = mapping.GetCurrentMatrix()) _record.matrix = *matrix;
        if (_outer) state->budget.PushBag(mapping);
        _record.bag =
            levelOfDetail ? state->budget.PushLoDBag(mapping) : state->budget.PushBag(mapping);
    }

    // Pops the bags, keeps the node's own bag and records whether the
    // children left anything behind. With `carryMatrix` the transformations
    // made inside stay in force after the node, as for the attributes.
    void Close(bool carryMatrix = false) {
        const Zyl4x4Matrix *inside = _mapping.GetCurrentMatrix();
        const Zyl4x4Matrix after = inside ? *inside : Zyl4x4Matrix();
        _mapping.PopBag();
        if (_outer) _mapping.PopBag();
        if (carryMatrix && inside)
            if (Zyl4x4Matrix *enclosing = _mapping.GetCurrentMatrix()) *enclosing = after;
        QvNode *tops[QvStackCount];
        _state->getTopNodes(tops);
        const Zyl4x4Matrix *matrix = _mapping.GetCurrentMatrix();
        _record.withoutAfterEffect = SameTops(tops, _record.tops) &&
                                     currentObjectType == _record.objectType &&
                                     (!matrix || *matrix == _record.matrix);
        _node.importedRep = _record.bag;
        if (_record.bag)
            _state->keepConversion(&_node, _record);
        else
            _state->forgetConversion(&_node);
    }

private:
    QvNode &_node;
    QvTraversalState *_state;
    ZylVisMapping &_mapping;
    bool _outer;
    QvConversionRecord _record;
};

// Converts one child of a group: a child in one place of a tree held by the
// import alone is held alone too.
void TraverseChild(QvNode &child, QvTraversalState *state) {
    const bool parentSoleOwner = state->soleOwner;
    state->soleOwner = parentSoleOwner && child.refCount == 1;
    child.traverse(state);
    state->soleOwner = parentSoleOwner;
}

// Converts children first to last; stops when the import has made too many reps.
void ConvertChildren(const QvGroup &group, QvTraversalState *state, int first = 0, int last = -2) {
    const int count = group.getNumChildren();
    if (last == -2) last = count - 1;
    for (int i = first; i <= last && i < count; ++i) {
        if (state->budget.Exceeded()) return;
        if (QvNode *child = group.getChild(i)) {
            state->budget.NameNext(child->getName().getString());
            TraverseChild(*child, state);
        }
    }
}

}  // namespace

void QvConvertGroup(QvGroup &group, QvTraversalState *state, bool isolating, bool alwaysOuter) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping || !state) return;
    if (ReuseKeptBag(group, state, *mapping)) return;
    if (group.getNumChildren() == 0) return;
    ConversionBags bags(group, state, *mapping, false, alwaysOuter);
    if (isolating) state->push();
    ConvertChildren(group, state);
    if (isolating) state->pop();
    bags.Close(!isolating);
}

void QvGroup::traverse(QvTraversalState *state) { QvConvertGroup(*this, state, false, false); }

void QvSeparator::traverse(QvTraversalState *state) { QvConvertGroup(*this, state, true, false); }

void QvWWWAnchor::traverse(QvTraversalState *state) { QvConvertGroup(*this, state, true, true); }

void QvTransformSeparator::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping || !state) return;
    if (ReuseKeptBag(*this, state, *mapping)) return;
    if (getNumChildren() == 0) return;
    ConversionBags bags(*this, state, *mapping, false, false);
    QvStateElement *own = new QvStateElement(this, QvKindTransformSeparator);
    state->addElement(QvStackTransformation, own);
    ConvertChildren(*this, state);
    // Unwind the transformations added inside; the node's own element stays.
    while (state->getTopElement(QvStackTransformation) &&
           state->getTopElement(QvStackTransformation) != own)
        state->popElement(QvStackTransformation);
    bags.Close();
}

void QvSwitch::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping || !state) return;
    if (ReuseKeptBag(*this, state, *mapping)) return;
    const int count = getNumChildren();
    const int which = whichChild.value;
    if (which == -1 || count == 0) return;
    ConversionBags bags(*this, state, *mapping, false, false);
    if (which == -3)
        ConvertChildren(*this, state);
    else if (which >= 0 && which < count)
        ConvertChildren(*this, state, which, which);
    bags.Close(true);
}

void QvLOD::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping || !state) return;
    if (ReuseKeptBag(*this, state, *mapping)) return;
    ConversionBags bags(*this, state, *mapping, true, false);
    const int ranges = range.num > 0 && range.values ? range.num : 0;
    const int count = getNumChildren();
    for (int i = 0; i < count; ++i) {
        if (state->budget.Exceeded()) break;
        float sag = 0.0f;
        if (i < ranges)
            sag = range.values[i] / 5000.0f;
        else if (ranges >= 1)
            sag = range.values[ranges - 1] / 2500.0f;
        mapping->SetLoDSag(sag);
        if (QvNode *child = getChild(i)) {
            state->budget.NameNext(child->getName().getString());
            TraverseChild(*child, state);
        }
    }
    bags.Close();
}

// The children of an unknown node are not converted; the node is counted
// as left out by its type name.
void QvUnknownNode::traverse(QvTraversalState *state) {
    if (state && className) state->leaveOut(className);
}
