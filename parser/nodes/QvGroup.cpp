#include "QvGroup.h"

#include "QvChildArray.h"
#include "QvFieldRegistration.h"
#include "QvFieldTable.h"
#include "QvInput.h"
#include "QvName.h"

QV_NODE_CLASS_DATA(QvGroup)

QvGroup::QvGroup() {
    children = new QvChildArray;
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
}

QvGroup::~QvGroup() {
    delete children;  // releases one reference of every child
    children = nullptr;
}

int QvGroup::getNumChildren() const { return children->count(); }

QvNode *QvGroup::getChild(int index) const { return (*children)[index]; }

QvChildArray *QvGroup::getChildren() const { return children; }

int QvGroup::readInstance(QvInput *in) {
    QvFieldTable *table = getFieldTable();
    // Only a node of an unknown type may declare its fields; in a registered
    // group the word "fields" is the type name of a child.
    if (!isBuiltIn && in) {
        static const QvName keywordFields("fields");
        QvName word;
        in->read(word, 1);
        if (word == keywordFields) {
            if (!table) return 0;
            if (!table->readFieldTypes(in, this)) {
                QvPostReadError(in, "Bad field specifications for node");
                return 0;
            }
        } else if (!!word) {
            in->putBack(word.getString());
        }
    }
    if (!table) return 0;
    if (!table->read(in, this, 0)) return 0;
    return readChildren(in);
}

int QvGroup::readChildren(QvInput *in) {
    for (;;) {
        QvNode *child = nullptr;
        if (!QvNode::read(in, child)) {
            if (child) child->removeReference();
            return 0;
        }
        if (!child) return 1;  // the closing brace (or NULL) ends the children
        children->append(child);
    }
}
