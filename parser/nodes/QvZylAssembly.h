#ifndef QV_ZYL_ASSEMBLY_H
#define QV_ZYL_ASSEMBLY_H

#include "QvNodeClass.h"
#include "QvSFLong.h"
#include "QvSFString.h"

// A node type of this system, not of VRML 1.0: read and kept, converted to
// nothing.
class QvZylAssembly : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvZylAssembly)

    QvSFString type;
    QvSFString definition;
    QvSFLong colorInheritence;
    QvSFLong visibility;
};

#endif
