/*
 * Registers four fields and defaults the two numeric ones, colorInheritence to 0 and visibility to
 * 1; the strings get no value here.
 */
#include "QvZylAssembly.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvZylAssembly)

QvZylAssembly::QvZylAssembly() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("type", type);
    fields.add("definition", definition);
    fields.add("colorInheritence", colorInheritence);
    fields.add("visibility", visibility);

    colorInheritence.value = 0;
    visibility.value = 1;
}

QvZylAssembly::~QvZylAssembly() {}
