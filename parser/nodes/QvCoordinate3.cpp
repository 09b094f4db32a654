/*
 * Registers the point list and puts its first point at the origin.
 */
#include "QvCoordinate3.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvCoordinate3)

QvCoordinate3::QvCoordinate3() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("point", point);

    // Writes into element 0, which must already exist.
    point.values[0][0] = 0.0f;
    point.values[0][1] = 0.0f;
    point.values[0][2] = 0.0f;
}

QvCoordinate3::~QvCoordinate3() {}
