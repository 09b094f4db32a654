/*
 * Registers the node's point list under the name "point" and sets its first pair to (0, 0).
 */
#include "QvTextureCoordinate2.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvTextureCoordinate2)

QvTextureCoordinate2::QvTextureCoordinate2() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("point", point);

    point.values[0][0] = 0.0f;
    point.values[0][1] = 0.0f;
}

QvTextureCoordinate2::~QvTextureCoordinate2() {}
