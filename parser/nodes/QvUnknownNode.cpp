#include "QvUnknownNode.h"

#include <cstring>

#include "QvField.h"
#include "QvFieldTable.h"

QvUnknownNode::QvUnknownNode() : className(nullptr), fieldTable(new QvFieldTable) { isBuiltIn = 0; }

QvUnknownNode::~QvUnknownNode() {
    // The declared fields were created for this node and belong to it.
    for (int i = 0; i < fieldTable->getNumFields(); i++) delete fieldTable->getField(this, i);
    delete fieldTable;
    fieldTable = nullptr;
    delete[] className;
    className = nullptr;
}

void QvUnknownNode::setClassName(const char *name) {
    // The copy is made before the old text goes: name may be that text.
    char *copy = nullptr;
    if (name) {
        size_t length = strlen(name);
        copy = new char[length + 1];
        memcpy(copy, name, length + 1);
    }
    delete[] className;
    className = copy;
}
