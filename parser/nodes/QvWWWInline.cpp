#include "QvWWWInline.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvWWWInline)

QvWWWInline::QvWWWInline() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "name", name);
    registerField(classFieldTable, first, "bboxSize", bboxSize);
    registerField(classFieldTable, first, "bboxCenter", bboxCenter);

    bboxSize.value[0] = 0.0f;
    bboxSize.value[1] = 0.0f;
    bboxSize.value[2] = 0.0f;
    bboxCenter.value[0] = 0.0f;
    bboxCenter.value[1] = 0.0f;
    bboxCenter.value[2] = 0.0f;
}

QvWWWInline::~QvWWWInline() {}
