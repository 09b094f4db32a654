/*
 * Writes wire primitives, each Make casting its object, reading the geometry and passing it to the
 * writer. No separator or colour is written here; the enclosing rep's maker does that beforehand.
 * Lines and polylines keep their point count in a packed word, which the helpers below take apart.
 */
#include "ZylVrmlMakerWireGPs.h"

#include <cstdint>

#include "Zyl3DCylinderGP.h"
#include "Zyl3DEdgeGP.h"
#include "Zyl3DLineGP.h"
#include "Zyl3DMarkerGP.h"
#include "ZylVrmlOptions.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DEdgeGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DInternalSmoothEdgeGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DLineGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DPolylineGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DMarkerGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DCylinderGP)

namespace {

// Fields of the packed count word of line and polyline GPs.
int PointCountOf(uint32_t packed) { return static_cast<int>(packed & 0x3FFFFFFu); }
// Bits 27 and 28, giving 0 to 3; bit 26 belongs to no field read here. For example 0x48000005
// holds 5 points, line type 1 and storage state 1.
int LineTypeOf(uint32_t packed) { return static_cast<int>((packed >> 27) & 3u); }
// The top two bits. The shift is unsigned, so zeros come in from the left and no mask is needed.
uint32_t StorageStateOf(uint32_t packed) { return packed >> 30; }
const uint32_t kPointsReleased = 2;

}  // namespace

int ZylVrmlMaker3DEdgeGP::Make(ZylVrmlOptions *writer) {
    Zyl3DEdgeGP *gp = dynamic_cast<Zyl3DEdgeGP *>(GetImpl());
    if (!writer || !gp) return 0;
    const float *vertices = nullptr;
    const int *offsets = nullptr;
    int count = 0;
    gp->GetReadOnly(nullptr, nullptr, &vertices, &offsets, &count);
    writer->Make3DEdgeGP(vertices, offsets, count);
    return 1;
}

// Returns 1 without using the writer, so the edge counts as handled.
int ZylVrmlMaker3DInternalSmoothEdgeGP::Make(ZylVrmlOptions *) {
    (void)GetImpl();
    return 1;
}

int ZylVrmlMaker3DLineGP::Make(ZylVrmlOptions *writer) {
    Zyl3DLineGP *gp = dynamic_cast<Zyl3DLineGP *>(GetImpl());
    if (!writer || !gp) return 0;
    const uint32_t packed = gp->GetPackedCount();
    // In this state the point array is not read and the count bits are ignored: the writer gets a
    // null array with a count of 0.
    if (StorageStateOf(packed) == kPointsReleased)
        writer->Make3DLineGP(nullptr, 0, 0);
    else
        writer->Make3DLineGP(gp->GetPoints(), PointCountOf(packed), LineTypeOf(packed));
    return 1;
}

int ZylVrmlMaker3DPolylineGP::Make(ZylVrmlOptions *writer) {
    Zyl3DPolylineGP *gp = dynamic_cast<Zyl3DPolylineGP *>(GetImpl());
    if (!writer || !gp) return 0;
    writer->Make3DPolyLineGP(gp->GetPoints(), PointCountOf(gp->GetPackedCount()));
    return 1;
}

int ZylVrmlMaker3DMarkerGP::Make(ZylVrmlOptions *writer) {
    Zyl3DMarkerGP *gp = dynamic_cast<Zyl3DMarkerGP *>(GetImpl());
    if (!writer || !gp) return 0;
    // Only the value 1 selects the point array; any other value writes the single point with a
    // count of 1.
    if (gp->GetSeveralPoints() == 1)
        writer->Make3DMarkerGP(gp->GetPoints(), gp->GetPointCount());
    else
        writer->Make3DMarkerGP(gp->GetPoint(), 1);
    return 1;
}

int ZylVrmlMaker3DCylinderGP::Make(ZylVrmlOptions *writer) {
    Zyl3DCylinderGP *gp = dynamic_cast<Zyl3DCylinderGP *>(GetImpl());
    if (!writer || !gp) return 0;
    float axis[3], second[3], third[3], centre[3];
    float height = 0.0f;
    gp->Get(axis, second, third, height, centre);
    // The radius belongs to the enclosing cylinder rep, which hands it over
    // through the writer just before dispatching its cylinder.
    writer->Make3DCylinderGP(axis, second, third, height, writer->GetCylinderRay(), centre);
    return 1;
}
