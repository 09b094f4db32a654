// Stand-in for the host platform's mapping operator: how a material's
// texture is laid on a rep that gives no texture coordinates of its own.
// The stand-in knows only the default mapping, which has no settings: along
// the rep's bounding box, S on its longest side and T on the next one
// (VRML 1.0's rule for shapes without texture coordinates).
#ifndef ZYL_MAPPING_OPERATOR_H
#define ZYL_MAPPING_OPERATOR_H

#include "ZylBaseUnknown.h"

class ZylMappingOperator : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylMappingOperator)
public:
    ZylMappingOperator() = default;
    ZylMappingOperator(const ZylMappingOperator &) = delete;
    ZylMappingOperator &operator=(const ZylMappingOperator &) = delete;

protected:
    ~ZylMappingOperator() override = default;
};

#endif
