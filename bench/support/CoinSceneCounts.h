#ifndef ZYL_BENCH_COIN_SCENE_COUNTS_H
#define ZYL_BENCH_COIN_SCENE_COUNTS_H

// What Coin read of a mesh file, to show that its read did the whole work:
// the points of its Coordinate3 nodes and the coordIndex entries of its
// IndexedFaceSet nodes (the counts the module's QvTreeSummary gives).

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
        return counts;
    }
};

#endif
