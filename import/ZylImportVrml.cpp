// The import entry point: reads a VRML 1.0 file into a node tree, converts
// the tree into new reps under one root bag, and says what it found.
// Everything one call uses lives in the call: its options, file access,
// facet mapping service, traversal state and the collection of its messages.

#include "QvAttributeConversion.h"
#include "QvFileAccess.h"
#include "QvImportFindings.h"
#include "QvInlineResolver.h"
#include "QvMessageCollector.h"
#include "QvMessageSink.h"
#include "QvNode.h"
#include "QvTraversalState.h"
#include "Zyl3DBagRep.h"
#include "ZylNumericLocale.h"
#include "ZylVisMapping.h"
#include "ZylVrmlImport.h"

#include <filesystem>
#include <memory>

namespace {

// The import's own facet mapping service; it adds nothing to the platform's.
class ZylVrmlImportMapping : public ZylVisMapping {
public:
    ~ZylVrmlImportMapping() override = default;
};

void Fail(ZylVrmlImportResult &result, ZylVrmlImportStatus status, const std::string &reason) {
    result.status = status;
    result.reason = reason;
}

// Converts the tree into a new root bag and records what the conversion
// found in `result`; null when the scene needs more reps than the options
// allow (the result then says so).
Zyl3DBagRep *Convert(QvNode &tree, const std::string &path, const ZylVrmlImportOptions &options,
                     const QvFileAccess &files, QvMessageCollector &messages,
                     ZylVrmlImportResult &result) {
    QvImportFindings findings;
    ZylVrmlImportMapping mapping;
    mapping.SetFlagLevelOfDetail(1);
    mapping.SetCreaseAngle(options.creaseAngle);
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    const float s = options.unitScale;
    root->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(s, 0, 0), ZylMathVectorf(0, s, 0),
                                 ZylMathVectorf(0, 0, s), ZylMathVectorf(0, 0, 0)));
    mapping.SetBagRepRoot(root);

    auto state = std::make_unique<QvTraversalState>();
    state->importFolder = std::filesystem::path(path).parent_path().string();
    state->mapping = &mapping;
    state->budget = QvRepBudget(options.repLimit);
    state->files = &files;
    state->findings = &findings;
    state->messages = &messages;
    state->unitScale = s;
    std::unique_ptr<QvInlineResolver> inlines;
    if (options.followInlines) {
        inlines = std::make_unique<QvInlineResolver>(path, &tree, files, &messages);
        state->inlines = inlines.get();
    }

    tree.traverse(state.get());

    if (inlines) result.inlinedFiles = inlines->inlinedFilePaths();
    result.textures = std::move(findings.textures);
    result.hasCamera = findings.hasCamera;
    result.camera = findings.camera;
    if (state->budget.Exceeded()) {
        Fail(result, ZylVrmlImportStatus::TooLarge,
             "scene too large: more than " + std::to_string(state->budget.Limit()) + " reps");
        root->Release();
        return nullptr;
    }
    return root;
}

}  // namespace

ZylVrmlImportResult ZylImportVrml(const std::string &path, const ZylVrmlImportOptions &options) {
    ZylVrmlImportResult result;
    ZylNumericLocaleScope numericLocale;
    QvResetConversionValues();
    QvMessageCollector messages(result.messages, path);
    QvReadOptions readOptions;
    readOptions.maxInflatedBytes = options.maxInflatedBytes;
    const QvFileAccess files(options.readFile, options.inlineRoot, readOptions);

    std::string failure;
    QvReadResult read = files.ReadVrml(path, failure);
    if (!read.opened) {
        Fail(result, ZylVrmlImportStatus::CannotOpen, "cannot open: " + failure);
        return result;
    }
    if (!read.limitReached.empty()) {
        Fail(result, ZylVrmlImportStatus::ReadFailed, "read failed: " + read.limitReached);
        return result;
    }
    if (!read.validHeader) {
        Fail(result, ZylVrmlImportStatus::NotVrml, "not a VRML file");
        return result;
    }
    if (!read.complete || !read.root) {
        Fail(result, ZylVrmlImportStatus::ReadFailed, "read failed");
        return result;
    }
    result.format = "VRML 1.0";
    Zyl3DBagRep *root = Convert(*read.root, path, options, files, messages, result);
    // The tree goes before the reps are handed out: its nodes point at them.
    read.root.reset();
    if (!root) {
        QvPostMessage(result.reason + "\n");
        return result;
    }
    result.status = ZylVrmlImportStatus::Imported;
    result.SetRoot(root);
    return result;
}
