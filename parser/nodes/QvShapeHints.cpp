/*
 * Registers three enum hints and a crease angle, sets their defaults, then names the enum values
 * and connects each field to its own table. By default the ordering and shape type are unknown,
 * but faces count as convex.
 */
#include "QvShapeHints.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvShapeHints)

QvShapeHints::QvShapeHints() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("vertexOrdering", vertexOrdering);
    fields.add("shapeType", shapeType);
    fields.add("faceType", faceType);
    fields.add("creaseAngle", creaseAngle);

    vertexOrdering.value = UNKNOWN_ORDERING;
    shapeType.value = UNKNOWN_SHAPE_TYPE;
    faceType.value = CONVEX;
    // In radians, about 28.6 degrees.
    creaseAngle.value = 0.5f;

    // A value added to one of the header's enums also needs a line here to have a name in files.
    fields.addEnumValue("VertexOrdering", "UNKNOWN_ORDERING", 0);
    fields.addEnumValue("VertexOrdering", "CLOCKWISE", 1);
    fields.addEnumValue("VertexOrdering", "COUNTERCLOCKWISE", 2);
    fields.addEnumValue("ShapeType", "UNKNOWN_SHAPE_TYPE", 0);
    fields.addEnumValue("ShapeType", "SOLID", 1);
    fields.addEnumValue("FaceType", "UNKNOWN_FACE_TYPE", 0);
    fields.addEnumValue("FaceType", "CONVEX", 1);
    fields.attachEnumTable("VertexOrdering", vertexOrdering);
    fields.attachEnumTable("ShapeType", shapeType);
    fields.attachEnumTable("FaceType", faceType);
}

QvShapeHints::~QvShapeHints() {}
