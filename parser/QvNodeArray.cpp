#include "QvNodeArray.h"

#include "QvNode.h"

QvNodeArray::~QvNodeArray() {
    // Each element holds one reference, also when a node appears twice.
    for (int i = 0; i < getLength(); i++)
        if (QvNode *node = (*this)[i]) node->removeReference();
}
