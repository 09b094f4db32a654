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
    delete[] className;
    size_t length = strlen(name);
    className = new char[length + 1];
    memcpy(className, name, length + 1);
}
