#include "QvRepBudget.h"

#include "Zyl3DBagRep.h"
#include "ZylSurfacicRep.h"
#include "ZylVisMapping.h"

namespace {

// A rep object with its attribute set, bounding sphere and its place in its
// bag; a face object with its attribute set; a shared buffer's object. Taken
// a little above what the classes hold, so that the estimate does not fall
// short of the allocator's own rounding.
const long long kRepBytes = 384;
const long long kFaceBytes = 296;
const long long kBufferBytes = 112;

long long FaceBytes(const Zyl3DFaceGP &face) {
    // Isolated triangles take 3 indices each; a fan or strip one index per
    // triangle beyond its first two corners, and its length.
    const long long isolated = face.GetTriangleCount();
    const long long runs = static_cast<long long>(face.GetFanCount()) + face.GetStripCount();
    const long long inRuns = face.CountTriangles() - isolated;
    const long long ints = 3 * isolated + (inRuns > 0 ? inRuns : 0) + 3 * runs;
    const long long floats =
        static_cast<long long>(face.GetVertexFloatCount()) + face.GetNormalFloatCount();
    const long long own = face.GetSharedVertexBuffer() ? 0 : 4 * floats;
    return kFaceBytes + 4 * ints + own;
}

}  // namespace

long long QvRepBudget::EstimatedBytes(const ZylRep &rep) {
    long long bytes = kRepBytes;
    if (!rep.IsAKindOf("ZylSurfacicRep")) return bytes;
    const auto &surface = static_cast<const ZylSurfacicRep &>(rep);
    for (int i = 0; i < surface.GetFaceCount(); ++i) {
        const Zyl3DFaceGP *face = surface.GetFace(i);
        bytes += face ? FaceBytes(*face) : kFaceBytes;
    }
    if (const ZylVertexBuffer *buffer = surface.GetVertexBuffer())
        bytes += kBufferBytes + 12LL * (static_cast<long long>(buffer->GetVertexCount()) +
                                        buffer->GetNormalCount());
    bytes += kFaceBytes * (static_cast<long long>(surface.GetEdgeCount()));
    return bytes;
}

std::string QvRepBudget::Reason() const {
    if (_count > _limit) return "scene too large: more than " + std::to_string(_limit) + " reps";
    if (_bytes > _byteLimit)
        return "scene too large: more than " + std::to_string(_byteLimit) + " bytes of reps";
    return std::string();
}

void QvRepBudget::AddBytes(long long bytes) {
    _bytes = bytes > LLONG_MAX - _bytes ? LLONG_MAX : _bytes + bytes;
}

Zyl3DBagRep *QvRepBudget::Counted(Zyl3DBagRep *bag) {
    if (bag) {
        ++_count;
        AddBytes(kRepBytes);
    }
    Name(bag);
    return bag;
}

void QvRepBudget::Name(const ZylRep *rep) {
    if (!rep || !names) return;
    // A rep made where no name is pending may stand where a freed named one
    // stood: it must not inherit that name.
    if (!_pendingName.empty())
        (*names)[rep] = _pendingName;
    else if (!names->empty())
        names->erase(rep);
}

Zyl3DBagRep *QvRepBudget::PushBag(ZylVisMapping &mapping) { return Counted(mapping.PushBag()); }

Zyl3DBagRep *QvRepBudget::PushLoDBag(ZylVisMapping &mapping) {
    return Counted(mapping.PushLoDBag());
}

void QvRepBudget::AddChild(ZylVisMapping &mapping, ZylRep *rep) {
    if (!rep) return;
    if (rep->GetRefCount() == 1 && mapping.GetCurrentBag()) {
        ++_count;
        AddBytes(EstimatedBytes(*rep));
    }
    Name(rep);
    mapping.AddChildToCurrentBag(rep);
}
