#ifndef ZYL_BENCH_COIN_SCENE_COUNTS_H
#define ZYL_BENCH_COIN_SCENE_COUNTS_H

// What Coin read of a mesh file, to show that its read did the whole work:
// the points of its Coordinate3 nodes and the coordIndex entries of its
// IndexedFaceSet nodes (the counts the module's QvTreeSummary gives), or
// of their VRML97 counterparts.

#include <Inventor/VRMLnodes/SoVRMLCoordinate.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedFaceSet.h>
#include <Inventor/VRMLnodes/SoVRMLShape.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoNode.h>

struct CoinSceneCounts {
    long coordinates = 0;
    long faceIndices = 0;

    // Every node of the scene counted once (the benchmark files have no USE).
    static CoinSceneCounts of(SoNode *root) {
        CoinSceneCounts counts;
        SoSearchAction search;
        search.setInterest(SoSearchAction::ALL);
        search.setType(SoCoordinate3::getClassTypeId());
        search.apply(root);
        for (int i = 0; i < search.getPaths().getLength(); ++i)
            counts.coordinates +=
                static_cast<SoCoordinate3 *>(search.getPaths()[i]->getTail())->point.getNum();
        search.reset();
        search.setInterest(SoSearchAction::ALL);
        search.setType(SoIndexedFaceSet::getClassTypeId());
        search.apply(root);
        for (int i = 0; i < search.getPaths().getLength(); ++i)
            counts.faceIndices += static_cast<SoIndexedFaceSet *>(search.getPaths()[i]->getTail())
                                      ->coordIndex.getNum();
        // A VRML97 shape holds its geometry in a field, which the search does
        // not enter: the shapes are found, their fields followed.
        search.reset();
        search.setInterest(SoSearchAction::ALL);
        search.setType(SoVRMLShape::getClassTypeId());
        search.apply(root);
        for (int i = 0; i < search.getPaths().getLength(); ++i) {
            auto *shape = static_cast<SoVRMLShape *>(search.getPaths()[i]->getTail());
            SoNode *geometry = shape->geometry.getValue();
            if (!geometry || !geometry->isOfType(SoVRMLIndexedFaceSet::getClassTypeId())) continue;
            auto *faces = static_cast<SoVRMLIndexedFaceSet *>(geometry);
            counts.faceIndices += faces->coordIndex.getNum();
            SoNode *coord = faces->coord.getValue();
            if (coord && coord->isOfType(SoVRMLCoordinate::getClassTypeId()))
                counts.coordinates += static_cast<SoVRMLCoordinate *>(coord)->point.getNum();
        }
        return counts;
    }
};

#endif
