/*
 * Runs one import from source file to finished root bag. The source is read into a scene first;
 * only then are the root bag, the traversal state, the shape queue and, when wanted, the Inline
 * files set up, and the conversion fills the bag through the mapping. The queued shapes are
 * settled before the import is finished, and the root goes to the result only on success.
 */
#include "Vrml97Import.h"

#include "QvFileAccess.h"
#include "QvImportFindings.h"
#include "QvImportSetup.h"
#include "QvMessageCollector.h"
#include "QvMessageSink.h"
#include "QvShapeQueue.h"
#include "QvTraversalState.h"
#include "Vrml97InlineFiles.h"
#include "Vrml97SceneConversion.h"
#include "Vrml97SourceFiles.h"
#include "Zyl3DBagRep.h"
#include "ZylVisMapping.h"

#include <memory>

namespace {

void Fail(ZylVrmlImportResult &result, ZylVrmlImportStatus status, const std::string &reason) {
    result.status = status;
    result.reason = reason;
}

}  // namespace

bool Vrml97IsVrml97File(const QvFileAccess &files, const std::string &path) {
    return Vrml97FormatOf(files, path) == Vrml97SourceFormat::Vrml97;
}

void Vrml97ImportFile(const std::string &path, const ZylVrmlImportOptions &options,
                      const QvFileAccess &files, QvMessageCollector &messages,
                      ZylVisMapping &mapping, QvThreadPool &pool, ZylVrmlImportResult &result) {
    const Vrml97ReadOptions readOptions =
        Vrml97ImportReadOptions(options.lenient, options.repLimit, files);
    Vrml97Scene scene;
    bool opened = false;
    std::string failure;
    const bool read = Vrml97ReadSource(files, path, readOptions, scene, opened, failure);
    // Tested before `read`, so that a file that never opened is told apart from one the reader
    // refused.
    if (!opened) {
        Fail(result, ZylVrmlImportStatus::CannotOpen, "cannot open: " + failure);
        return;
    }
    if (!read) {
        Fail(result, ZylVrmlImportStatus::ReadFailed, "read failed");
        return;
    }
    result.format = "VRML97";

    // Released on every way out until it is handed over, also when memory
    // runs out during the conversion.
    std::unique_ptr<Zyl3DBagRep, void (*)(Zyl3DBagRep *)> root(
        QvCreateImportRoot(mapping, options.unitScale), [](Zyl3DBagRep *bag) { bag->Release(); });
    QvImportFindings findings;
    QvTextureLibrary textures(files, QvTextureSettings(options), &findings);
    auto state = std::make_unique<QvTraversalState>();
    QvPrepareImportState(*state, path, options, mapping, files, findings, textures, messages);
    // Declared after the state because it uses the state's budget: locals are destroyed in reverse
    // order, so the queue goes first.
    QvShapeQueue shapes(pool, state->budget);
    state->shapes = &shapes;
    std::unique_ptr<Vrml97InlineFiles> inlines;
    if (options.followInlines)
        inlines = std::make_unique<Vrml97InlineFiles>(path, files, readOptions, &messages);

    std::map<std::string, long> skipped = scene.skipped;
    {
        // The conversion is given `skipped`, which is moved into the result only after this block
        // has ended the conversion.
        Vrml97SceneConversion conversion(*state, inlines.get(), skipped);
        conversion.ConvertOwned(scene);
        shapes.SettleAll();
        if (inlines) {
            result.inlinedFiles = inlines->InlinedFilePaths();
            for (const std::string &nested : conversion.NestedVrml1Files())
                result.inlinedFiles.push_back(nested);
        }
    }
    result.skipped = std::move(skipped);
    if (!QvFinishImport(*state, findings, result)) {
        // The root bag is released as this function returns, so the mapping must not go on holding
        // it as its root.
        mapping.SetBagRepRoot(nullptr);
        QvPostMessage(result.reason + "\n");
        return;
    }
    result.status = ZylVrmlImportStatus::Imported;
    // Ownership passes to the result here; after release() the deleter no longer runs.
    result.SetRoot(root.release());
}
