/*
 * Registers the node's name and bounding box, with the box zeroed.
 */
#include "QvWWWInline.h"

#include "QvFieldRegistration.h"
#include "QvInput.h"

QV_NODE_CLASS_DATA(QvWWWInline)

QvWWWInline::QvWWWInline() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("name", name);
    fields.add("bboxSize", bboxSize);
    fields.add("bboxCenter", bboxCenter);

    bboxSize.value[0] = 0.0f;
    bboxSize.value[1] = 0.0f;
    bboxSize.value[2] = 0.0f;
    bboxCenter.value[0] = 0.0f;
    bboxCenter.value[1] = 0.0f;
    bboxCenter.value[2] = 0.0f;
}

QvWWWInline::~QvWWWInline() {}

int QvWWWInline::readInstance(QvInput *in) {
    // Taken before the group is read, as reading moves the input's line on; a null input leaves
    // the number as it was.
    if (in) lineNumber = in->getLineNumber();
    return QvGroup::readInstance(in);
}
