#ifndef QV_TEXTURE2_H
#define QV_TEXTURE2_H

#include "QvNodeClass.h"
#include "QvSFEnum.h"
#include "QvSFImage.h"
#include "QvSFString.h"

// A texture given by file name or inline image. A file name given in the body
// marks the inline image as holding its default.
class QvTexture2 : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvTexture2)

    enum Wrap { REPEAT = 0, CLAMP = 1 };

    QvSFString filename;
    QvSFImage image;
    QvSFEnum wrapS;
    QvSFEnum wrapT;

    // Also remembers the line where the node's body begins, for the import's
    // messages about its picture.
    int readInstance(QvInput *in) override;
    int lineNumber = 0;  // 0 for a node not read from a file
};

#endif
