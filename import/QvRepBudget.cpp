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

long long QvRepBudget::FacetRepBytesBound(long long polygons, long long triangles) {
    // Per face at most 6 indices and 18 floats of its own per triangle
    // (FaceBytes); the shared buffer 12 bytes per vertex and per normal.
    const long long perTriangle = 4 * 6 + 4 * 18 + 12 * 6;
    const long long fixed = kRepBytes + kBufferBytes;
    if (polygons < 0 || triangles < 0 || polygons > (LLONG_MAX - fixed) / 2 / kFaceBytes ||
        triangles > (LLONG_MAX - fixed) / 2 / perTriangle)
        return LLONG_MAX;
    return fixed + kFaceBytes * polygons + perTriangle * triangles;
}

bool QvRepBudget::Exceeded() {
    if (_count > _limit) return true;
    // The pending reps can only matter when their bounds reach a limit.
    const bool reps = _pendingReps > _limit - _count;
    const bool bytes = _bytes <= _byteLimit && _pendingBytes > _byteLimit - _bytes;
    if ((reps || bytes) && settlePending) settlePending();
    return _count > _limit || _bytes > _byteLimit;
}

std::string QvRepBudget::Reserve(long long bytesBound, bool certain) {
    if (certain)
        ++_count;
    else
        ++_pendingReps;
    _pendingBytes = bytesBound > LLONG_MAX - _pendingBytes ? LLONG_MAX : _pendingBytes + bytesBound;
    return _pendingName;
}

void QvRepBudget::Settle(const ZylRep *rep, long long bytesBound, bool certain,
                         const std::string &name) {
    _pendingBytes = _pendingBytes > bytesBound ? _pendingBytes - bytesBound : 0;
    if (!certain) --_pendingReps;
    if (!rep) return;
    if (!certain) ++_count;
    AddBytes(EstimatedBytes(*rep));
    Name(rep, name);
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

void QvRepBudget::Name(const ZylRep *rep) { Name(rep, _pendingName); }

void QvRepBudget::Name(const ZylRep *rep, const std::string &name) {
    if (!rep || !names) return;
    // A rep made where no name is pending may stand where a freed named one
    // stood: it must not inherit that name.
    if (!name.empty())
        (*names)[rep] = name;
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
