/*
 * Builds a tube's tessellation around a polyline and hands its connectivity out as one copy per
 * reader. CreateAlong generates rings, strips and caps and passes them to the constructor, which
 * stores them through SetFaceData. GetReadOnly takes vertices, normals and counts from the base
 * class but serves the index arrays from a new Copy kept in _copies. Clear finds that copy again
 * by the address of one of its arrays, so a reader must hand back the same pointers it was given.
 */
#include "Zyl3DCurvedPipeGP.h"

#include <cmath>

ZYL_IMPLEMENT_CLASS(Zyl3DCurvedPipeGP, Zyl3DBoundingGP)

Zyl3DCurvedPipeGP::Zyl3DCurvedPipeGP(const float *vertices, int vertexFloatCount,
                                     const float *normals, int normalFloatCount,
                                     const int *triangles, int triangleCount, const int *strips,
                                     int stripCount, const int *stripLengths, const int *fans,
                                     int fanCount, const int *fanLengths) {
    // Normals given with a float count of 0 mean one normal for the whole surface, so three floats
    // are still read from the pointer.
    SetFaceData(nullptr, vertices, vertexFloatCount, normals, normalFloatCount,
                normals && normalFloatCount == 0, triangles, triangleCount, strips, stripCount,
                stripLengths, fans, fanCount, fanLengths, nullptr, 0, 0, nullptr, nullptr);
}

Zyl3DCurvedPipeGP *Zyl3DCurvedPipeGP::CreateAlong(const float *points, int pointCount, float radius,
                                                  int sides) {
    // Written as !(radius > 0) so that a NaN radius is refused along with 0 and negative ones.
    if (!points || pointCount < 2 || sides < 3 || !(radius > 0.0f)) return nullptr;
    std::vector<float> vertices, normals;
    std::vector<int> strips, stripLengths, fans, fanLengths;
    // One ring per point, in the plane across the direction of the adjacent segment.
    for (int p = 0; p < pointCount; ++p) {
        // The last point has no segment after it and reuses the one before: with 4 points, p = 2
        // and p = 3 both take the segment from point 2 to point 3.
        const int a = p == pointCount - 1 ? p - 1 : p;
        ZylMathVectorf axis = ZylMathPointf(points + 3 * (a + 1)) - ZylMathPointf(points + 3 * a);
        // Two equal neighbouring points give no direction to lay a ring across, so the whole tube
        // is given up. Only local vectors exist at this stage.
        if (axis.Normalize() == 0.0) return nullptr;
        // The helper must not be parallel to the axis, or the cross product below would vanish.
        // For axis (1, 0, 0) the X helper would fail, so Y is taken.
        ZylMathVectorf helper =
            std::fabs(axis.x) < 0.9f ? ZylMathVectorf(1, 0, 0) : ZylMathVectorf(0, 1, 0);
        ZylMathVectorf u = axis.Cross(helper);
        u.Normalize();
        // The axis and u are perpendicular unit vectors, so w needs no normalizing. Growing angles
        // run counterclockwise seen from the tip of the axis, and the winding of strips and caps
        // relies on this.
        const ZylMathVectorf w = axis.Cross(u);
        for (int s = 0; s < sides; ++s) {
            const double angle = 2.0 * 3.14159265358979323846 * s / sides;
            const ZylMathVectorf n =
                u * static_cast<float>(std::cos(angle)) + w * static_cast<float>(std::sin(angle));
            const ZylMathPointf v = ZylMathPointf(points + 3 * p) + n * radius;
            vertices.insert(vertices.end(), {v.x, v.y, v.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
        }
    }
    // Each strip alternates between ring p + 1 and ring p, which turns its triangles outward. The
    // s = sides step wraps to vertex 0 and closes the tube. With 4 sides and p = 0 the offsets are
    // 12, 0, 15, 3, 18, 6, 21, 9, 12, 0, a length of 2 * (4 + 1) = 10.
    for (int p = 0; p + 1 < pointCount; ++p) {
        for (int s = 0; s <= sides; ++s) {
            strips.push_back(3 * ((p + 1) * sides + s % sides));
            strips.push_back(3 * (p * sides + s % sides));
        }
        stripLengths.push_back(2 * (sides + 1));
    }
    // End caps share the ring vertices (and so their tube normals).
    for (int s = 0; s < sides; ++s) fans.push_back(3 * (sides - 1 - s));
    // The first cap runs backwards (9, 6, 3, 0 for 4 sides) so that it faces against the axis,
    // while the last cap runs forwards and faces along it. Both therefore point out of the tube.
    fanLengths.push_back(sides);
    for (int s = 0; s < sides; ++s) fans.push_back(3 * ((pointCount - 1) * sides + s));
    fanLengths.push_back(sides);
    return new Zyl3DCurvedPipeGP(vertices.data(), static_cast<int>(vertices.size()), normals.data(),
                                 static_cast<int>(normals.size()), nullptr, 0, strips.data(),
                                 static_cast<int>(stripLengths.size()), stripLengths.data(),
                                 fans.data(), static_cast<int>(fanLengths.size()),
                                 fanLengths.data());
}

namespace {

// An empty vector's data() may be any pointer, so empty arrays are reported as null. Free depends
// on this too: an empty array can never match an address.
const int *DataOrNull(const std::vector<int> &v) { return v.empty() ? nullptr : v.data(); }

}  // namespace

void Zyl3DCurvedPipeGP::GetReadOnly(int *storageFlags, const float **vertices,
                                    int *vertexFloatCount, const float **normals,
                                    int *normalFloatCount, const int **triangles,
                                    int *triangleCount, const int **strips, int *stripCount,
                                    const int **stripLengths, const int **fans, int *fanCount,
                                    const int **fanLengths, const float **textureCoords,
                                    int *textureDimension, int *textureFloatCount) const {
    // Null is passed for the five index arrays so that the base's own arrays are not given out.
    // The counts still come from the base and fit the copy, which is made from the same data.
    Zyl3DBoundingGP::GetReadOnly(storageFlags, vertices, vertexFloatCount, normals,
                                 normalFloatCount, nullptr, triangleCount, nullptr, stripCount,
                                 nullptr, nullptr, fanCount, nullptr, textureCoords,
                                 textureDimension, textureFloatCount);
    // A reader that asks for no index array gets no copy and so owes none back.
    if (!triangles && !strips && !stripLengths && !fans && !fanLengths) return;
    std::unique_ptr<Copy> copy(
        new Copy{TriangleOffsets(), StripOffsets(), StripLengths(), FanOffsets(), FanLengths()});
    if (triangles) *triangles = DataOrNull(copy->triangles);
    if (strips) *strips = DataOrNull(copy->strips);
    if (stripLengths) *stripLengths = DataOrNull(copy->stripLengths);
    if (fans) *fans = DataOrNull(copy->fans);
    if (fanLengths) *fanLengths = DataOrNull(copy->fanLengths);
    // Moving the unique_ptr leaves the Copy where it is, so the pointers just given out stay valid
    // while _copies grows or shrinks.
    _copies.push_back(std::move(copy));
}

bool Zyl3DCurvedPipeGP::Free(const int *array) const {
    if (!array) return false;
    for (auto it = _copies.begin(); it != _copies.end(); ++it) {
        const Copy &c = **it;
        if (array == DataOrNull(c.triangles) || array == DataOrNull(c.strips) ||
            array == DataOrNull(c.stripLengths) || array == DataOrNull(c.fans) ||
            array == DataOrNull(c.fanLengths)) {
            // Erasing destroys all five arrays of the copy and invalidates both the iterator and
            // c, hence the immediate return.
            _copies.erase(it);
            return true;
        }
    }
    return false;
}

void Zyl3DCurvedPipeGP::Clear(int *storageFlags, const float **vertices, int *vertexFloatCount,
                              const float **normals, int *normalFloatCount, const int **triangles,
                              int *triangleCount, const int **strips, int *stripCount,
                              const int **stripLengths, const int **fans, int *fanCount,
                              const int **fanLengths, const float **textureCoords,
                              int *textureDimension, int *textureFloatCount) const {
    // Any one array of a copy identifies it; the first one handed back frees it.
    const int *handedBack[] = {triangles ? *triangles : nullptr, strips ? *strips : nullptr,
                               stripLengths ? *stripLengths : nullptr, fans ? *fans : nullptr,
                               fanLengths ? *fanLengths : nullptr};
    // This has to run before the base Clear, which nulls the outputs that identify the copy. At
    // most one copy is freed per call, and null or unknown pointers are passed over.
    for (const int *array : handedBack)
        if (Free(array)) break;
    Zyl3DBoundingGP::Clear(storageFlags, vertices, vertexFloatCount, normals, normalFloatCount,
                           triangles, triangleCount, strips, stripCount, stripLengths, fans,
                           fanCount, fanLengths, textureCoords, textureDimension,
                           textureFloatCount);
}

int Zyl3DCurvedPipeGP::GetOutstandingCount() const { return static_cast<int>(_copies.size()); }
