// Elements of a surfacic or wire rep grouped by kind: extra GPs that are not
// faces or sharp edges. Kinds used by this platform:
//   0  free edges (edges bounded by one face or none)
//   1  boundary curves
//   2  isolated points (markers)
//   8  construction lines and polylines
// Any kind from 0 to MaxKind may be used; each kind keeps its own order.
#ifndef ZYL_REP_ELEMENTS_H
#define ZYL_REP_ELEMENTS_H

#include "ZylGraphicPrimitive.h"
#include "ZylObjectList.h"

enum ZylElementKind {
    ZylElementFreeEdge = 0,
    ZylElementBoundary = 1,
    ZylElementPoint = 2,
    ZylElementLine = 8
};

class ZylRepElements {
public:
    static constexpr int MaxKind = 15;

    // Takes over the reference. A kind outside 0..MaxKind is refused: the GP
    // is released and 0 returned.
    int Add(int kind, ZylGraphicPrimitive *element) {
        if (kind < 0 || kind > MaxKind) {
            if (element) element->Release();
            return 0;
        }
        _lists[kind].Add(element);
        return 1;
    }
    int Count(int kind) const { return (kind < 0 || kind > MaxKind) ? 0 : _lists[kind].Count(); }
    ZylGraphicPrimitive *Get(int kind, int index) const {
        return (kind < 0 || kind > MaxKind) ? nullptr : _lists[kind].Get(index);
    }

private:
    ZylObjectList<ZylGraphicPrimitive> _lists[MaxKind + 1];
};

#endif
