#include "ZylVrmlMakerFlatGPs.h"

#include <cstddef>
#include <memory>
#include <new>

#include "Zyl2DGeometricTextGP.h"
#include "Zyl2DLineGP.h"
#include "ZylFont.h"
#include "ZylVrmlOptions.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker2DLineGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker2DGeometricTextGP)

namespace {

// Writes `count` x, y pairs as one open polyline at z = 0; skipped when the
// points cannot be allocated.
void WriteFlatPolyline(const float *xy, int count, ZylVrmlOptions *writer) {
    const std::size_t n = static_cast<std::size_t>(count);
    std::unique_ptr<float[]> points(new (std::nothrow) float[3 * n]);
    if (!points) return;
    for (std::size_t i = 0; i < n; ++i) {
        points[3 * i] = xy[2 * i];
        points[3 * i + 1] = xy[2 * i + 1];
        points[3 * i + 2] = 0.0f;
    }
    writer->Make3DPolyLineGP(points.get(), count);
}

}  // namespace

int ZylVrmlMaker2DLineGP::Make(ZylVrmlOptions *writer) {
    Zyl2DLineGP *gp = dynamic_cast<Zyl2DLineGP *>(GetImpl());
    if (!writer || !gp) return 0;
    // A filled area is a surface, not a line; closed outlines are written open.
    if (gp->GetKind() == Zyl2DLineGP::FilledArea || !gp->GetPoints() || gp->GetPointCount() <= 0)
        return 1;
    WriteFlatPolyline(gp->GetPoints(), gp->GetPointCount(), writer);
    return 1;
}

int ZylVrmlMaker2DGeometricTextGP::Make(ZylVrmlOptions *writer) {
    Zyl2DGeometricTextGP *gp = dynamic_cast<Zyl2DGeometricTextGP *>(GetImpl());
    if (!writer || !gp) return 0;
    ZylUnicodeString text;
    ZylFont *font = nullptr;
    ZylTextAttributes attributes;
    Zyl2DBox box;
    gp->GetTextData(&text, &font, &attributes, &box);
    if (!font) return 1;
    ZylOutlineSet outlines;
    font->GetOutlines(ZylFont::OutlineMode, 0.0f, text, attributes, box, outlines);
    // Every polyline's points follow the previous one's; stop at the first one
    // that would run past the pairs given.
    std::size_t used = 0;
    for (int count : outlines.pointCounts) {
        if (count < 0 || outlines.xy.size() - used < 2 * static_cast<std::size_t>(count)) break;
        if (count > 0) WriteFlatPolyline(outlines.xy.data() + used, count, writer);
        used += 2 * static_cast<std::size_t>(count);
    }
    return 1;
}
