// One surfacic rep being assembled from polygons: the facet list of the facet
// mapping service. The points are placed by the current matrix when they are
// set; each polygon is triangulated as it is added (a fan when it is convex in
// its projection on its best-fit plane, the GLU tessellator otherwise); the
// vertices without a normal of their own get a smoothed one when the list is
// ended, and End builds the rep over one shared vertex buffer.
//
// Storage is a handful of flat arrays (per point, per polygon corner, per
// polygon), so that a face set of millions of polygons costs a few tens of
// bytes per corner and time linear in its size.
#ifndef ZYL_FACET_LIST_H
#define ZYL_FACET_LIST_H

#include "Zyl4x4Matrix.h"
#include "ZylFloatArray.h"
#include "ZylPolygonTessellator.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class ZylSurfacicRep;

struct ZylRGBA {
    unsigned char r, g, b, a;
};

class ZylFacetList {
public:
    // vertexOrder: 0 unknown (winding kept as given), 1 counter-clockwise,
    // 2 clockwise (reversed to counter-clockwise); a mirroring placement
    // (negative determinant) reverses the winding once more, so that front
    // faces stay in front. A crease angle (radians) below 0 or not finite
    // counts as 0. The placement is copied; points are p' = p * M.
    ZylFacetList(int vertexOrder, float creaseAngle, const Zyl4x4Matrix &placement);
    ~ZylFacetList();
    ZylFacetList(const ZylFacetList &) = delete;
    ZylFacetList &operator=(const ZylFacetList &) = delete;

    // Copies and places `count` points (3 floats each); a null list or a
    // negative count gives none. The lists are set before the polygons:
    // setting one again starts the polygons over.
    void SetPointList(int count, const float *xyz);
    // Copies `count` normals, carried by the inverse transpose of the
    // placement's axis part and normalised. A normal that cannot be
    // normalised (zero, not finite) counts as absent.
    void SetNormalList(int count, const float *xyz);

    // Adds one polygon; returns the number of triangles it made. Fewer than
    // 3 vertices, or a coordinate index that is negative or not below the
    // number of points: nothing is added (0). `normalIndices` may be null; a
    // normal index of -1, outside the normal list or naming an absent normal
    // gives the vertex a computed normal: its face's normal averaged with
    // those of the other faces at the same point whose angle to it is below
    // the crease angle.
    int AddPolygon(ZylRGBA colour, int vertexCount, const int *coordIndices,
                   const int *normalIndices);

    // Builds the rep (the caller owns it): one vertex buffer, one face per
    // distinct colour in order of first appearance, each with its attribute
    // set (explicit colour, transparency when alpha < 128, shape type
    // `objectType` when 0..3); the rep's own set is the first face's. Null
    // when no polygon made a triangle. The list is empty afterwards.
    ZylSurfacicRep *End(int objectType);

private:
    struct ColourRun {
        int firstPolygon;
        int group;
    };
    struct Tessellated {
        int polygon;
        int firstTriangle;  // index into _tessTriangles, in triangles
        int vertexCount;    // of the polygon as given (the points made follow)
    };
    enum PointState : unsigned char { Used = 1, HasFirst = 2, Special = 4 };

    void ClearPolygons();
    void NewellNormal(const int *ring, int n, double normal[3]) const;
    // The unit normal that faces the front in output winding; false (0 0 0)
    // for a degenerate polygon.
    bool FaceNormal(const double normal[3], float unit[3]) const;
    bool IsFanPolygon(int vertexCount, const int *coordIndices, const double normal[3]) const;
    // For a quadrilateral, from the turns at its four corners: the one
    // reflex corner (0..3), from which a fan covers it; -1 when there is not
    // exactly one, or a corner is straight.
    static int ReflexCornerOfQuad(const double turn[4]);
    // The corner a fan that covers the polygon starts from: 0 when it is a
    // fan as given (IsFanPolygon), the reflex corner of a quadrilateral with
    // one, -1 when the tessellator is needed.
    int FanStart(int vertexCount, const int *coordIndices, const double normal[3]) const;
    int Tessellate(int vertexCount, const int *coordIndices, const double normal[3]);
    int GroupOf(ZylRGBA colour);
    // The face normal of polygon `polygon` as AddPolygon computed it.
    void PolygonFaceNormal(std::size_t polygon, float unit[3]) const;
    void AssignVertices(ZylFloatArray &positions, ZylFloatArray &normals);
    ZylSurfacicRep *BuildRep(ZylFloatArray &&positions, ZylFloatArray &&normals, int objectType);

    Zyl4x4Matrix _placement;
    bool _flip = false;       // output winding is the reverse of the input's
    double _cosCrease = 1.0;  // faces within the crease angle: dot above this
    double _cosHalfCrease = 1.0;

    int _inputPointCount = 0;     // coordinate indices must be below this
    ZylFloatArray _points;        // placed; points the tessellator made follow
    std::vector<float> _normals;  // placed and unit length, or 0 0 0 when absent
    int _normalCount = 0;

    // Per corner (the polygons' vertices, polygon after polygon): the
    // coordinate index, and the given normal or -1 (allocated on the first
    // given normal only).
    std::vector<int> _cornerPoint;
    std::vector<int> _cornerNormal;
    bool _anyGivenNormal = false;
    // Per polygon: first corner (one more entry at the end).
    std::vector<int> _polygonStart;
    // Per point, over the corners that take a computed normal: the sum of
    // their faces' unit normals, the first of them (16-bit fractions), and a
    // PointState.
    ZylFloatArray _pointSum;
    std::vector<int16_t> _pointFirst;
    std::vector<unsigned char> _pointState;
    std::vector<ColourRun> _runs;
    std::vector<ZylRGBA> _groups;
    std::unordered_map<uint32_t, int> _groupOfColour;
    // The polygons the tessellator took, in polygon order, and their triangles
    // as corner triples in input winding.
    std::vector<Tessellated> _tessellated;
    std::vector<int> _tessTriangles;
    long _triangleCount = 0;

    std::unique_ptr<ZylPolygonTessellator> _tessellator;
    std::vector<float> _ring;  // one polygon's points, for the tessellator
    std::vector<int> _ringTriangles;
    std::vector<float> _ringNewPoints;
};

#endif
