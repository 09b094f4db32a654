// Stand-in for the host platform's graphic primitive (GP) base class: the
// geometry reps are drawn from. GPs are reference counted; the rep that holds
// a GP owns one reference to it.
#ifndef ZYL_GRAPHIC_PRIMITIVE_H
#define ZYL_GRAPHIC_PRIMITIVE_H

#include "ZylBaseUnknown.h"

class ZylGraphicPrimitive : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylGraphicPrimitive)
public:
    ZylGraphicPrimitive() = default;
    ZylGraphicPrimitive(const ZylGraphicPrimitive &) = delete;
    ZylGraphicPrimitive &operator=(const ZylGraphicPrimitive &) = delete;

protected:
    ~ZylGraphicPrimitive() override = default;
};

#endif
