/*
 * Declares a node with two list fields and two single-value fields; justification holds a number
 * from the Justification enum.
 */
#ifndef QV_ASCII_TEXT_H
#define QV_ASCII_TEXT_H

#include "QvMFFloat.h"
#include "QvMFString.h"
#include "QvNodeClass.h"
#include "QvSFEnum.h"
#include "QvSFFloat.h"

class QvAsciiText : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvAsciiText)

    enum Justification { LEFT = 0, CENTER = 1, RIGHT = 2 };

    QvMFString string;
    QvSFFloat spacing;
    QvSFEnum justification;
    QvMFFloat width;
};

#endif
