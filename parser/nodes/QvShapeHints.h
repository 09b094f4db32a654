/*
 * Declares a node that describes faces and shapes through three enums and an angle.
 */
#ifndef QV_SHAPE_HINTS_H
#define QV_SHAPE_HINTS_H

#include "QvNodeClass.h"
#include "QvSFEnum.h"
#include "QvSFFloat.h"

class QvShapeHints : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvShapeHints)

    enum VertexOrdering { UNKNOWN_ORDERING = 0, CLOCKWISE = 1, COUNTERCLOCKWISE = 2 };
    enum ShapeType { UNKNOWN_SHAPE_TYPE = 0, SOLID = 1 };
    /* As in the two enums above, 0 is the unknown choice. */
    enum FaceType { UNKNOWN_FACE_TYPE = 0, CONVEX = 1 };

    QvSFEnum vertexOrdering;
    QvSFEnum shapeType;
    QvSFEnum faceType;
    QvSFFloat creaseAngle;
};

#endif
