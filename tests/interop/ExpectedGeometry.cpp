#include "ExpectedGeometry.h"

#include <cmath>

#include "Zyl2DGeometricTextGP.h"
#include "Zyl2DLineGP.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DBoundingGP.h"
#include "Zyl3DCurveRep.h"
#include "Zyl3DCustomRep.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DEdgeGP.h"
#include "Zyl3DLineRep.h"
#include "Zyl4x4Matrix.h"
#include "ZylFont.h"
#include "ZylMonoWireRep.h"
#include "ZylSurfacicRep.h"

namespace {

template <class T>
T *As(ZylBaseUnknown *object) {
    return object && object->GetMetaObject()->IsAKindOf(T::MetaObject()) ? static_cast<T *>(object)
                                                                         : nullptr;
}

struct Counter {
    bool saveEdges;
    ExpectedGeometry result;

    void Primitive(ZylGraphicPrimitive *gp, const Zyl4x4Matrix &toWorld, float radius) {
        if (!gp) return;
        if (As<Zyl3DInternalSmoothEdgeGP>(gp)) return;
        if (Zyl3DEdgeGP *edge = As<Zyl3DEdgeGP>(gp)) {
            if (edge->GetOffsetCount() > 1) result.segments += edge->GetOffsetCount() - 1;
        } else if (Zyl3DLineGP *line = As<Zyl3DLineGP>(gp)) {
            const int n = line->GetPointCount();
            if (line->GetStorageState() == 2 || n <= 0) return;
            const int type = line->GetLineType();
            result.segments += type == 0 ? n / 2 : type == 1 ? n - 1 : type == 2 ? n : 0;
        } else if (Zyl3DPolylineGP *polyline = As<Zyl3DPolylineGP>(gp)) {
            if (polyline->GetPointCount() > 1) result.segments += polyline->GetPointCount() - 1;
        } else if (Zyl3DMarkerGP *marker = As<Zyl3DMarkerGP>(gp)) {
            result.points += marker->GetPointCount();
        } else if (Zyl3DBoundingGP *face = As<Zyl3DBoundingGP>(gp)) {
            result.triangles += face->CountTriangles();
        } else if (Zyl3DCylinderGP *cylinder = As<Zyl3DCylinderGP>(gp)) {
            float axis[3], second[3], third[3], height, centre[3];
            cylinder->Get(axis, second, third, height, centre);
            toWorld.multiply(centre);
            ZylMathPointf origin(0, 0, 0), tip(axis);
            toWorld.multiply(origin);
            toWorld.multiply(tip);
            ZylMathVectorf direction = tip - origin;
            direction.Normalize();
            CoinCylinder placed{{centre[0], centre[1], centre[2]},
                                {direction.x, direction.y, direction.z},
                                radius,
                                height};
            result.cylinders.push_back(placed);
        } else if (Zyl2DLineGP *flat = As<Zyl2DLineGP>(gp)) {
            if (flat->GetKind() != Zyl2DLineGP::FilledArea && flat->GetPointCount() > 1)
                result.segments += flat->GetPointCount() - 1;
        } else if (Zyl2DGeometricTextGP *text = As<Zyl2DGeometricTextGP>(gp)) {
            ZylUnicodeString content;
            ZylFont *font = nullptr;
            ZylTextAttributes attributes;
            Zyl2DBox box;
            text->GetTextData(&content, &font, &attributes, &box);
            if (!font) return;
            ZylOutlineSet outlines;
            font->GetOutlines(ZylFont::OutlineMode, 0, content, attributes, box, outlines);
            for (int count : outlines.pointCounts)
                if (count > 1) result.segments += count - 1;
        }
    }

    void Rep(ZylRep *rep, const Zyl4x4Matrix &toWorld) {
        if (!rep) return;
        if (Zyl3DLodRep *lod = As<Zyl3DLodRep>(rep)) {
            if (lod->GetLevelCount() > 0) Rep(lod->GetLevel(0), toWorld);
            return;
        }
        if (rep->GetGraphicAttributeSet().IsNoShow()) return;
        if (Zyl3DBagRep *bag = As<Zyl3DBagRep>(rep)) {
            if (ZylLumRep *lum = As<ZylLumRep>(rep)) lum->PrepareForWalk();
            const Zyl4x4Matrix inner = bag->GetMatrix() ? *bag->GetMatrix() * toWorld : toWorld;
            for (int i = 0; i < bag->GetChildCount() && bag->GetChild(i); ++i)
                Rep(bag->GetChild(i), inner);
        } else if (ZylSurfacicRep *surface = As<ZylSurfacicRep>(rep)) {
            for (int i = 0; i < surface->GetFaceCount(); ++i)
                Primitive(surface->GetFace(i), toWorld, 0);
            if (!saveEdges) return;
            for (int i = 0; i < surface->GetEdgeCount(); ++i)
                Primitive(surface->GetEdge(i), toWorld, 0);
            for (int kind : {0, 1, 2, 8})
                for (int i = 0; i < surface->GetElementCount(kind); ++i)
                    Primitive(surface->GetElement(kind, i), toWorld, 0);
        } else if (Zyl3DCustomRep *custom = As<Zyl3DCustomRep>(rep)) {
            for (int i = 0; i < custom->GetGPCount(); ++i) Primitive(custom->GetGP(i), toWorld, 0);
        } else if (ZylMonoWireRep *wire = As<ZylMonoWireRep>(rep)) {
            if (!saveEdges) return;
            for (int kind : {0, 8})
                for (int i = 0; i < wire->GetElementCount(kind); ++i)
                    Primitive(wire->GetElement(kind, i), toWorld, 0);
        } else if (Zyl3DCylinderRep *cylinder = As<Zyl3DCylinderRep>(rep)) {
            const int radii = cylinder->GetRadiusCount();
            Primitive(cylinder->GetGP(0), toWorld, radii > 0 ? cylinder->GetRadius(radii - 1) : 0);
        } else if (Zyl3DGPListRep *list = As<Zyl3DGPListRep>(rep)) {
            Primitive(list->GetGP(0), toWorld, 0);
        } else if (Zyl3DLineRep *line = As<Zyl3DLineRep>(rep)) {
            Primitive(line->GetGP(), toWorld, 0);
        } else if (Zyl3DPointRep *point = As<Zyl3DPointRep>(rep)) {
            Primitive(point->GetGP(), toWorld, 0);
        }
    }
};

}  // namespace

ExpectedGeometry CountExported(const std::vector<ZylRep *> &reps, bool saveEdges) {
    const float s = 0.001f;
    const Zyl4x4Matrix unit(ZylMathVectorf(s, 0, 0), ZylMathVectorf(0, s, 0),
                            ZylMathVectorf(0, 0, s), ZylMathVectorf(0, 0, 0));
    Counter counter{saveEdges, {}};
    for (ZylRep *rep : reps) counter.Rep(rep, unit);
    return counter.result;
}
