/*
 * Converts a VRML97 file met inside a VRML 1.0 import. The file is read into an object that holds
 * its scene and the options it was read with, and these options serve its own Inlines again. Each
 * conversion then builds its own Inline files and scene conversion, fills one bag with them,
 * reports to the state and the resolver, and leaves these objects in the resolver's keeping.
 */
#include "Vrml97InlinedFile.h"

#include "QvFileAccess.h"
#include "QvImportFindings.h"
#include "QvInlineResolver.h"
#include "QvTraversalState.h"
#include "Vrml97InlineFiles.h"
#include "Vrml97SceneConversion.h"
#include "Vrml97SourceFiles.h"
#include "ZylVisMapping.h"

#include <map>
#include <vector>

class Vrml97InlinedFile {
public:
    Vrml97Scene scene;
    Vrml97ReadOptions options;
};

namespace {

// What one conversion of the file made and refers to, kept by the resolver
// until the import ends.
struct Conversion {
    // The order of the members matters: they are destroyed in reverse, so the conversion goes
    // before the inlines and the counts it was built with.
    std::map<std::string, long> skipped;
    std::unique_ptr<Vrml97InlineFiles> inlines;
    std::unique_ptr<Vrml97SceneConversion> conversion;
};

}  // namespace

bool Vrml97IsInlinedFileVrml97(const QvFileAccess &access, const std::string &identity) {
    return Vrml97FormatOf(access, identity) == Vrml97SourceFormat::Vrml97;
}

std::shared_ptr<const Vrml97InlinedFile> Vrml97ReadInlinedFile(const QvFileAccess &access,
                                                               const std::string &identity,
                                                               std::string &failure) {
    auto file = std::make_shared<Vrml97InlinedFile>();
    // The import's options are not at hand here, so the limit is the reader's default one.
    file->options = Vrml97ImportReadOptions(access.ReadOptions().lenient,
                                            Vrml97ReadOptions().nodeLimit, access);
    bool opened = false;
    std::string reason;
    if (Vrml97ReadSource(access, identity, file->options, file->scene, opened, reason)) return file;
    failure = opened ? "is refused by the reader" : "cannot be opened";
    return nullptr;
}

void Vrml97ConvertInlinedFile(const Vrml97InlinedFile &file, QvTraversalState &state,
                              QvInlineResolver &resolver) {
    if (!state.mapping || !state.files) return;
    auto held = std::make_shared<Conversion>();
    held->skipped = file.scene.skipped;
    const std::vector<QvInlineLink> &links = resolver.links();
    // The last link is this file itself, which the constructor of Vrml97InlineFiles adds again;
    // kept here, it would stand on the chain twice. Links a, b give outer a and the chain a, b.
    // The list must not be empty.
    const std::vector<QvInlineLink> outer(links.begin(), links.end() - 1);
    held->inlines = std::make_unique<Vrml97InlineFiles>(resolver.currentFile(), *state.files,
                                                        file.options, state.messages, outer);
    held->conversion =
        std::make_unique<Vrml97SceneConversion>(state, held->inlines.get(), held->skipped);
    held->conversion->SetOuterDepth(resolver.nesting());
    // A file without roots gets no bag. PopBag runs only when PushBag succeeded, so the mapping's
    // bags stay balanced.
    if (!file.scene.roots.empty() && state.budget.PushBag(*state.mapping)) {
        held->conversion->Convert(file.scene);
        state.mapping->PopBag();
    }
    if (state.findings)
        for (const auto &[type, count] : held->skipped) state.findings->leftOut[type] += count;
    resolver.noteInlined(held->inlines->InlinedFilePaths());
    resolver.noteInlined(held->conversion->NestedVrml1Files());
    resolver.keep(held);
}
