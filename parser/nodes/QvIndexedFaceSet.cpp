#include "QvIndexedFaceSet.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvIndexedFaceSet)

QvIndexedFaceSet::QvIndexedFaceSet() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "coordIndex", coordIndex);
    registerField(classFieldTable, first, "materialIndex", materialIndex);
    registerField(classFieldTable, first, "normalIndex", normalIndex);
    registerField(classFieldTable, first, "textureCoordIndex", textureCoordIndex);

    coordIndex.values[0] = 0;
    materialIndex.values[0] = -1;
    normalIndex.values[0] = -1;
    textureCoordIndex.values[0] = -1;
}

QvIndexedFaceSet::~QvIndexedFaceSet() {}
