#ifndef QV_WWW_INLINE_H
#define QV_WWW_INLINE_H

#include "QvGroup.h"
#include "QvSFString.h"
#include "QvSFVec3f.h"

class QvWWWInline : public QvGroup {
    QV_NODE_CLASS_MEMBERS(QvWWWInline)

    // Remembers the line where the node's body begins, for the import's
    // messages about the file it names.
    int readInstance(QvInput *in) override;

    QvSFString name;
    QvSFVec3f bboxSize;
    QvSFVec3f bboxCenter;
    int lineNumber = 0;  // 0 for a node not read from a file
};

#endif
