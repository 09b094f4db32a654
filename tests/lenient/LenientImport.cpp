/*
 * Runs the VRML importer on texts held in a map and reduces its result to plain values that tests
 * can compare. ImportBody wraps one body in a header and passes it to ImportFiles as "top.wrl";
 * the readFile callback then answers requests from the map, so inlined parts are found by their
 * key.
 */
#include "LenientImport.h"

#include <gtest/gtest.h>

#include "CoinReadBack.h"
#include "Zyl3DBagRep.h"

namespace {

// Two of the test files read with Coin; its allocations are released after
// the program's last test.
const ::testing::Environment *const coinEnvironment =
    ::testing::AddGlobalTestEnvironment(new CoinEnvironment);

}  // namespace

const char kQuad[] = "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
                     "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }";

std::string VrmlText(const std::string &body) { return "#VRML V1.0 ascii\n" + body + "\n"; }

LenientOutcome ImportFiles(const std::map<std::string, std::string> &files, bool lenient) {
    ZylVrmlImportOptions options;
    options.unitScale = 1;
    options.followInlines = true;
    options.lenient = lenient;
    // The callback holds the map by reference, which suffices because the import finishes before
    // ImportFiles returns.
    options.readFile = [&files](const std::string &path, std::string &bytes, std::string &reason) {
        const auto found = files.find(path);
        if (found == files.end()) {
            reason = "not served";
            return false;
        }
        bytes = found->second;
        return true;
    };
    ZylVrmlImportResult result = ZylImportVrml("top.wrl", options);
    LenientOutcome outcome;
    outcome.status = result.status;
    outcome.skipped = result.skipped;
    outcome.hasCamera = result.hasCamera;
    // Every kind other than Warning is filed under errors.
    for (const ZylVrmlMessage &message : result.messages)
        (message.kind == ZylVrmlMessage::Kind::Warning ? outcome.warnings : outcome.errors)
            .push_back(message.text);
    // Without a root the scene keeps its default values.
    if (Zyl3DBagRep *root = result.TakeRoot()) {
        ZylSummarizeScene(root, outcome.scene);
        root->Release();
    }
    return outcome;
}

LenientOutcome ImportBody(const std::string &body, bool lenient) {
    return ImportFiles({{"top.wrl", VrmlText(body)}}, lenient);
}
