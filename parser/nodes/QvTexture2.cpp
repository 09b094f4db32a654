#include "QvTexture2.h"

#include "QvFieldRegistration.h"
#include "QvInput.h"

QV_NODE_CLASS_DATA(QvTexture2)

QvTexture2::QvTexture2() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("filename", filename);
    fields.add("image", image);
    fields.add("wrapS", wrapS);
    fields.add("wrapT", wrapT);

    wrapS.value = REPEAT;
    wrapT.value = REPEAT;

    fields.addEnumValue("Wrap", "REPEAT", 0);
    fields.addEnumValue("Wrap", "CLAMP", 1);
    fields.attachEnumTable("Wrap", wrapS);
    fields.attachEnumTable("Wrap", wrapT);
}

QvTexture2::~QvTexture2() {}

// A file name given in the body takes precedence over an inline image: the
// image is then marked as holding its default, although its pixels stay.
int QvTexture2::readInstance(QvInput *in) {
    if (in) lineNumber = in->getLineNumber();
    int ok = QvNode::readInstance(in);
    if (ok && !filename.isDefault()) image.flags |= QvField::DEFAULT_FLAG;
    return ok;
}
