#include "QvTranslation.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvTranslation)

QvTranslation::QvTranslation() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "translation", translation);

    translation.value[0] = 0.0f;
    translation.value[1] = 0.0f;
    translation.value[2] = 0.0f;
}

QvTranslation::~QvTranslation() {}
