// A face set's facet list as the traversal would have fed it: its points,
// normals and polygons, copied, so that the whole list (triangulation
// included) can be made and ended on another thread, after the nodes it came
// from are gone.
#ifndef QV_RECORDED_FACETS_H
#define QV_RECORDED_FACETS_H

#include "ZylFacetColourGroups.h"

#include <climits>
#include <cstddef>
#include <vector>

class ZylFacetList;

class QvRecordedFacets {
public:
    // The most corners of a polygon that cannot take the facet list's
    // fallback to a fan of its outline (the tessellator's work on it stays
    // far within its budget): an importer that warns about fans in the
    // traversal's order of messages records no larger polygon.
    static const int kMostCorners = 64;

    // Copies `count` points (3 floats each); a null list or a negative count
    // gives none. The same for the normals.
    void SetPoints(int count, const float *xyz);
    void SetNormals(int count, const float *xyz);
    // Room for polygons of `corners` corners in all.
    void Reserve(long long corners);
    // Copies the polygon, as ZylFacetList::AddPolygon takes it; a negative
    // count counts as 0. `normalIndices` come with every polygon when
    // normals are set, and with none otherwise.
    void AddPolygon(ZylRGBA colour, int count, const int *coordIndices, const int *normalIndices);

    long long Corners() const { return static_cast<long long>(_corners.size()); }
    long long Polygons() const { return static_cast<long long>(_counts.size()); }
    // The most triangles the polygons can make (a triangle one, a polygon of
    // n corners crossing itself at most n^2 + n).
    long long MostTriangles() const { return _mostTriangles; }

    // Feeds the points, normals and polygons to `list` in order. No polygon
    // falls back to a fan (see kMostCorners).
    void FeedTo(ZylFacetList &list) const;

private:
    std::vector<float> _points, _normals;
    std::vector<ZylRGBA> _colours;
    std::vector<int> _counts;
    std::vector<int> _corners;
    // The normal indices, one per corner, when normals are set.
    std::vector<int> _cornerNormals;
    long long _mostTriangles = 0;
};

#endif
