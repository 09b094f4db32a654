#ifndef VRML97_SCENE_SUMMARY_H
#define VRML97_SCENE_SUMMARY_H

// What a VRML97 scene holds, counted for reports as the VRML 1.0 tree's
// summary counts it (the `zylvrml check` line): a node shared through USE
// is counted once.

#include "Vrml97Node.h"
#include "ZylVrmlExport.h"

struct ZYL_VRML_API Vrml97SceneSummary {
    long nodes = 0;        // distinct nodes
    long coordinates = 0;  // points of the Coordinate nodes
    long faceIndices = 0;  // coordIndex entries of the IndexedFaceSet nodes

    static Vrml97SceneSummary Of(const Vrml97Scene &scene);
};

#endif
