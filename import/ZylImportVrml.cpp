// The import entry point: reads a VRML 1.0 file into a node tree, converts
// the tree into new reps under one root bag, and says what it found. A file
// with the VRML97 header goes to the VRML97 import instead.
// Everything one call uses lives in the call: its options, file access,
// facet mapping service, traversal state and the collection of its messages.

#include "QvAttributeConversion.h"
#include "QvFileAccess.h"
#include "QvImportFindings.h"
#include "QvImportSetup.h"
#include "QvInlineResolver.h"
#include "QvMessageCollector.h"
#include "QvMessageSink.h"
#include "QvName.h"
#include "QvNode.h"
#include "QvShapeQueue.h"
#include "QvTextureLibrary.h"
#include "QvThreadPool.h"
#include "QvTraversalState.h"
#include "Vrml97Import.h"
#include "Zyl3DBagRep.h"
#include "ZylNumericLocale.h"
#include "ZylVisMapping.h"
#include "ZylVrmlImport.h"

#include <memory>
#include <new>

namespace {

// The import's own facet mapping service: the platform's, with the import's
// threads for ending its facet lists (a large one split over them, small
// ones each on one of them).
class ZylVrmlImportMapping : public ZylVisMapping {
public:
    ZylVrmlImportMapping(const ZylVrmlImportOptions &options, QvThreadPool &pool) : _pool(pool) {
        SetFlagLevelOfDetail(1);
        SetCreaseAngle(options.creaseAngle);
        _parallelism.workers = _pool.Threads();
        _parallelism.run = [this](std::size_t count, const std::function<void(std::size_t)> &task) {
            _pool.Run(count, task);
        };
        _parallelism.post = [this](std::function<void()> job) { _pool.Post(std::move(job)); };
        _parallelism.helpQueued = [this] { return _pool.RunQueuedJob(); };
        SetFacetParallelism(&_parallelism);
    }
    ~ZylVrmlImportMapping() override = default;

private:
    QvThreadPool &_pool;
    ZylFacetParallelism _parallelism;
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
                     ZylVrmlImportResult &result, QvThreadPool &pool) {
    QvImportFindings findings;
    QvTextureLibrary textures(files, QvTextureSettings(options), &findings);
    ZylVrmlImportMapping mapping(options, pool);
    // Released on every way out until it is handed over, also when memory
    // runs out during the conversion.
    std::unique_ptr<Zyl3DBagRep, void (*)(Zyl3DBagRep *)> root(
        QvCreateImportRoot(mapping, options.unitScale), [](Zyl3DBagRep *bag) { bag->Release(); });
    auto state = std::make_unique<QvTraversalState>();
    QvPrepareImportState(*state, path, options, mapping, files, findings, textures, messages);
    QvShapeQueue shapes(pool, state->budget);
    state->shapes = &shapes;
    std::unique_ptr<QvInlineResolver> inlines;
    if (options.followInlines) {
        inlines = std::make_unique<QvInlineResolver>(path, &tree, files, &messages);
        state->inlines = inlines.get();
    }

    state->budget.NameNext(tree.getName().getString());
    // The tree goes when the conversion ends (see Import).
    state->soleOwner = tree.refCount == 1;
    tree.traverse(state.get());
    shapes.SettleAll();

    if (inlines) result.inlinedFiles = inlines->inlinedFilePaths();
    // What the reads skipped (the inlined files' too); the conversion adds
    // what converted to nothing.
    result.skipped = files.Skipped();
    if (!QvFinishImport(*state, findings, result)) {
        return nullptr;
    }
    return root.release();
}

void Import(const std::string &path, const ZylVrmlImportOptions &options,
            ZylVrmlImportResult &result) {
    QvResetConversionValues();
    QvMessageCollector messages(result.messages, path);
    // One pool for the whole import: the read of long lists, then the
    // conversion.
    QvThreadPool pool(options.threads);
    QvReadOptions readOptions;
    readOptions.lenient = options.lenient;
    readOptions.maxInflatedBytes = options.maxInflatedBytes;
    readOptions.threadPool = &pool;
    const QvFileAccess files(options.readFile, options.inlineRoot, readOptions);

    if (Vrml97IsVrml97File(files, path)) {
        ZylVrmlImportMapping mapping(options, pool);
        Vrml97ImportFile(path, options, files, messages, mapping, pool, result);
        return;
    }

    std::string failure;
    QvReadResult read = files.ReadVrml(path, failure);
    result.skipped = files.Skipped();
    if (!read.opened) {
        Fail(result, ZylVrmlImportStatus::CannotOpen, "cannot open: " + failure);
        return;
    }
    if (!read.limitReached.empty()) {
        Fail(result, ZylVrmlImportStatus::ReadFailed, "read failed: " + read.limitReached);
        return;
    }
    if (!read.validHeader) {
        Fail(result, ZylVrmlImportStatus::NotVrml, "not a VRML file");
        return;
    }
    if (!read.complete || !read.root) {
        Fail(result, ZylVrmlImportStatus::ReadFailed, "read failed");
        return;
    }
    result.format = "VRML 1.0";
    Zyl3DBagRep *root = Convert(*read.root, path, options, files, messages, result, pool);
    // The tree goes before the reps are handed out: its nodes point at them.
    read.root.reset();
    if (!root) {
        QvPostMessage(result.reason + "\n");
        return;
    }
    result.status = ZylVrmlImportStatus::Imported;
    result.SetRoot(root);
}

}  // namespace

ZylVrmlImportResult ZylImportVrml(const std::string &path, const ZylVrmlImportOptions &options) {
    ZylVrmlImportResult result;
    ZylNumericLocaleScope numericLocale;
    try {
        Import(path, options, result);
    } catch (const std::bad_alloc &) {
        // Running out of memory anywhere in the read or the conversion ends
        // the import; what it had made is released on the way out.
        Fail(result, ZylVrmlImportStatus::OutOfMemory, "out of memory");
        result.inlinedFiles.clear();
        result.textures.clear();
        QvPostMessage(result.reason + "\n");
    }
    return result;
}
