// Surface output of the writer: vertex and normal blocks, the triangle
// assembly of strips, fans and isolated triangles, the face set and the shape
// hints.

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

#include "ZylUnicodeString.h"
#include "ZylVrmlFaceTriangles.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlTextBlock.h"

namespace {

using ZylNumberText::FormatGeneral;
using ZylNumberText::FormatGeneralFinite;
using ZylNumberText::FormatInt;
using ZylNumberText::kMaxGeneralLength;
using ZylNumberText::kMaxIntLength;

enum class VectorForm { Vertex, Normal };

// Room for one row of a vector block and of an index list.
constexpr std::size_t kVectorRowRoom = 3 * kMaxGeneralLength + 8;
constexpr std::size_t kTripleRowRoom = 3 * kMaxIntLength + 8;

// "Coordinate3 {...}" or "Normal {...}" over `count` floats. Vertices start at
// the offsets 0, 3, 6, ... up to count - 1; a count that is not a multiple of 3
// still writes a whole last vector, whose components past the count are not
// read and are written as 0.
void WriteVectorBlock(ZylVrmlTextBlock &out, VectorForm form, const float *values, int count) {
    if (form == VectorForm::Vertex)
        out.Literal("Coordinate3 {\n\tpoint\t[\n");
    else
        out.Literal("Normal {\n\tvector\t[\n");
    if (values != nullptr && count > 0) {
        const std::size_t end = static_cast<std::size_t>(count);
        const bool vertex = form == VectorForm::Vertex;
        out.Rows<kVectorRowRoom>((end + 2) / 3,
                                 [values, end, vertex](char *cursor, std::size_t row) {
                                     const std::size_t offset = 3 * row;
                                     const float x = values[offset];
                                     const float y = offset + 1 < end ? values[offset + 1] : 0.0f;
                                     const float z = offset + 2 < end ? values[offset + 2] : 0.0f;
                                     *cursor++ = '\t';
                                     *cursor++ = '\t';
                                     if (!std::isfinite(x)) {
                                         *cursor++ = '0';  // the vertex form's blank is dropped too
                                     } else {
                                         *cursor = ' ';
                                         cursor += vertex ? 1 : 0;
                                         cursor = FormatGeneral(cursor, x);
                                     }
                                     *cursor++ = ' ';
                                     cursor = FormatGeneralFinite(cursor, y);
                                     *cursor++ = ' ';
                                     cursor = FormatGeneralFinite(cursor, z);
                                     *cursor++ = ',';
                                     *cursor++ = '\n';
                                     return cursor;
                                 });
    }
    out.Literal("\t\t]}\n");
}

// A normal block holding the single normal at the start of `normals`; none
// when the face offers no normal.
void WriteSingleNormal(ZylVrmlTextBlock &out, const float *normals) {
    if (normals != nullptr) WriteVectorBlock(out, VectorForm::Normal, normals, 3);
}

// One index triple, " a,b,c,-1,\n". `cursor` has kTripleRowRoom bytes.
inline char *WriteTriple(char *cursor, int a, int b, int c) {
    *cursor++ = ' ';
    cursor = FormatInt(cursor, a);
    *cursor++ = ',';
    cursor = FormatInt(cursor, b);
    *cursor++ = ',';
    cursor = FormatInt(cursor, c);
    std::memcpy(cursor, ",-1,\n", 5);
    return cursor + 5;
}

// The triangles' index triples.
void WriteIndexTriples(ZylVrmlTextBlock &out, const int *indices, int count) {
    if (indices == nullptr || count < 3) return;
    out.Rows<kTripleRowRoom>(
        static_cast<std::size_t>(count / 3), [indices](char *cursor, std::size_t row) {
            // All three read before the first store: char stores may alias
            // the indices, so the compiler keeps reads after them in order.
            const int a = indices[3 * row], b = indices[3 * row + 1], c = indices[3 * row + 2];
            return WriteTriple(cursor, a, b, c);
        });
}

// `triangles` triples of zero indices, as WriteIndexTriples writes them.
void WriteZeroTriples(ZylVrmlTextBlock &out, std::size_t triangles) {
    out.Rows<kTripleRowRoom>(triangles, [](char *cursor, std::size_t) {
        std::memcpy(cursor, " 0,0,0,-1,\n", 11);
        return cursor + 11;
    });
}

// The index triples of a face's triangles.
void WriteFaceTriples(ZylVrmlTextBlock &out, const ZylVrmlFaceTriangles &triangles) {
    out.RowRanges<kTripleRowRoom>(triangles.Count(),
                                  [&triangles](char *cursor, std::size_t first, std::size_t end) {
                                      triangles.ForEach(first, end, [&cursor](int a, int b, int c) {
                                          cursor = WriteTriple(cursor, a, b, c);
                                      });
                                      return cursor;
                                  });
}

// The face set around its two index lists, which writeCoords() and
// writeNormals() write; a face with its own vertices and no normal list
// binds its one normal OVERALL instead (see InitGL).
template <typename WriteCoords, typename WriteNormals>
void WriteFaceSetNode(ZylVrmlTextBlock &out, bool overallNormal, WriteCoords writeCoords,
                      WriteNormals writeNormals) {
    out.Literal("IndexedFaceSet {\n\tcoordIndex [");
    writeCoords();
    out.Literal("]\n");
    if (overallNormal) {
        // Ends the OVERALL binding that InitGL opened for the face's one normal.
        out.Literal("\tnormalIndex [0,-1]\n}NormalBinding { \n value DEFAULT \n}\n");
    } else {
        out.Literal("\tnormalIndex [");
        writeNormals();
        out.Literal("]\n}");
    }
}

// An array of 3 * capacity ints, or null when that size cannot be allocated.
// The entry counts are ints, so a capacity whose 3 * capacity entries do not
// fit an int counts as an allocation failure too.
int *AllocateIndices(int capacity) {
    if (capacity <= 0 || capacity > std::numeric_limits<int>::max() / 3 ||
        static_cast<std::size_t>(capacity) >
            std::numeric_limits<std::size_t>::max() / (3 * sizeof(int)))
        return nullptr;
    return new (std::nothrow) int[static_cast<std::size_t>(capacity) * 3];
}

}  // namespace

void ZylVrmlOptions::InitGLForRep(const float *vertices, int vertexCount, const float *normals,
                                  int normalCount) {
    if (file == nullptr || vertices == nullptr || vertexCount <= 0) return;
    ZylVrmlTextBlock out(file, Pieces());
    WriteVectorBlock(out, VectorForm::Vertex, vertices, vertexCount);
    if (normalCount != 0 && normals != nullptr)
        WriteVectorBlock(out, VectorForm::Normal, normals, normalCount);
}

int ZylVrmlOptions::InitGL(const float *vertices, int vertexCount, const float *normals,
                           int normalCount, int capacity) {
    vertexFloatCount = vertexCount;
    normalFloatCount = normalCount;
    triangleCapacity = capacity;

    // Arrays left by a face that was never freed are not leaked.
    delete[] coordIndices;
    delete[] normalIndices;
    coordIndices = nullptr;
    normalIndices = nullptr;
    if (capacity != 0) {
        coordIndices = AllocateIndices(capacity);
        if (coordIndices == nullptr) {
            triangleCapacity = 0;
            return 0;
        }
        // The normal indices get an array of their own only when they stop
        // following a rule (see EmitTriangle).
    }
    normalRule = NormalRule::Unknown;

    if (file != nullptr) {
        ZylVrmlTextBlock out(file, Pieces());
        if (editMode != 0) {
            WriteVectorBlock(out, VectorForm::Vertex, vertices, vertexCount);
            if (normalCount == 1) {
                // A planar face's single normal: the block over one float is that whole vector.
                WriteSingleNormal(out, normals);
            } else if (normalCount != 0) {
                if (normals != nullptr)
                    WriteVectorBlock(out, VectorForm::Normal, normals, normalCount);
            } else {
                WriteSingleNormal(out, normals);
                out.Literal("NormalBinding { \n value OVERALL \n}\n");
            }
        } else if (normalCount == 1) {
            WriteSingleNormal(out, normals);
        }
    }

    Reset();
    coordIndexCount = 0;
    normalIndexCount = 0;
    return 1;
}

void ZylVrmlOptions::EmitTriangle(int v0, int v1, int v2, int n0, int n1, int n2) {
    // A face whose connectivity holds more triangles than its counts announced
    // keeps the triangles that fit; the rest are dropped.
    if (coordIndices == nullptr || coordIndexCount > 3 * triangleCapacity - 3) return;
    // The face makers give every corner its vertex's normal, or the face's
    // one normal to all: such normal indices are the coordinate indices, or
    // zeros, and take no array.
    if (normalRule == NormalRule::Unknown) {
        normalRule = n0 == v0 && n1 == v1 && n2 == v2 ? NormalRule::FollowCoords
                     : n0 == 0 && n1 == 0 && n2 == 0  ? NormalRule::Zero
                                                      : NormalRule::Listed;
        if (normalRule == NormalRule::Listed) ListNormalIndices();
    } else if ((normalRule == NormalRule::FollowCoords && (n0 != v0 || n1 != v1 || n2 != v2)) ||
               (normalRule == NormalRule::Zero && (n0 != 0 || n1 != 0 || n2 != 0))) {
        ListNormalIndices();
    }
    int *coords = coordIndices + coordIndexCount;
    coords[0] = v0;
    coords[1] = v1;
    coords[2] = v2;
    if (normalIndices != nullptr) {
        int *normalsOut = normalIndices + normalIndexCount;
        normalsOut[0] = n0;
        normalsOut[1] = n1;
        normalsOut[2] = n2;
    }
    coordIndexCount += 3;
    normalIndexCount += 3;
}

void ZylVrmlOptions::ListNormalIndices() {
    int *listed = AllocateIndices(triangleCapacity);
    if (listed == nullptr) throw std::bad_alloc();
    // The triangles so far followed the rule that held until now.
    for (int i = 0; i < normalIndexCount; ++i)
        listed[i] = normalRule == NormalRule::FollowCoords ? coordIndices[i] : 0;
    normalIndices = listed;
    normalRule = NormalRule::Listed;
}

void ZylVrmlOptions::Strip(int v, int n) {
    if (previousVertex == -1) {
        if (lastVertex != -1) {
            previousVertex = lastVertex;
            previousNormal = lastNormal;
        }
        lastVertex = v;
        lastNormal = n;
        return;
    }
    if (stripParity == 0) {
        EmitTriangle(previousVertex, lastVertex, v, previousNormal, lastNormal, n);
        stripParity = 1;
    } else {
        // Every second triangle is flipped so that all keep the strip's winding.
        EmitTriangle(previousVertex, v, lastVertex, previousNormal, n, lastNormal);
        stripParity = 0;
    }
    previousVertex = lastVertex;
    previousNormal = lastNormal;
    lastVertex = v;
    lastNormal = n;
}

void ZylVrmlOptions::Fan(int v, int n) {
    if (lastVertex == -1) {
        if (centreVertex == -1) {
            centreVertex = v;
            centreNormal = n;
        } else {
            lastVertex = v;
            lastNormal = n;
        }
        return;
    }
    EmitTriangle(centreVertex, lastVertex, v, centreNormal, lastNormal, n);
    lastVertex = v;
    lastNormal = n;
}

void ZylVrmlOptions::Triangle(int v, int n) {
    if (previousVertex == -1) {
        if (lastVertex == -1) {
            lastVertex = v;
            lastNormal = n;
        } else {
            previousVertex = v;
            previousNormal = n;
        }
        return;
    }
    EmitTriangle(lastVertex, previousVertex, v, lastNormal, previousNormal, n);
    lastVertex = -1;
    previousVertex = -1;
    lastNormal = -1;
    previousNormal = -1;
}

void ZylVrmlOptions::Reset() {
    lastVertex = -1;
    previousVertex = -1;
    centreVertex = -1;
    lastNormal = -1;
    previousNormal = -1;
    centreNormal = -1;
    stripParity = 0;
}

void ZylVrmlOptions::Free() {
    if (file != nullptr) {
        ZylVrmlTextBlock out(file, Pieces());
        WriteFaceSetNode(
            out, normalFloatCount == 0 && editMode != 0,
            [&] { WriteIndexTriples(out, coordIndices, coordIndexCount); },
            [&] {
                if (normalIndices != nullptr)
                    WriteIndexTriples(out, normalIndices, normalIndexCount);
                else if (normalRule == NormalRule::FollowCoords)
                    WriteIndexTriples(out, coordIndices, normalIndexCount);
                else if (normalRule == NormalRule::Zero)
                    WriteZeroTriples(out, static_cast<std::size_t>(normalIndexCount / 3));
            });
    }
    delete[] coordIndices;
    delete[] normalIndices;
    coordIndices = nullptr;
    normalIndices = nullptr;
    coordIndexCount = 0;
    normalIndexCount = 0;
}

void ZylVrmlOptions::WriteFaceSet(const ZylVrmlFaceTriangles &triangles, bool singleNormal) {
    if (file == nullptr) return;
    ZylVrmlTextBlock out(file, Pieces());
    WriteFaceSetNode(
        out, normalFloatCount == 0 && editMode != 0, [&] { WriteFaceTriples(out, triangles); },
        [&] {
            if (singleNormal)
                WriteZeroTriples(out, triangles.Count());
            else
                WriteFaceTriples(out, triangles);
        });
}

void ZylVrmlOptions::SetShapeType(const ZylUnicodeString &shapeType) {
    if (file == nullptr) return;
    ZylVrmlTextBlock out(file);
    out.Literal("ShapeHints {\nvertexOrdering COUNTERCLOCKWISE\nshapeType ");
    const char *text = shapeType.ConvertToChar();
    if (text != nullptr) out.Text(text);
    out.Literal("\nfaceType CONVEX\n}\n");
}
