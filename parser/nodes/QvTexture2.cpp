#include "QvTexture2.h"

#include "QvFieldTable.h"
#include "QvInput.h"

QV_NODE_CLASS_DATA(QvTexture2)

QvTexture2::QvTexture2() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "filename", filename);
    registerField(classFieldTable, first, "image", image);
    registerField(classFieldTable, first, "wrapS", wrapS);
    registerField(classFieldTable, first, "wrapT", wrapT);

    wrapS.value = REPEAT;
    wrapT.value = REPEAT;

    if (first) {
        classFieldTable->addEnumValue("Wrap", "REPEAT", 0);
        classFieldTable->addEnumValue("Wrap", "CLAMP", 1);
    }
    attachEnumTable(classFieldTable, "Wrap", wrapS);
    attachEnumTable(classFieldTable, "Wrap", wrapT);
}

QvTexture2::~QvTexture2() {}

// A file name given in the body takes precedence over an inline image: the
// image is then marked as holding its default, although its pixels stay.
int QvTexture2::readInstance(QvInput *in) {
    int ok = QvNode::readInstance(in);
    if (ok && !filename.isDefault()) image.flags |= QvField::DEFAULT_FLAG;
    return ok;
}
