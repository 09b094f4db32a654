// Lights make no rep; the import records each one it meets, placed where it
// stands, for its result (a glTF export writes them as lights).
#ifndef QV_LIGHT_RECORDING_H
#define QV_LIGHT_RECORDING_H

#include "ZylVrmlImport.h"

class QvTraversalState;

// The placement of what stands at the current point of the conversion: the
// transformations in force there, then the unit scale (sixteen floats, the
// platform's row-vector order); false without a current matrix.
bool QvScenePlacement(const QvTraversalState &state, float placement[16]);

// Places `light` by the transformations in force and the unit scale (as the
// camera is placed) and adds it to the findings; nothing without findings
// or a current matrix.
void QvRecordLight(QvTraversalState &state, ZylVrmlLight light);

#endif
