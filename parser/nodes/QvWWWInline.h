#ifndef QV_WWW_INLINE_H
#define QV_WWW_INLINE_H

#include "QvGroup.h"
#include "QvSFString.h"
#include "QvSFVec3f.h"

class QvWWWInline : public QvGroup {
    QV_NODE_CLASS_MEMBERS(QvWWWInline)

    QvSFString name;
    QvSFVec3f bboxSize;
    QvSFVec3f bboxCenter;
};

#endif
