/*
 * Takes one input through checks, import and writing, and turns what happens into text in the
 * outcome instead of printing it. The checks that need no import come first, then the import, then
 * a second check of the output that needs the import's result, and last the writer. A step that
 * fails adds its reason to the report and returns at once, with converted still false.
 * RootReference holds the imported scene, so the returns after the import need no release of their
 * own.
 */
#include "ZylFileConversion.h"

#include "ZylImportOptions.h"

#include "Zyl3DBagRep.h"
#include "ZylInputCheck.h"
#include "ZylMessagePrinter.h"
#include "ZylOutputCheck.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlGltf.h"
#include "ZylVrmlOptions.h"

#include <cerrno>
#include <system_error>

namespace {

// Starts the lines that say why a conversion failed. It is a plain character array, so the operand
// added to it first must be a std::string.
const char kCommand[] = "zylvrml convert: ";

// Releases the imported root on every way out.
class RootReference {
public:
    // Takes over the caller's reference without adding one; a null root is allowed and releases
    // nothing.
    explicit RootReference(Zyl3DBagRep *root) : _root(root) {}
    ~RootReference() {
        if (_root) _root->Release();
    }
    // A copy would release the same reference a second time.
    RootReference(const RootReference &) = delete;
    RootReference &operator=(const RootReference &) = delete;
    Zyl3DBagRep *Get() const { return _root; }

private:
    Zyl3DBagRep *_root;
};

}  // namespace

ZylFileConversion::Outcome ZylFileConversion::Run() const {
    Outcome outcome;
    const bool fromStandardInput = ZylIsStandardStream(input);
    const std::string shownInput = fromStandardInput ? kZylStandardInputName : input;
    const std::string shownOutput = ZylIsStandardStream(output) ? "standard output" : output;
    // One check object serves three questions below: whether the output clashes with the input,
    // whether it can be written, and whether it clashes with what the import read. An empty answer
    // means no objection.
    const ZylOutputCheck check(output);
    std::string refusal = check.AgainstInput(input);
    if (!refusal.empty()) {
        outcome.report = kCommand + output + ": " + refusal + "; nothing written\n";
        return outcome;
    }
    const ZylInputProblem problem = fromStandardInput
                                        ? ZylCheckInputStart(shownInput, standardInput->Bytes())
                                        : ZylCheckInput(input);
    if (problem.found) {
        outcome.report = kCommand + problem.message + "\n";
        return outcome;
    }
    // Asked before the import, so that an output that cannot be written does not cost a whole
    // import first.
    const std::string unwritable = check.Unwritable();
    if (!unwritable.empty()) {
        outcome.report = kCommand + shownOutput + " could not be written as " + format->name +
                         ": " + unwritable + "\n";
        return outcome;
    }

    ZylVrmlImportResult imported =
        fromStandardInput
            ? ZylImportVrml(standardInput->ImportPath(), standardInput->ServingOptions(*options))
            : ZylImportVrml(input, *options);
    // Gathered before the root is tested, so that a failed import still reports its messages ahead
    // of the reason.
    for (const ZylVrmlMessage &message : imported.messages)
        if (ZylShowsMessage(message))
            outcome.report += ZylMessageLine(
                message, fromStandardInput ? standardInput->Shown(message.file) : message.file);
    // Only the root is taken out of the result: the check against the import and the glTF writer
    // still use the rest of it, so it must stay alive until the end.
    const RootReference root(imported.TakeRoot());
    if (!root.Get()) {
        outcome.report +=
            kCommand + shownInput + " could not be imported (" + imported.reason + ")\n";
        return outcome;
    }
    outcome.report += ZylLeftOutLine("convert", shownInput, imported);
    refusal = check.AgainstImport(imported, input);
    if (!refusal.empty()) {
        outcome.report += kCommand + output + ": " + refusal + "; nothing written\n";
        return outcome;
    }
    // The writers only say that they failed; the file they write through
    // leaves the system's reason in errno.
    errno = 0;
    const std::string path = ZylIsStandardStream(output) ? "/dev/stdout" : output;
    // glTF takes the import's names, camera and lights as well.
    const std::string keyword = format->keyword;
    ZylRep *reps[] = {root.Get()};
    // Both glTF forms share one writer, with a flag for the binary one. Other formats go through
    // their own write function, which also gets the thread count.
    const int written = keyword == "glb" || keyword == "gltf"
                            ? ZylSaveGltfImported(reps, 1, ZylUnicodeString(path.c_str()),
                                                  keyword == "glb", maxNodes, imported)
                            : format->write(root.Get(), path.c_str(), maxNodes, options->threads);
    // Status 2 means two things: nesting too deep for VRML, and too many nodes for the other
    // formats. The VRML case must therefore be tested first, or it would be reported as a node
    // limit.
    if (written == 2 && std::string(format->keyword) == "wrl") {
        outcome.report += kCommand + shownOutput + " could not be written as " + format->name +
                          ": the scene nests deeper than the " +
                          std::to_string(ZylVrmlOptions::maxNestingDepth) +
                          " levels a VRML 1.0 file read back here may have\n";
        return outcome;
    }
    if (written == 2) {
        outcome.report += kCommand + shownOutput + ": scene too large for " + format->name +
                          ": more than " + std::to_string(maxNodes) +
                          " nodes (--max-nodes raises the limit), nothing written\n";
        return outcome;
    }
    if (written != 0) {
        // Copied before the message is built, because the string work below may change errno. Zero
        // means that no reason is known, and the line then ends without one.
        const int reason = errno;
        outcome.report +=
            kCommand + shownOutput + " could not be written as " + format->name +
            (reason != 0 ? std::string(": ") + std::generic_category().message(reason) : "") + "\n";
        return outcome;
    }
    outcome.converted = true;
    return outcome;
}
