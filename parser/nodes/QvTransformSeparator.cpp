#include "QvTransformSeparator.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvTransformSeparator)

QvTransformSeparator::QvTransformSeparator() {
    beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
}

QvTransformSeparator::~QvTransformSeparator() {}
