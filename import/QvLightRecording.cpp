/*
 * Places a light by the matrix in force when it is met, scales it to the result's units and stores
 * it in the findings.
 */
#include "QvLightRecording.h"

#include "QvImportFindings.h"
#include "QvTraversalState.h"
#include "Zyl4x4Matrix.h"
#include "ZylVisMapping.h"

#include <algorithm>
#include <utility>

bool QvScenePlacement(const QvTraversalState &state, float placement[16]) {
    const Zyl4x4Matrix *current = state.mapping ? state.mapping->GetCurrentMatrix() : nullptr;
    if (!current) return false;
    const float s = state.unitScale;
    const Zyl4x4Matrix scale(ZylMathVectorf(s, 0, 0), ZylMathVectorf(0, s, 0),
                             ZylMathVectorf(0, 0, s), ZylMathVectorf(0, 0, 0));
    // With row vectors the left factor applies first: a translation of 2 under a unit scale of 0.5
    // ends at 1.
    const Zyl4x4Matrix placed = *current * scale;
    std::copy(placed.GetCoefficients(), placed.GetCoefficients() + 16, placement);
    return true;
}

void QvRecordLight(QvTraversalState &state, ZylVrmlLight light) {
    if (!state.findings || !QvScenePlacement(state, light.placement)) return;
    state.findings->lights.push_back(std::move(light));
}
