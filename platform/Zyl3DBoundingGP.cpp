/*
 * Holds a mesh whose vertices and normals are either its own copies or read from a shared,
 * reference-counted ZylVertexBuffer. Triangles, strips and fans refer to vertices by offsets into
 * the float array, not by vertex number. SetFaceData fixes the float counts first, because the
 * faces are then filtered against them, and settles the bounds last; TakeSharedFaceData runs
 * through it before moving its own faces in. GetReadOnly hands out pointers without copying, so
 * they must not be used after the data is set again.
 */
#include "Zyl3DBoundingGP.h"

#include "ZylVertexBounds.h"
#include "ZylVertexBuffer.h"

#include <algorithm>
#include <cstddef>

ZYL_IMPLEMENT_CLASS(Zyl3DBoundingGP, ZylGraphicPrimitive)

Zyl3DBoundingGP::~Zyl3DBoundingGP() { ZylRelease(_shared); }

const float *Zyl3DBoundingGP::VertexData() const {
    if (_shared) return _shared->GetVertices();
    return _vertices.empty() ? nullptr : _vertices.data();
}

const float *Zyl3DBoundingGP::NormalData() const {
    // A single normal is kept in _normals even when the vertices are shared, so it takes
    // precedence over the buffer's normals.
    if (_shared && !_singleNormal) return _shared->GetNormals();
    return _normals.empty() ? nullptr : _normals.data();
}

// Inline: it is asked once per offset of every face made.
inline bool Zyl3DBoundingGP::IsUsableOffset(int offset) const {
    // Must come before the division, which rounds toward zero: -1 / 3 * 3 is 0 and would pass as
    // the first vertex.
    if (offset < 0) return false;
    // Any offset inside a vertex counts for that vertex: 7 gives first = 6, which needs floats 6
    // to 8 and so a count of at least 9.
    const long first = static_cast<long>(offset / 3) * 3;
    if (first + 2 >= _vertexFloatCount) return false;
    // Per-vertex normals are indexed by the same vertex number.
    return _singleNormal || _normalFloatCount == 0 || first + 2 < _normalFloatCount;
}

void Zyl3DBoundingGP::SetFaceData(ZylVertexBuffer *shared, const float *vertices,
                                  int vertexFloatCount, const float *normals, int normalFloatCount,
                                  bool singleNormal, const int *triangles, int triangleCount,
                                  const int *strips, int stripCount, const int *stripLengths,
                                  const int *fans, int fanCount, const int *fanLengths,
                                  const float *textureCoords, int textureDimension,
                                  int storageFlags, const ZylMathPointf *boundingCentre,
                                  const float *boundingRadius) {
    // The new reference is taken before the old one is given up, so that setting the same buffer
    // again cannot free it in between.
    if (shared) shared->AddRef();
    ZylRelease(_shared);
    _shared = shared;
    _vertices.clear();
    _normals.clear();
    // The flag counts only when there is a normal to go with it.
    _singleNormal = singleNormal && normals;
    if (_shared) {
        // With a shared buffer the vertices argument is ignored, and normals matter only as a
        // single normal.
        _vertexFloatCount = 3 * _shared->GetVertexCount();
        _normalFloatCount = 3 * _shared->GetNormalCount();
    } else {
        // Rounds down to whole vertices, so 10 floats keep 9. A null array gives 0, which makes
        // the copy below an empty range.
        _vertexFloatCount = (vertices && vertexFloatCount > 0) ? vertexFloatCount / 3 * 3 : 0;
        _vertices.assign(vertices, vertices + _vertexFloatCount);
        _normalFloatCount = (normals && normalFloatCount > 0) ? normalFloatCount / 3 * 3 : 0;
        if (!_singleNormal) _normals.assign(normals, normals + _normalFloatCount);
    }
    if (_singleNormal) {
        // Reads three floats whatever normalFloatCount says; a caller passing singleNormal must
        // supply them.
        _normals.assign(normals, normals + 3);
        _normalFloatCount = 3;
    }
    _storageFlags = storageFlags;

    // Takes a group whole or not at all: one unusable offset drops the entire triangle, strip or
    // fan, since leaving out a single offset would join the wrong vertices.
    auto keep = [this](const int *offsets, int count, std::vector<int> &out) {
        for (int i = 0; i < count; ++i)
            if (!IsUsableOffset(offsets[i])) return false;
        out.insert(out.end(), offsets, offsets + count);
        return true;
    };

    _triangles.clear();
    if (triangles)
        for (int t = 0; t < triangleCount; ++t)
            keep(triangles + 3 * static_cast<long>(t), 3, _triangles);

    _strips.clear();
    _stripLengths.clear();
    if (strips && stripLengths) {
        long position = 0;
        for (int s = 0; s < stripCount; ++s) {
            // A negative length counts as 0 and is kept as an empty strip, which uses up no
            // offsets.
            const int length = stripLengths[s] > 0 ? stripLengths[s] : 0;
            if (keep(strips + position, length, _strips)) _stripLengths.push_back(length);
            // Advances past dropped strips too, or the next one would start in the wrong place:
            // with lengths 4 and 3 the second strip begins at 4 either way.
            position += length;
        }
    }

    _fans.clear();
    _fanLengths.clear();
    if (fans && fanLengths) {
        long position = 0;
        for (int f = 0; f < fanCount; ++f) {
            const int length = fanLengths[f] > 0 ? fanLengths[f] : 0;
            if (keep(fans + position, length, _fans)) _fanLengths.push_back(length);
            position += length;
        }
    }

    _textureCoords.clear();
    _textureDimension = 0;
    if (textureCoords && textureDimension >= 1 && textureDimension <= 4) {
        _textureDimension = textureDimension;
        // The caller must supply textureDimension floats for every vertex; 6 vertices in 2
        // dimensions read 12 floats.
        _textureCoords.assign(textureCoords,
                              textureCoords + (_vertexFloatCount / 3) * textureDimension);
    }

    // Both parts must be given; with only one, both are computed from the vertices.
    if (boundingCentre && boundingRadius) {
        _boundingCentre = *boundingCentre;
        _boundingRadius = *boundingRadius;
    } else {
        ComputeBounds();
    }
}

void Zyl3DBoundingGP::TakeSharedFaceData(ZylVertexBuffer *shared, std::vector<int> &&triangles,
                                         std::vector<int> &&fans, std::vector<int> &&fanLengths,
                                         const ZylMathPointf *boundingCentre,
                                         const float *boundingRadius) {
    // Called without faces, this sets up the buffer and the float counts that IsUsableOffset needs
    // below, and clears strips and texture coordinates left from earlier data.
    SetFaceData(shared, nullptr, 0, nullptr, 0, false, nullptr, 0, nullptr, 0, nullptr, nullptr, 0,
                nullptr, nullptr, 0, 0, boundingCentre, boundingRadius);
    // Compacts the groups in place, keeping those whose offsets are all usable.
    auto keepUsable = [this](std::vector<int> &offsets, std::vector<int> *lengths) {
        // The write position never passes the read position, so groups can be moved down within
        // the same vector. With three triangles of which the second is unusable, offsets 6 to 8
        // move to 3 to 5 and the vector shrinks to 6.
        std::size_t read = 0, write = 0, keptGroups = 0;
        const std::size_t groups = lengths ? lengths->size() : offsets.size() / 3;
        for (std::size_t g = 0; g < groups; ++g) {
            const std::size_t length =
                lengths ? static_cast<std::size_t>(std::max((*lengths)[g], 0)) : 3;
            // Here the end of the offsets is known, so a length reaching beyond it ends the pass;
            // that group and the ones after it are dropped. Comparing with what is left avoids a
            // sum that could overflow.
            if (length > offsets.size() - read) break;  // the offsets run out
            bool usable = true;
            for (std::size_t k = 0; k < length && usable; ++k)
                usable = IsUsableOffset(offsets[read + k]);
            if (usable) {
                if (write != read)
                    std::copy(offsets.begin() + static_cast<std::ptrdiff_t>(read),
                              offsets.begin() + static_cast<std::ptrdiff_t>(read + length),
                              offsets.begin() + static_cast<std::ptrdiff_t>(write));
                write += length;
                // keptGroups is never ahead of g, so no length is overwritten before it has been
                // read.
                if (lengths) (*lengths)[keptGroups] = static_cast<int>(length);
                ++keptGroups;
            }
            read += length;
        }
        // Also cuts off one or two leftover offsets that do not make a full triangle.
        offsets.resize(write);
        if (lengths) lengths->resize(keptGroups);
    };
    _triangles = std::move(triangles);
    keepUsable(_triangles, nullptr);
    _fans = std::move(fans);
    _fanLengths = std::move(fanLengths);
    keepUsable(_fans, &_fanLengths);
}

// Takes in every vertex, including those no face uses, and so must run after the vertex data and
// its count are set.
void Zyl3DBoundingGP::ComputeBounds() {
    ZylVertexBounds(VertexData(), static_cast<std::size_t>(_vertexFloatCount / 3), _boundingCentre,
                    _boundingRadius);
}

// A strip or fan of n offsets makes n - 2 triangles, and none below 3. Two triangles, a strip of 5
// and a fan of 4 give 2 + 3 + 2 = 7.
int Zyl3DBoundingGP::CountTriangles() const {
    int count = GetTriangleCount();
    for (int length : _stripLengths) count += length >= 3 ? length - 2 : 0;
    for (int length : _fanLengths) count += length >= 3 ? length - 2 : 0;
    return count;
}

namespace {

template <class T>
const T *DataOrNull(const std::vector<T> &v) {
    // An empty vector's data() may be non-null, so emptiness is tested to let callers rely on null
    // meaning none.
    return v.empty() ? nullptr : v.data();
}

}  // namespace

// Each output may be null and is then skipped. The pointers lead into this primitive or its shared
// buffer, which keep ownership.
void Zyl3DBoundingGP::GetReadOnly(int *storageFlags, const float **vertices, int *vertexFloatCount,
                                  const float **normals, int *normalFloatCount,
                                  const int **triangles, int *triangleCount, const int **strips,
                                  int *stripCount, const int **stripLengths, const int **fans,
                                  int *fanCount, const int **fanLengths,
                                  const float **textureCoords, int *textureDimension,
                                  int *textureFloatCount) const {
    if (storageFlags) *storageFlags = _storageFlags;
    if (vertices) *vertices = VertexData();
    if (vertexFloatCount) *vertexFloatCount = _vertexFloatCount;
    if (normals) *normals = NormalData();
    if (normalFloatCount) *normalFloatCount = GetNormalFloatCount();
    if (triangles) *triangles = DataOrNull(_triangles);
    if (triangleCount) *triangleCount = GetTriangleCount();
    if (strips) *strips = DataOrNull(_strips);
    if (stripCount) *stripCount = GetStripCount();
    if (stripLengths) *stripLengths = DataOrNull(_stripLengths);
    if (fans) *fans = DataOrNull(_fans);
    if (fanCount) *fanCount = GetFanCount();
    if (fanLengths) *fanLengths = DataOrNull(_fanLengths);
    if (textureCoords) *textureCoords = DataOrNull(_textureCoords);
    if (textureDimension) *textureDimension = _textureDimension;
    if (textureFloatCount) *textureFloatCount = static_cast<int>(_textureCoords.size());
}

// Resets only the caller's variables, taken in the same order as in GetReadOnly; the primitive
// keeps its data and its reference to the buffer.
void Zyl3DBoundingGP::Clear(int *storageFlags, const float **vertices, int *vertexFloatCount,
                            const float **normals, int *normalFloatCount, const int **triangles,
                            int *triangleCount, const int **strips, int *stripCount,
                            const int **stripLengths, const int **fans, int *fanCount,
                            const int **fanLengths, const float **textureCoords,
                            int *textureDimension, int *textureFloatCount) const {
    if (storageFlags) *storageFlags = 0;
    if (vertices) *vertices = nullptr;
    if (vertexFloatCount) *vertexFloatCount = 0;
    if (normals) *normals = nullptr;
    if (normalFloatCount) *normalFloatCount = 0;
    if (triangles) *triangles = nullptr;
    if (triangleCount) *triangleCount = 0;
    if (strips) *strips = nullptr;
    if (stripCount) *stripCount = 0;
    if (stripLengths) *stripLengths = nullptr;
    if (fans) *fans = nullptr;
    if (fanCount) *fanCount = 0;
    if (fanLengths) *fanLengths = nullptr;
    if (textureCoords) *textureCoords = nullptr;
    if (textureDimension) *textureDimension = 0;
    if (textureFloatCount) *textureFloatCount = 0;
}
