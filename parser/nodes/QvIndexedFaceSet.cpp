/*
 * Registers the four index lists of a face set and sets the first entry of each.
 */
#include "QvIndexedFaceSet.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvIndexedFaceSet)

QvIndexedFaceSet::QvIndexedFaceSet() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("coordIndex", coordIndex);
    fields.add("materialIndex", materialIndex);
    fields.add("normalIndex", normalIndex);
    fields.add("textureCoordIndex", textureCoordIndex);

    coordIndex.values[0] = 0;
    // Unlike the 0 in coordIndex, -1 cannot be an array index, so these lists start without a
    // usable entry.
    materialIndex.values[0] = -1;
    normalIndex.values[0] = -1;
    textureCoordIndex.values[0] = -1;
}

QvIndexedFaceSet::~QvIndexedFaceSet() {}
