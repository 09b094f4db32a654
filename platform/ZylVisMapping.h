// Stand-in for the host platform's facet mapping service: what an importer
// uses to build a rep tree.
//
// The service keeps a stack of bag contexts, each a bag and the current
// matrix for what is built in it. The root context (SetBagRepRoot) starts
// with the identity; a bag pushed later starts with a copy of its parent's
// current matrix, and PopBag returns to the parent's context, so that a
// transformation made inside a bag ends with it. Shapes apply the current
// matrix to their points themselves (Zyl4x4Matrix's row-vector convention);
// the root bag's own matrix (the unit scale) is the importer's.
//
// A level-of-detail bag records, for each child added to it, the sag set
// last with SetLoDSag.
//
// Facet lists: StartFacetList ... EndFacetList assemble one surfacic rep
// through a ZylFacetList placed by the current matrix at the start. A list
// started and never ended is discarded by the next start or the service's
// destruction. TakeFacetList hands the started list over instead, so that
// it can be ended elsewhere (its End makes the rep EndFacetList would), and
// ReserveChild keeps that rep's place in the current bag meanwhile.
//
// One service is the current mapping of a thread at a time
// (SetCurrentMapping); its destruction clears the registration when it is
// the one registered on the destroying thread.
#ifndef ZYL_VIS_MAPPING_H
#define ZYL_VIS_MAPPING_H

#include "Zyl4x4Matrix.h"
#include "ZylFacetList.h"

#include <memory>
#include <vector>

class Zyl3DBagRep;
class Zyl3DLodRep;
class ZylRep;
class ZylSurfacicRep;

class ZylVisMapping {
public:
    ZylVisMapping();
    virtual ~ZylVisMapping();
    ZylVisMapping(const ZylVisMapping &) = delete;
    ZylVisMapping &operator=(const ZylVisMapping &) = delete;

    static void SetCurrentMapping(ZylVisMapping *mapping);
    static ZylVisMapping *GetCurrentMapping();

    // 1: PushLoDBag makes level-of-detail bags; 0: ordinary bags. Default 0.
    void SetFlagLevelOfDetail(int flag) { _levelOfDetail = flag; }
    int GetFlagLevelOfDetail() const { return _levelOfDetail; }

    void SetCreaseAngle(float angle) { _creaseAngle = angle; }
    float GetCreaseAngle() const { return _creaseAngle; }

    // Makes `root` (not owned; the importer hands it to its caller) the bottom
    // context, with the identity as current matrix. Any earlier contexts are
    // dropped. Null leaves the service without a bag.
    void SetBagRepRoot(Zyl3DBagRep *root);

    // A new bag, added under the current bag, becomes current and is returned
    // (borrowed: the parent holds it). Null without a root.
    Zyl3DBagRep *PushBag();
    // The same with a level-of-detail bag (an ordinary bag when the
    // level-of-detail flag is off).
    Zyl3DBagRep *PushLoDBag();
    // Returns to the enclosing bag; the root context is never left.
    void PopBag();
    // Null without a root.
    Zyl3DBagRep *GetCurrentBag() const;

    // Adds the rep under the current bag, taking over the caller's reference
    // (released when there is no bag, or when the rep is one of the open bags,
    // which would become its own descendant).
    void AddChildToCurrentBag(ZylRep *rep);
    // Sag of the children added next to a level-of-detail bag.
    void SetLoDSag(float sag) { _lodSag = sag; }

    // The current matrix, changed in place by the importer; null without a root.
    Zyl4x4Matrix *GetCurrentMatrix();

    void StartFacetList(int vertexOrder);
    // Threads that the facet lists started from now on may end their work
    // on (not owned; null: none).
    void SetFacetParallelism(const ZylFacetParallelism *parallel) { _facetParallelism = parallel; }
    void SetPointList(int count, const float *xyz, int);
    void SetNormalList(int count, const float *xyz, int);
    // The facet list's count of triangles made (negated for a polygon that
    // crossed itself too often and was made a fan of its outline); 0 without
    // a started list.
    int AddPolygon(ZylRGBA colour, int count, const int *coordIndices, const int *normalIndices,
                   int);
    // The new surfacic rep (the caller's reference), or null.
    ZylSurfacicRep *EndFacetList(int objectType);

    // What the started facet list holds so far (zeros without one): the
    // corners and polygons handed to AddPolygon and the triangles they made.
    struct FacetListSize {
        long long corners = 0;
        long long polygons = 0;
        long long triangles = 0;
    };
    const FacetListSize &GetFacetListSize() const { return _facetListSize; }
    // The started facet list, taken from the service (null without one).
    std::unique_ptr<ZylFacetList> TakeFacetList();
    // A new facet list as StartFacetList would start it now (placed by the
    // current matrix, with the crease angle and threads set), for the caller.
    std::unique_ptr<ZylFacetList> NewFacetList(int vertexOrder) const;

    // A place in a bag held by a null child until the rep made for it comes.
    struct ChildSlot {
        Zyl3DBagRep *bag = nullptr;
        int index = -1;
    };
    // Keeps the next place of the current bag (with the sag set last, in a
    // level-of-detail bag); an empty slot without a root.
    ChildSlot ReserveChild();
    // Whether the current bag is a level-of-detail bag (whose levels keep
    // their places).
    bool CurrentBagIsLoD() const;
    // Puts the rep (taking over the reference) in its kept place; the bag
    // must still be alive. A rep for an empty slot is released.
    static void FillChild(const ChildSlot &slot, ZylRep *rep);
    // Gives a kept place of an ordinary bag up: the children after it move
    // one place up.
    static void DropChild(const ChildSlot &slot);

private:
    struct BagContext {
        Zyl3DBagRep *bag;
        Zyl4x4Matrix matrix;
    };

    Zyl3DBagRep *Push(Zyl3DBagRep *bag);
    // Hands the rep to the current bag (there is one), as a level when it is
    // a level-of-detail bag.
    void AddToCurrentBag(ZylRep *rep);

    std::vector<BagContext> _contexts;
    std::unique_ptr<ZylFacetList> _facetList;
    FacetListSize _facetListSize;
    int _levelOfDetail = 0;
    float _creaseAngle = 0.5f;
    float _lodSag = 0.0f;
    const ZylFacetParallelism *_facetParallelism = nullptr;
};

#endif
