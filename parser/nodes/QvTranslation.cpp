/*
 * Registers the node's one field under the name "translation" and starts it at zero, which moves
 * nothing.
 */
#include "QvTranslation.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvTranslation)

QvTranslation::QvTranslation() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("translation", translation);

    translation.value[0] = 0.0f;
    translation.value[1] = 0.0f;
    translation.value[2] = 0.0f;
}

QvTranslation::~QvTranslation() {}
