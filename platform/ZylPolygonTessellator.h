// Triangulation of the polygons a fan cannot take (concave, self-touching or,
// in projection, folded ones) through the GLU tessellator. GLU needs no GL
// context for this; one tessellator object is made on first use and kept.
#ifndef ZYL_POLYGON_TESSELLATOR_H
#define ZYL_POLYGON_TESSELLATOR_H

#include <vector>

struct GLUtesselator;

class ZylPolygonTessellator {
public:
    ZylPolygonTessellator() = default;
    ~ZylPolygonTessellator();
    ZylPolygonTessellator(const ZylPolygonTessellator &) = delete;
    ZylPolygonTessellator &operator=(const ZylPolygonTessellator &) = delete;

    // Triangulates the closed polygon of `count` points (3 floats each),
    // projected on the plane normal to `normal`. The triangles go to
    // `triangles` as triples of vertex numbers: 0 to count - 1 for the
    // polygon's own points, count, count + 1, ... for points that the
    // tessellator made where edges cross, whose coordinates go to
    // `newPoints`. Every triangle turns like the polygon (counter-clockwise
    // around `normal`) in that projection. Returns false, with both outputs
    // empty, when the tessellator reports an error.
    bool Triangulate(const float *points, int count, const double normal[3],
                     std::vector<int> &triangles, std::vector<float> &newPoints);

private:
    static void Begin(unsigned int type, void *self);
    static void Vertex(void *vertex, void *self);
    static void Combine(double coords[3], void *vertices[4], float weights[4], void **out,
                        void *self);
    static void EdgeFlag(unsigned char flag, void *self);
    static void Error(unsigned int code, void *self);

    GLUtesselator *_tess = nullptr;
    std::vector<double> _coords;     // projected; GLU keeps pointers into it until the polygon ends
    std::vector<double> _newCoords;  // projected coordinates of the points made
    std::vector<int> *_triangles = nullptr;
    std::vector<float> *_newPoints = nullptr;
    const float *_points = nullptr;
    int _count = 0;
    bool _failed = false;
};

#endif
