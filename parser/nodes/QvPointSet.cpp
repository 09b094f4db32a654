/*
 * Registers the start index and count of a point set.
 */
#include "QvPointSet.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvPointSet)

QvPointSet::QvPointSet() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("startIndex", startIndex);
    fields.add("numPoints", numPoints);

    startIndex.value = 0;
    // Not a usable count, so -1 needs handling before any loop over points.
    numPoints.value = -1;
}

QvPointSet::~QvPointSet() {}
