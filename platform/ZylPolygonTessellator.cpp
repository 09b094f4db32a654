/*
 * Projects a polygon onto a plane, feeds it to GLU as one contour and gathers the triangles that
 * come back through static callbacks. Triangulate lends the caller's vectors and points to the
 * object through member pointers, and the callbacks reach them through the `this` passed as
 * polygon data, so one object can run only one triangulation at a time. Vertices travel as
 * numbers, with points made at crossings numbered after the polygon's own. The result is checked
 * and its winding evened out before it is returned.
 */
#include "ZylPolygonTessellator.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Vertex numbers travel through GLU as its opaque vertex pointers; 0 is kept
// free because GLU may treat a null pointer specially.
void *Encode(int vertex) {
    return reinterpret_cast<void *>(static_cast<std::intptr_t>(vertex) + 1);
}
int Decode(void *data) { return static_cast<int>(reinterpret_cast<std::intptr_t>(data) - 1); }

}  // namespace

ZylPolygonTessellator::~ZylPolygonTessellator() {
    if (_tess) gluDeleteTess(_tess);
}

void ZylPolygonTessellator::Begin(unsigned int, void *) {
    // With an edge-flag callback GLU hands out separate triangles only.
}

void ZylPolygonTessellator::EdgeFlag(unsigned char, void *) {}

void ZylPolygonTessellator::Vertex(void *vertex, void *self) {
    auto *t = static_cast<ZylPolygonTessellator *>(self);
    // Corners arrive one by one, so three successive entries form a triangle.
    t->_triangles->push_back(Decode(vertex));
}

void ZylPolygonTessellator::Combine(double coords[3], void *vertices[4], float weights[4],
                                    void **out, void *self) {
    // GLU works on the projected coordinates; the new point in space is the
    // same blend of the points it comes from.
    auto *t = static_cast<ZylPolygonTessellator *>(self);
    double blend[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        // GLU leaves unused sources null when fewer than four vertices are merged.
        if (!vertices[k]) continue;
        const int v = Decode(vertices[k]);
        // A source may itself be a point made earlier, which lives in the new points rather than
        // in the caller's array.
        const float *p =
            v < t->_count ? t->_points + 3 * v : t->_newPoints->data() + 3 * (v - t->_count);
        for (int j = 0; j < 3; ++j) blend[j] += double(weights[k]) * p[j];
    }
    // With 5 polygon points and 6 floats already in the new points, the next vertex gets number 5
    // + 2 = 7.
    const int vertex = t->_count + static_cast<int>(t->_newPoints->size() / 3);
    for (int j = 0; j < 3; ++j) t->_newPoints->push_back(static_cast<float>(blend[j]));
    // Kept in step with the new points, so that the winding test at the end can look up made
    // vertices too.
    t->_newCoords.insert(t->_newCoords.end(), coords, coords + 3);
    *out = Encode(vertex);
}

void ZylPolygonTessellator::Error(unsigned int, void *self) {
    // Only noted here; Triangulate discards the output once GLU has returned.
    static_cast<ZylPolygonTessellator *>(self)->_failed = true;
}

bool ZylPolygonTessellator::Triangulate(const float *points, int count, const double normal[3],
                                        std::vector<int> &triangles,
                                        std::vector<float> &newPoints) {
    if (!points || count < 3) return false;
    if (!_tess) {
        _tess = gluNewTess();
        if (!_tess) return false;
        using Callback = _GLUfuncptr;
        gluTessCallback(_tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&Begin));
        gluTessCallback(_tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&Vertex));
        gluTessCallback(_tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&Combine));
        gluTessCallback(_tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&EdgeFlag));
        gluTessCallback(_tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&Error));
        // Under the odd rule, a region that the outline winds round twice counts as outside.
        gluTessProperty(_tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    }
    triangles.clear();
    newPoints.clear();
    _triangles = &triangles;
    _newPoints = &newPoints;
    _points = points;
    _count = count;
    _failed = false;

    // GLU projects along the normal's main axis; hand it the true projection
    // on the plane normal to `normal` instead, in a frame that turns
    // counter-clockwise around it.
    const double length =
        std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    // Written as a negated comparison so that a NaN length is refused along with zero.
    if (!(length > 0) || !std::isfinite(length)) return false;
    const double n[3] = {normal[0] / length, normal[1] / length, normal[2] / length};
    // The axis least aligned with the normal keeps the cross product below well away from zero:
    // the smallest squared component of a unit vector is at most 1/3, so its length is at least
    // sqrt(2/3).
    const int least = (std::fabs(n[0]) <= std::fabs(n[1]) && std::fabs(n[0]) <= std::fabs(n[2]))
                          ? 0
                          : (std::fabs(n[1]) <= std::fabs(n[2]) ? 1 : 2);
    double axis[3] = {0, 0, 0};
    axis[least] = 1;
    double u[3] = {n[1] * axis[2] - n[2] * axis[1], n[2] * axis[0] - n[0] * axis[2],
                   n[0] * axis[1] - n[1] * axis[0]};
    const double ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double &c : u) c /= ul;
    // u, v and n form a right-handed frame. For n = (0, 0, 1) the axis is x, u = (0, 1, 0) and v =
    // (-1, 0, 0), and u x v gives n again.
    const double v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2],
                         n[0] * u[1] - n[1] * u[0]};
    // Sized in full before GLU gets its first pointer, since a later reallocation would leave
    // those pointers dangling.
    _coords.resize(3 * static_cast<std::size_t>(count));
    _newCoords.clear();
    for (int k = 0; k < count; ++k) {
        const float *p = points + 3 * k;
        // Taken relative to the first point, in double, so that small polygons far from the origin
        // keep their precision.
        const double d[3] = {double(p[0]) - points[0], double(p[1]) - points[1],
                             double(p[2]) - points[2]};
        double *c = &_coords[3 * static_cast<std::size_t>(k)];
        c[0] = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
        c[1] = d[0] * v[0] + d[1] * v[1] + d[2] * v[2];
        c[2] = 0;
    }

    // Matches the frame, where every z is 0, and spares GLU from working out a normal of its own.
    gluTessNormal(_tess, 0, 0, 1);
    gluTessBeginPolygon(_tess, this);
    gluTessBeginContour(_tess);
    for (int v = 0; v < count; ++v) gluTessVertex(_tess, &_coords[3 * std::size_t(v)], Encode(v));
    gluTessEndContour(_tess);
    gluTessEndPolygon(_tess);
    _triangles = nullptr;
    _newPoints = nullptr;
    _points = nullptr;

    const std::size_t made = triangles.size();
    const int known = count + static_cast<int>(newPoints.size() / 3);
    // An incomplete triple or an unknown vertex number would make the look-ups below read out of
    // range.
    bool usable = !_failed && made % 3 == 0;
    for (std::size_t t = 0; usable && t < triangles.size(); ++t)
        usable = triangles[t] >= 0 && triangles[t] < known;
    if (!usable) {
        triangles.clear();
        newPoints.clear();
        return false;
    }
    // GLU's output winding depends on how the contour turns; turn the
    // triangles to run like the polygon (counter-clockwise in the frame).
    auto at = [this, count](int vertex) {
        return vertex < count ? &_coords[3 * static_cast<std::size_t>(vertex)]
                              : &_newCoords[3 * static_cast<std::size_t>(vertex - count)];
    };
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const double *a = at(triangles[t]), *b = at(triangles[t + 1]), *c = at(triangles[t + 2]);
        // Twice the signed area: a = (0, 0), b = (0, 1), c = (1, 0) gives -1, so b and c change
        // places. Triangles of zero area stay as they are.
        if ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) < 0)
            std::swap(triangles[t + 1], triangles[t + 2]);
    }
    return true;
}
