#include "QvShapeHints.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvShapeHints)

QvShapeHints::QvShapeHints() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "vertexOrdering", vertexOrdering);
    registerField(classFieldTable, first, "shapeType", shapeType);
    registerField(classFieldTable, first, "faceType", faceType);
    registerField(classFieldTable, first, "creaseAngle", creaseAngle);

    vertexOrdering.value = UNKNOWN_ORDERING;
    shapeType.value = UNKNOWN_SHAPE_TYPE;
    faceType.value = CONVEX;
    creaseAngle.value = 0.5f;

    if (first) {
        classFieldTable->addEnumValue("VertexOrdering", "UNKNOWN_ORDERING", 0);
        classFieldTable->addEnumValue("VertexOrdering", "CLOCKWISE", 1);
        classFieldTable->addEnumValue("VertexOrdering", "COUNTERCLOCKWISE", 2);
        classFieldTable->addEnumValue("ShapeType", "UNKNOWN_SHAPE_TYPE", 0);
        classFieldTable->addEnumValue("ShapeType", "SOLID", 1);
        classFieldTable->addEnumValue("FaceType", "UNKNOWN_FACE_TYPE", 0);
        classFieldTable->addEnumValue("FaceType", "CONVEX", 1);
    }
    attachEnumTable(classFieldTable, "VertexOrdering", vertexOrdering);
    attachEnumTable(classFieldTable, "ShapeType", shapeType);
    attachEnumTable(classFieldTable, "FaceType", faceType);
}

QvShapeHints::~QvShapeHints() {}
