// Wire, point and cylinder output of the writer: edges, lines and polylines
// as IndexedLineSet nodes, markers as a PointSet, a cylinder primitive as a
// MatrixTransform and a Cylinder node.

#include <cmath>
#include <cstddef>

#include "ZylVrmlOptions.h"
#include "ZylVrmlTextBlock.h"

namespace {

using ZylNumberText::FormatGeneralFinite;
using ZylNumberText::kMaxGeneralLength;

// "\t\t %g %g %g,\n", a value that is not finite written as 0.
inline void WritePoint(ZylVrmlTextBlock &out, float x, float y, float z) {
    char *cursor = out.Room(3 * kMaxGeneralLength + 8);
    *cursor++ = '\t';
    *cursor++ = '\t';
    *cursor++ = ' ';
    cursor = FormatGeneralFinite(cursor, x);
    *cursor++ = ' ';
    cursor = FormatGeneralFinite(cursor, y);
    *cursor++ = ' ';
    cursor = FormatGeneralFinite(cursor, z);
    *cursor++ = ',';
    *cursor++ = '\n';
    out.Advance(cursor);
}

// The coordinate block of `count` points, 3 floats each, ended so that the
// IndexedLineSet's index list follows.
void WriteLinePoints(ZylVrmlTextBlock &out, const float *points, int count) {
    out.Literal("Coordinate3 {\n\tpoint\t[\n");
    for (int i = 0; i < count; ++i) {
        const float *p = points + 3 * static_cast<std::size_t>(i);
        WritePoint(out, p[0], p[1], p[2]);
    }
    out.Literal("\t\t]}\nIndexedLineSet {\n\tcoordIndex\t[");
}

// "%d," for 0 to count - 1.
void WriteRunningIndices(ZylVrmlTextBlock &out, int count) {
    for (int i = 0; i < count; ++i) {
        out.Int(i);
        out.Char(',');
    }
}

inline float Square(float value) { return value * value; }

struct Direction {
    float x, y, z;
};

// The direction scaled to unit length; a zero vector stays as it is.
Direction Normalised(const float *v) {
    const float length = std::sqrt(Square(v[0]) + Square(v[1]) + Square(v[2]));
    if (length == 0.0f || !std::isfinite(length)) return {v[0], v[1], v[2]};
    return {v[0] / length, v[1] / length, v[2] / length};
}

void WriteRow(ZylVrmlTextBlock &out, const Direction &row, const char *last) {
    out.Literal("\t\t\t");
    out.FiniteGeneral(row.x);
    out.Char(' ');
    out.FiniteGeneral(row.y);
    out.Char(' ');
    out.FiniteGeneral(row.z);
    out.Text(last);
}

}  // namespace

void ZylVrmlOptions::Make3DEdgeGP(const float *vertices, const int *offsets, int count) {
    if (file == nullptr || vertices == nullptr || offsets == nullptr || count <= 0) return;
    // A negative offset cannot address the vertex array: such an edge is not written.
    for (int i = 0; i < count; ++i)
        if (offsets[i] < 0) return;
    ZylVrmlTextBlock out(file);
    out.Literal("Coordinate3 {\n\tpoint\t[\n");
    for (int i = 0; i < count; ++i) {
        const float *vertex = vertices + offsets[i];
        WritePoint(out, vertex[0], vertex[1], vertex[2]);
    }
    out.Literal("\t\t]}\nIndexedLineSet {\n\tcoordIndex\t[");
    WriteRunningIndices(out, count);
    out.Literal("-1]\n}\n");
}

void ZylVrmlOptions::Make3DPolyLineGP(const float *points, int pointCount) {
    if (file == nullptr || points == nullptr || pointCount <= 0) return;
    ZylVrmlTextBlock out(file);
    WriteLinePoints(out, points, pointCount);
    WriteRunningIndices(out, pointCount);
    out.Literal("-1]\n}\n");
}

void ZylVrmlOptions::Make3DLineGP(const float *points, int pointCount, int lineType) {
    if (file == nullptr || points == nullptr || pointCount <= 0) return;
    ZylVrmlTextBlock out(file);
    WriteLinePoints(out, points, pointCount);
    switch (lineType) {
    case 0:  // separate segments; an odd last point belongs to none
        for (int i = 0; i < pointCount - 1; i += 2) {
            out.Int(i);
            out.Char(',');
            out.Int(i + 1);
            out.Literal(",-1,");
        }
        break;
    case 1:  // open polyline
        WriteRunningIndices(out, pointCount);
        out.Literal("-1,");
        break;
    case 2:  // closed loop
        WriteRunningIndices(out, pointCount);
        out.Literal("0,-1,");
        break;
    default:
        break;
    }
    out.Literal("]\n}\n");
}

void ZylVrmlOptions::Make3DMarkerGP(const float *points, int pointCount) {
    if (file == nullptr || points == nullptr || pointCount <= 0) return;
    ZylVrmlTextBlock out(file);
    out.Literal("Coordinate3 {\n\tpoint\t[\n");
    for (int i = 0; i < pointCount; ++i) {
        const float *p = points + 3 * static_cast<std::size_t>(i);
        if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]))
            WritePoint(out, p[0], p[1], p[2]);
        else
            WritePoint(out, 0.0f, 0.0f, 0.0f);
    }
    out.Literal("\t\t]}\nPointSet {\n\tstartIndex 0\n\tnumPoints ");
    out.Int(pointCount);
    out.Literal("\n}\n");
}

void ZylVrmlOptions::Make3DCylinderGP(const float *axis, const float *secondDirection,
                                      const float *thirdDirection, float height, float radius,
                                      const float *centre) {
    if (file == nullptr || centre == nullptr || axis == nullptr || secondDirection == nullptr ||
        thirdDirection == nullptr)
        return;
    const float *p = axis;
    const float *q = secondDirection;
    const float *r = thirdDirection;
    // Handedness of the frame (q, p, r): q . (p x r), before normalising.
    const double tripleProduct =
        static_cast<double>(q[0]) *
            (static_cast<double>(p[1]) * r[2] - static_cast<double>(p[2]) * r[1]) +
        static_cast<double>(q[1]) *
            (static_cast<double>(p[2]) * r[0] - static_cast<double>(p[0]) * r[2]) +
        static_cast<double>(q[2]) *
            (static_cast<double>(p[0]) * r[1] - static_cast<double>(p[1]) * r[0]);
    const int handedness = tripleProduct > 0 ? 1 : (tripleProduct < 0 ? -1 : 0);

    const Direction first = Normalised(q);
    const Direction second = Normalised(p);
    const Direction third = Normalised(r);
    const Direction origin{centre[0], centre[1], centre[2]};

    ZylVrmlTextBlock out(file);
    out.Literal("\tMatrixTransform  {\n\tmatrix \t");
    // In a mirrored context the first and third rows are exchanged so that the
    // written frame is right-handed.
    const bool keepOrder = orientation * handedness >= 0;
    WriteRow(out, keepOrder ? first : third, " 0\n");
    WriteRow(out, second, " 0\n");
    WriteRow(out, keepOrder ? third : first, " 0\n");
    WriteRow(out, origin, " 1\n");
    out.Literal("\t}\n\tCylinder {\n\t\tradius ");
    out.FiniteGeneral(radius);
    out.Literal("\n\t\theight ");
    out.FiniteGeneral(height);
    out.Literal("\n\t}\n");
}

void ZylVrmlOptions::SaveCylinderRay(float radius) { cylinderRay = radius; }

float ZylVrmlOptions::GetCylinderRay() const { return cylinderRay; }

int ZylVrmlOptions::EdgeToSave() const { return saveEdges; }
