// Stand-in for the host platform's wire rep: a rep made only of wire
// elements (edges, lines, points) grouped by kind (see ZylRepElements).
#ifndef ZYL_MONO_WIRE_REP_H
#define ZYL_MONO_WIRE_REP_H

#include "ZylRep.h"
#include "ZylRepElements.h"

class ZylMonoWireRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(ZylMonoWireRep)
public:
    ZylMonoWireRep() = default;
    static ZylMonoWireRep *CreateRep() { return new ZylMonoWireRep(); }

    // Takes over the reference; see ZylRepElements::Add.
    int AddElement(int kind, ZylGraphicPrimitive *element) { return _elements.Add(kind, element); }
    int GetElementCount(int kind) const { return _elements.Count(kind); }
    ZylGraphicPrimitive *GetElement(int kind, int index) const {
        return _elements.Get(kind, index);
    }

protected:
    ~ZylMonoWireRep() override = default;

private:
    ZylRepElements _elements;
};

#endif
