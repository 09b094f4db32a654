#include "QvPointSet.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvPointSet)

QvPointSet::QvPointSet() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "startIndex", startIndex);
    registerField(classFieldTable, first, "numPoints", numPoints);

    startIndex.value = 0;
    numPoints.value = -1;
}

QvPointSet::~QvPointSet() {}
