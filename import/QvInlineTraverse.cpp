// WWWInline: when the import follows inlines, the file the node names is
// converted in place (a VRML97 file by the VRML97 conversion, under one bag), as if its top-level
// nodes stood inside a Separator at the node's position: the current matrix and attributes apply to
// it and nothing it sets stays in force after it. Every use of the same file shares its conversion
// where the attributes in force are the same (the rule of shared nodes), each placed by its own
// matrix. Relative texture names met while it is converted are looked up in its folder. The node's
// own children are never visited.

#include "QvGroup.h"
#include "QvGroupConversion.h"
#include "QvInlineResolver.h"
#include "QvTraversalState.h"
#include "QvWWWInline.h"
#include "Vrml97InlinedFile.h"
#include "ZylVisMapping.h"

#include <filesystem>
#include <string>
#include <utility>

void QvWWWInline::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!state || !state->inlines || !mapping || state->budget.Exceeded()) return;
    QvInlineResolver::Entered file;
    if (!state->inlines->enter(*this, file)) return;
    std::string outerFolder = std::move(state->importFolder);
    state->importFolder =
        std::filesystem::path(state->inlines->currentFile()).parent_path().string();
    // An inlined file's tree is kept for the other inlines of the same file.
    const bool soleOwner = state->soleOwner;
    state->soleOwner = false;
    if (file.scene)
        Vrml97ConvertInlinedFile(*file.scene, *state, *state->inlines);
    else
        QvConvertGroup(*file.tree, state, true, true);
    state->soleOwner = soleOwner;
    state->importFolder = std::move(outerFolder);
    state->inlines->leave();
}
