// The import entry point: reads a VRML 1.0 file into a node tree, converts
// the tree into new reps under one root bag and hands the bag to the caller.

#include "QvAttributeConversion.h"
#include "QvInlineResolver.h"
#include "QvNode.h"
#include "QvRead.h"
#include "QvTraversalState.h"
#include "Zyl3DBagRep.h"
#include "ZylNumericLocale.h"
#include "ZylSystem.h"
#include "ZylVisMapping.h"
#include "ZylVrml.h"
#include "ZylVrmlImportSettings.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// The import's own facet mapping service; it adds nothing to the platform's.
class ZylVrmlImportMapping : public ZylVisMapping {
public:
    ~ZylVrmlImportMapping() override = default;
};

// The scale from file units to scene units.
float UnitScale() {
    float scale = 1.0f;
    switch (ZylGetVrmlImportUnit()) {
    case 1:
        scale = 10.0f;
        break;
    case 2:
        scale = 1000.0f;
        break;
    default:
        break;
    }
    const char *unit = ZylGetEnv("ZylVrmlUnit");
    if (unit && std::strcmp(unit, "mm") == 0) scale = 1.0f;
    return scale;
}

// Per thread: the count belongs to the import that ran on the caller's thread.
thread_local int lastInlinedFileCount = 0;

}  // namespace

extern "C" int ZylGetVrmlImportInlinedFileCount() { return lastInlinedFileCount; }

extern "C" Zyl3DBagRep *ZylLoadVrml(const char *path) {
    ZylNumericLocaleScope numericLocale;
    QvResetConversionValues();
    lastInlinedFileCount = 0;

    QvReadResult read = QvReadFile(path);
    if (!read.opened) return nullptr;
    if (!read.complete || !read.root) {
        fputs("Read was bad\n", stdout);
        return nullptr;
    }

    auto state = std::make_unique<QvTraversalState>();
    state->importFolder = std::filesystem::path(path).parent_path().string();
    std::unique_ptr<QvInlineResolver> inlines;
    if (ZylGetVrmlImportFollowInlines()) {
        inlines =
            std::make_unique<QvInlineResolver>(path, read.root.get(), ZylGetVrmlImportInlineRoot());
        state->inlines = inlines.get();
    }
    auto mapping = std::make_unique<ZylVrmlImportMapping>();
    mapping->SetFlagLevelOfDetail(1);
    ZylVisMapping::SetCurrentMapping(mapping.get());

    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    const float s = UnitScale();
    mapping->SetCreaseAngle(ZylGetVrmlImportCreaseAngle());
    root->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(s, 0, 0), ZylMathVectorf(0, s, 0),
                                 ZylMathVectorf(0, 0, s), ZylMathVectorf(0, 0, 0)));
    mapping->SetBagRepRoot(root);

    read.root->traverse(state.get());

    const bool tooLarge = mapping->IsRepLimitExceeded();
    const long limit = mapping->GetRepLimit();
    const int inlinedFiles = inlines ? inlines->inlinedFileCount() : 0;
    read.root.reset();
    inlines.reset();
    mapping.reset();
    state.reset();
    if (tooLarge) {
        fprintf(stderr, "scene too large: more than %ld reps\n", limit);
        root->Release();
        return nullptr;
    }
    lastInlinedFileCount = inlinedFiles;
    return root;
}
