#include "ZylVrmlMakerSurfacicRep.h"

#include <vector>

#include "Zyl3DFaceGP.h"
#include "ZylColorMap.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlRepSteps.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMakerSurfacicRep)

namespace {

// Both shape-type bits of the first face mark a closed solid.
const char *ShapeTypeOf(const ZylSurfacicRep &rep) {
    const uint32_t solid = ZylGraphicAttributeSet::ShapeTypeMask;
    if (rep.GetFaceCount() > 0 && (rep.GetFaceAttributeSet(0).GetFlags() & solid) == solid)
        return "SOLID";
    return "UNKNOWN_SHAPE_TYPE";
}

bool IsPlanar(const Zyl3DFaceGP *face) {
    const ZylMetaClass *meta = face->GetMetaObject();
    return meta && meta->IsAKindOf(Zyl3DPlanarFaceGP::MetaObject());
}

// The order in which the faces are written. On a shared vertex block the
// non-planar faces come first: each planar face writes its own one-vector
// "Normal", which replaces the rep-wide normals for every later face of the
// separator. With their own vertices the faces keep their order. Missing
// faces write nothing and so take no attribute entry: they go after all the
// others (also after the planar ones), so that every face that is written
// gets its own colour.
std::vector<int> FaceOrder(const ZylSurfacicRep &rep, bool shared) {
    std::vector<int> order, planar, missing;
    const int count = rep.GetFaceCount();
    order.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Zyl3DFaceGP *face = rep.GetFace(i);
        if (!face)
            missing.push_back(i);
        else if (shared && IsPlanar(face))
            planar.push_back(i);
        else
            order.push_back(i);
    }
    order.insert(order.end(), planar.begin(), planar.end());
    order.insert(order.end(), missing.begin(), missing.end());
    return order;
}

void WriteBody(ZylSurfacicRep &rep, ZylVrmlOptions *writer) {
    writer->OpenSeparator();  // the rep's separator
    const int faceCount = rep.GetFaceCount();
    // One attribute entry per face, consumed by the face makers in writing order.
    std::vector<ZylGraphicAttributeSet> faceAttributes(static_cast<std::size_t>(faceCount));
    writer->OpenSeparator();  // the faces' separator
    writer->SetSurfacicRepAttrinbute(faceAttributes.data(), faceCount);

    ZylVertexBuffer *buffer = rep.GetVertexBuffer();
    if (faceCount > 0) {
        const bool shared = buffer != nullptr;
        if (shared) {
            writer->SetEditMode(0);
            writer->InitGLForRep(buffer->GetVertices(), 3 * buffer->GetVertexCount(),
                                 buffer->GetNormals(), 3 * buffer->GetNormalCount());
        } else {
            writer->SetEditMode(1);
        }
        const std::vector<int> order = FaceOrder(rep, shared);
        for (std::size_t k = 0; k < order.size(); ++k)
            faceAttributes[k] = rep.GetFaceAttributeSet(order[k]);
        for (int index : order) ZylVrmlDispatch(rep.GetFace(index), writer);
    }
    writer->CloseLevel();  // the faces' separator

    if (writer->EdgeToSave()) {
        writer->SetColor(ZylColorMap::EdgeColorIndex, 0, nullptr, 0);
        writer->OpenSeparator();
        for (int i = 0; i < rep.GetEdgeCount(); ++i) ZylVrmlDispatch(rep.GetEdge(i), writer);
        for (int kind : {ZylElementFreeEdge, ZylElementBoundary, ZylElementPoint, ZylElementLine})
            for (int i = 0; i < rep.GetElementCount(kind); ++i)
                ZylVrmlDispatch(rep.GetElement(kind, i), writer);
        writer->CloseLevel();
    }
    writer->CloseLevel();  // the rep's separator
    // Unbind before the array goes.
    writer->UnSetSurfacicRepAttrinbute();
}

}  // namespace

int ZylVrmlMakerSurfacicRep::Make(ZylVrmlOptions *writer) {
    ZylSurfacicRep *rep = dynamic_cast<ZylSurfacicRep *>(GetImpl());
    if (!writer || !rep) return 0;
    if (ZylVrmlRepIsHidden(*rep)) return 1;
    writer->SetShapeType(ZylUnicodeString(ShapeTypeOf(*rep)));
    ZylVrmlColorInheritance inheritance(writer, *rep);
    if (writer->IsDitoDefined(rep)) WriteBody(*rep, writer);
    return 1;
}
