// One surfacic rep being assembled from polygons: the facet list of the facet
// mapping service. The points are placed by the current matrix when they are
// set; each polygon is triangulated as it is added (a fan when it is convex in
// its projection on its best-fit plane, else a triangulation of the simple
// polygon, or the GLU tessellator for one that crosses itself); the
// vertices without a normal of their own get a smoothed one when the list is
// ended, and End builds the rep over one shared vertex buffer.
//
// The work is done in phases, each in its own file with the state it owns:
// the polygons as added (ZylFacetPolygons), triangulation
// (ZylFacetTriangulation), the points' gathering of their faces' normals
// (ZylFacetPointNormals, over the End's workers), smoothing
// (ZylFacetSmoothing), welding of corners
// into vertices (ZylFacetWelding), grouping by colour (ZylFacetColourGroups)
// and building the rep (ZylFacetRepBuilder). This class runs them in turn.
//
// Storage is a handful of flat arrays (per point, per polygon corner, per
// polygon), so that a face set of millions of polygons costs a few tens of
// bytes per corner and time linear in its size.
#ifndef ZYL_FACET_LIST_H
#define ZYL_FACET_LIST_H

#include "Zyl4x4Matrix.h"
#include "ZylFacetColourGroups.h"
#include "ZylFacetParallelism.h"
#include "ZylFacetPointNormals.h"
#include "ZylFacetPolygons.h"
#include "ZylFacetSmoothing.h"
#include "ZylFacetTriangulation.h"
#include "ZylTrivialArray.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

class ZylSurfacicRep;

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

    // Adds one polygon; returns the number of triangles it made, negated
    // when the polygon crosses itself too often to be tessellated within
    // the work budget and a fan of its outline stands in for it. Fewer than
    // 3 vertices, or a coordinate index that is negative or not below the
    // number of points: nothing is added (0). `normalIndices` may be null; a
    // normal index of -1, outside the normal list or naming an absent normal
    // gives the vertex a computed normal: its face's normal averaged with
    // those of the other faces at the same point whose angle to it is below
    // the crease angle.
    //
    // In a large list (as many points as a split over workers takes), a
    // triangle or quadrilateral without normal indices is held in a batch
    // (the quadrilaterals' normals and fan corners are found over the
    // workers; a full batch is added on a worker, when the parallelism can
    // post work, while the next one fills) and answers what it will make: 1
    // for a triangle, 2 for a quadrilateral, as a fan or cut by the
    // tessellator (four points never exceed its budget).
    int AddPolygon(ZylRGBA colour, int vertexCount, const int *coordIndices,
                   const int *normalIndices);

    // Builds the rep (the caller owns it): one vertex buffer, one face per
    // distinct colour in order of first appearance, each with its attribute
    // set (explicit colour, transparency when alpha < 128, shape type
    // `objectType` when 0..3); the rep's own set is the first face's. Null
    // when no polygon made a triangle. The list is empty afterwards.
    ZylSurfacicRep *End(int objectType);

    // Threads that SetPointList, AddPolygon and End may spread their work
    // over (not owned; null: the caller's alone). The rep is the same
    // whatever they are. A batch in flight is added before they change.
    void SetParallelism(const ZylFacetParallelism *parallel);

private:
    void ClearPolygons();
    // Adds one polygon whose indices were checked, of Newell normal `normal`
    // and fan start `fanStart` (FanStart), as AddPolygon does.
    int AddChecked(ZylRGBA colour, int vertexCount, const int *coordIndices,
                   const int *normalIndices, const double normal[3], int fanStart);
    // Adds the batched polygons, in the order they came, once the batch in
    // flight is added. With `mayPost`, a large list that may post work and
    // whose batch needs no tessellator sends the batch off to be added on a
    // worker while the next one fills: it is then in flight.
    void FlushBatch(bool mayPost = false);
    struct Batch;
    // Adds the batch's polygons (their normals and fan starts found).
    void AddBatch(const Batch &batch);
    // Waits for the batch in flight to be added (helping with the queued
    // jobs meanwhile), and throws what its adding threw.
    void WaitForFlight();
    // The corners the polygons added and in flight have.
    std::size_t CornersAdded() const {
        return _flightBusy ? _flightCornerEnd : _polygons.cornerPoint.size();
    }

    Zyl4x4Matrix _placement;
    ZylFacetCrease _crease;
    ZylFacetPolygons _polygons;
    ZylFacetTriangulator _triangulator;
    ZylFacetPointNormals _pointNormals;
    ZylFacetColourGroups _colours;
    const ZylFacetParallelism *_parallel = nullptr;
    // A batch: four coordinate indices (a triangle's fourth is -1) and a
    // colour per polygon, the number of corners they have, and the
    // quadrilaterals' normals and fan starts once found. Its arrays are kept
    // from batch to batch, each large one a block of its own that goes back
    // to the system when the list ends.
    struct Batch {
        ZylIntArray corners;
        ZylTrivialArray<ZylRGBA> colours;
        std::size_t cornerCount = 0;
        ZylTrivialArray<double> normals;
        ZylIntArray fanStarts;

        std::size_t Size() const { return colours.Size(); }
        void Clear() {
            corners.Clear();
            colours.Clear();
            cornerCount = 0;
        }
        void Free() {
            corners.Free();
            colours.Free();
            cornerCount = 0;
            normals.Free();
            fanStarts.Free();
        }
    };
    bool _batchSmall = false;
    Batch _batch;
    // The batch in flight (swapped with the one filled), the corners the
    // list has once it is added, and how its adding went. Only
    // `_flightDone` and `_flightFailure` are shared with the worker.
    Batch _flight;
    bool _flightBusy = false;
    std::size_t _flightCornerEnd = 0;
    std::mutex _flightMutex;
    std::condition_variable _flightEnded;
    bool _flightDone = false;
    std::exception_ptr _flightFailure;
};

#endif
