/*
 * Turns the name in a WWWInline into a tree or scene and tracks which files are open above it.
 * enter() resolves the name against the last link of the chain, refuses what it can before
 * parsing, reads the file through a cache keyed by real path and then pushes a link. leave() takes
 * that link off again, so a successful enter() needs one leave() and a failed one needs none. The
 * chain, its summed nesting and the file told to the message collector move together.
 */
#include "QvInlineResolver.h"

#include "QvFileAccess.h"
#include "QvGroup.h"
#include "QvMessageCollector.h"
#include "QvMessageSink.h"
#include "QvRead.h"
#include "QvWWWInline.h"
#include "Vrml97InlinedFile.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// "scheme:" as URLs begin: a letter, then letters, digits, '+', '-' or '.'.
bool HasUrlScheme(const std::string &name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (size_t i = 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == ':') return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

// The deepest nesting of nodes below `node` (1 for a node without children);
// each node shared through USE is measured once.
int Nesting(const QvNode *node, std::unordered_map<const QvNode *, int> &measured) {
    if (!node) return 0;
    const auto known = measured.find(node);
    if (known != measured.end()) return known->second;
    int deepest = 0;
    if (const auto *group = dynamic_cast<const QvGroup *>(node))
        for (int i = 0; i < group->getNumChildren(); ++i) {
            const int nesting = Nesting(group->getChild(i), measured);
            if (nesting > deepest) deepest = nesting;
        }
    // Stored once the children are measured, so a later USE costs one lookup; otherwise nodes
    // shared at several levels would be walked once per path. A group holding a group with one
    // leaf gives 1 for the leaf, 2 for the inner group and 3 for the outer.
    measured[node] = deepest + 1;
    return deepest + 1;
}

int Nesting(const QvNode *tree) {
    std::unordered_map<const QvNode *, int> measured;
    return Nesting(tree, measured);
}

// A name or path from a file, quoted for a message.
std::string Quoted(const std::string &text) { return "\"" + QvEscapeControls(text) + "\""; }

}  // namespace

QvInlineResolver::QvInlineResolver(const std::string &topPath, const QvNode *topTree,
                                   const QvFileAccess &access, QvMessageCollector *messages,
                                   const std::vector<QvInlineLink> &outer, int outerNesting)
    : chain(outer), access(access), messages(messages) {
    std::string ignored;
    std::string topReal = access.Identity(topPath, ignored);
    if (topReal.empty()) topReal = topPath;
    const int topNesting = Nesting(topTree);
    // The sum starts with the files above this one: an outer nesting of 40 and a top tree of 10
    // make 50.
    chainNesting = outerNesting + topNesting;
    chain.push_back({topPath, topReal, topNesting});
}

void QvInlineResolver::noteInlined(const std::vector<std::string> &paths) {
    inlinedFiles.insert(inlinedFiles.end(), paths.begin(), paths.end());
}

QvInlineResolver::~QvInlineResolver() = default;

void QvInlineResolver::warn(const QvWWWInline &node, const std::string &text) const {
    char line[32];
    std::snprintf(line, sizeof line, "%3d", node.lineNumber);
    QvPostMessage("VRML inline warning: " + text + "\n\tWWWInline at line " + line + " of " +
                  QvEscapeControls(chain.back().path) + "\n");
}

void QvInlineResolver::tellFile(const std::string &path) const {
    if (messages) messages->SetFile(path);
}

QvInlineResolver::ReadFile &QvInlineResolver::read(const std::string &path,
                                                   const std::string &realPath) {
    const auto known = files.find(realPath);
    if (known != files.end()) return known->second;
    // The entry is made before reading, so a failure is remembered too and the next inline of the
    // file gets the same reason without another read. References into an unordered_map survive
    // later insertions, which lets enter() hold on to the returned one.
    ReadFile &file = files[realPath];
    // The parser's messages about the file are about the inlined file.
    tellFile(path);
    std::string failure;
    if (Vrml97IsInlinedFileVrml97(access, realPath)) {
        file.scene = Vrml97ReadInlinedFile(access, realPath, file.failure);
        tellFile(chain.back().path);
        return file;
    }
    QvReadResult result = access.ReadVrml(realPath, failure, true);
    tellFile(chain.back().path);
    if (!result.opened && failure == access.OutsideRootReason())
        file.failure = "lies outside the inline root " + Quoted(access.RootText());
    else if (!result.opened)
        file.failure = "cannot be opened";
    else if (!result.complete || !dynamic_cast<QvGroup *>(result.root.get()))
        file.failure = "is refused by the parser";
    else {
        // Only a complete parse with a QvGroup at its root gets here; enter() relies on that when
        // it casts the tree without a check.
        file.nesting = Nesting(result.root.get());
        file.tree = std::move(result.root);
    }
    return file;
}

bool QvInlineResolver::enter(const QvWWWInline &node, Entered &entered) {
    const std::string name = node.name.value.getString();
    if (name.empty()) return false;
    if (HasUrlScheme(name)) {
        warn(node, Quoted(name) + " has a URL scheme and is not fetched");
        return false;
    }
    // "b.wrl" named in "scenes/a.wrl" gives "scenes/b.wrl". An absolute name replaces the folder
    // altogether.
    const std::string path = (fs::path(chain.back().path).parent_path() / name).string();
    if (!access.RootFailure().empty()) {
        warn(node, "the inline root " + Quoted(access.RootText()) + " cannot be used (" +
                       access.RootFailure() + "), " + Quoted(path) + " is not read");
        return false;
    }
    std::string failure;
    const std::string realPath = access.Identity(path, failure);
    if (realPath.empty()) {
        warn(node, "cannot read " + Quoted(path) + ": " + failure);
        return false;
    }
    if (!access.Allows(realPath)) {
        warn(node, Quoted(path) + " lies outside the inline root " + Quoted(access.RootText()));
        return false;
    }
    // Only regular files with content: a device, a pipe or a folder could
    // block the read or never end, and so could files of /proc that report
    // no size (an empty file holds no VRML header anyway).
    if (!access.IsPlainFile(realPath, failure)) {
        warn(node, Quoted(path) + " is not a regular file");
        return false;
    }
    std::error_code error;
    // This overload of file_size reports failure through the error code instead of throwing, so
    // the code is tested after the call has set it.
    if (!access.FromReader() && (fs::file_size(realPath, error) == 0 || error)) {
        warn(node, Quoted(path) + " is empty");
        return false;
    }
    // Real paths are compared, so a file reached under another spelling is still recognised as
    // being on the chain.
    for (const QvInlineLink &link : chain)
        if (link.realPath == realPath) {
            std::string names;
            for (const QvInlineLink &each : chain) names += QvEscapeControls(each.path) + " -> ";
            warn(node, Quoted(path) + " inlines itself: " + names + QvEscapeControls(path));
            return false;
        }
    // The files already open count, the imported one included: with 32 links the next file is
    // refused.
    if (static_cast<int>(chain.size()) >= maxChainFiles) {
        warn(node,
             Quoted(path) + " would nest more than " + std::to_string(maxChainFiles) + " files");
        return false;
    }
    ReadFile &file = read(path, realPath);
    if (!file.tree && !file.scene) {
        warn(node, Quoted(path) + " " + file.failure);
        return false;
    }
    // Checked on each entry, even for a cached file, because the same tree may fit under one chain
    // and not under a deeper one. A VRML97 scene adds 0 here.
    if (chainNesting + file.nesting > QvNode::maxNestingDepth) {
        warn(node, Quoted(path) + " nests its nodes too deeply under the files that inline it");
        return false;
    }
    // The flag lists a file once, under the path by which it was first entered.
    if (!file.converted) {
        file.converted = true;
        inlinedFiles.push_back(path);
    }
    chain.push_back({path, realPath, file.nesting});
    tellFile(path);
    chainNesting += file.nesting;
    entered.tree = static_cast<QvGroup *>(file.tree.get());
    entered.scene = file.scene.get();
    return true;
}

void QvInlineResolver::leave() {
    // One link has to remain, since the other methods read chain.back() without checking.
    if (chain.size() <= 1) return;
    chainNesting -= chain.back().nesting;
    chain.pop_back();
    tellFile(chain.back().path);
}
