/*
 * Frames one import: a root bag brings the unit scale into the mapping service, the traversal
 * state is pointed at the caller's objects, and after the conversion the findings are handed to
 * the result. The state keeps plain pointers to what it is given, so those objects must outlive
 * its use. Finishing empties the findings, so it belongs once, after the last node is converted.
 */
#include "QvImportSetup.h"

#include "QvImportFindings.h"
#include "QvTraversalState.h"
#include "Zyl3DBagRep.h"
#include "ZylVisMapping.h"

#include <filesystem>
#include <utility>

Zyl3DBagRep *QvCreateImportRoot(ZylVisMapping &mapping, float unitScale) {
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    const float s = unitScale;
    root->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(s, 0, 0), ZylMathVectorf(0, s, 0),
                                 ZylMathVectorf(0, 0, s), ZylMathVectorf(0, 0, 0)));
    mapping.SetBagRepRoot(root);
    return root;
}

QvTextureLibrary::Settings QvTextureSettings(const ZylVrmlImportOptions &options) {
    QvTextureLibrary::Settings settings;
    settings.byContent = options.texturesByContent;
    settings.limits.maxPixels = options.texturePixelLimit;
    settings.byteBudget = options.textureByteBudget;
    return settings;
}

void QvPrepareImportState(QvTraversalState &state, const std::string &path,
                          const ZylVrmlImportOptions &options, ZylVisMapping &mapping,
                          const QvFileAccess &files, QvImportFindings &findings,
                          QvTextureLibrary &textures, QvMessageCollector &messages) {
    state.importFolder = std::filesystem::path(path).parent_path().string();
    state.mapping = &mapping;
    // This assignment replaces the whole budget, so the names pointer has to be set after it or it
    // would be lost.
    state.budget = QvRepBudget(options.repLimit, options.maxImportBytes);
    state.budget.names = &findings.repNames;
    state.files = &files;
    state.findings = &findings;
    state.textures = &textures;
    state.textureCoordinates = options.texturesByContent;
    state.messages = &messages;
    state.unitScale = options.unitScale;
}

bool QvFinishImport(QvTraversalState &state, QvImportFindings &findings,
                    ZylVrmlImportResult &result) {
    result.textures = std::move(findings.textures);
    for (const auto &each : findings.leftOut) result.skipped[each.first] += each.second;
    result.hasCamera = findings.hasCamera;
    result.camera = findings.camera;
    result.lights = std::move(findings.lights);
    result.repNames = std::move(findings.repNames);
    // The result is filled before the limit is checked, so a TooLarge result still carries the
    // textures, lights and names found up to then.
    if (!state.budget.Exceeded()) return true;
    result.status = ZylVrmlImportStatus::TooLarge;
    result.reason = state.budget.Reason();
    return false;
}
