/*
 * Turns an Inline node into a file ready to convert. Enter resolves the node's urls against the
 * current file, refuses cycles and chains that are too long, reads the file or takes it from the
 * files already read, and puts it on the chain; Leave takes it off again. The two must be paired,
 * since the end of the chain decides how nested urls resolve and which file the messages name.
 */
#include "Vrml97InlineFiles.h"

#include "QvFileAccess.h"
#include "QvMessageCollector.h"
#include "QvMessageSink.h"
#include "QvNode.h"
#include "Vrml97Fields.h"
#include "Vrml97SourceFiles.h"

#include <cstdio>

namespace {

std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

}  // namespace

Vrml97InlineFiles::Vrml97InlineFiles(const std::string &topPath, const QvFileAccess &access,
                                     const Vrml97ReadOptions &readOptions,
                                     QvMessageCollector *messages,
                                     const std::vector<QvInlineLink> &outer)
    : _access(access), _readOptions(readOptions), _messages(messages), _chain(outer) {
    std::string ignored;
    std::string identity = access.Identity(topPath, ignored);
    // Without an identity the path stands in for it, so that the chain still has something to
    // compare.
    if (identity.empty()) identity = topPath;
    _chain.push_back({topPath, identity, 0});
}

Vrml97InlineFiles::~Vrml97InlineFiles() = default;

void Vrml97InlineFiles::Warn(const Vrml97Node &node, const std::string &text) const {
    char line[32];
    std::snprintf(line, sizeof line, "%3d", node.line);
    QvPostMessage("VRML inline warning: " + text + "\n\tInline at line " + line + " of " +
                  CurrentFile() + "\n");
}

// Files are kept by identity, so two urls that lead to the same file share one entry. The
// reference stays valid while nested Inlines add more files, because an unordered_map does not
// move its elements.
Vrml97InlineFiles::ReadFile &Vrml97InlineFiles::Read(const std::string &path,
                                                     const std::string &identity) {
    const auto known = _files.find(identity);
    if (known != _files.end()) return known->second;
    // The entry is made before reading, so a failure is kept too: a later Inline of the file gets
    // the same warning without another read.
    ReadFile &file = _files[identity];
    // The readers' messages about the file are about the inlined file.
    if (_messages) _messages->SetFile(path);
    std::string failure;
    if (Vrml97FormatOf(_access, identity) == Vrml97SourceFormat::Vrml97) {
        auto scene = std::make_unique<Vrml97Scene>();
        bool opened = false;
        if (Vrml97ReadSource(_access, identity, _readOptions, *scene, opened, failure))
            file.scene = std::move(scene);
        else
            file.failure = opened ? "is refused by the reader" : "cannot be opened";
    } else {
        QvReadResult result = _access.ReadVrml(identity, failure);
        if (!result.opened)
            file.failure = "cannot be opened";
        else if (!result.complete || !result.root)
            file.failure = "is refused by the parser";
        else
            file.tree = std::move(result.root);
    }
    if (_messages) _messages->SetFile(CurrentFile());
    return file;
}

bool Vrml97InlineFiles::Enter(const Vrml97Node &node, Entered &entered) {
    const std::vector<std::string> &urls = Vrml97Fields::Strings(node, "url");
    std::string path, identity, problem;
    bool found = false;
    for (const std::string &url : urls) {
        if (url.empty()) continue;
        if (Vrml97ResolveLocal(_access, url, CurrentFile(), path, identity, problem)) {
            found = true;
            break;
        }
    }
    // `problem` is still empty when the node has no url or only empty ones; nothing is posted
    // then.
    if (!found) {
        if (!problem.empty()) Warn(node, problem);
        return false;
    }
    // Compared by identity and not by path, so a cycle is found even when the file is reached
    // under another name. If a inlines b and b inlines a, the warning reads a -> b -> a.
    for (const QvInlineLink &link : _chain)
        if (link.realPath == identity) {
            std::string names;
            for (const QvInlineLink &each : _chain) names += each.path + " -> ";
            Warn(node, Quoted(path) + " inlines itself: " + names + path);
            return false;
        }
    // The imported file and the outer ones count too: with 32 files on the chain, the next is
    // refused.
    if (static_cast<int>(_chain.size()) >= maxChainFiles) {
        Warn(node,
             Quoted(path) + " would nest more than " + std::to_string(maxChainFiles) + " files");
        return false;
    }
    ReadFile &file = Read(path, identity);
    if (!file.scene && !file.tree) {
        Warn(node, Quoted(path) + " " + file.failure);
        return false;
    }
    // Set on the first entry only, so a file inlined five times is listed once.
    if (!file.converted) {
        file.converted = true;
        _inlined.push_back(path);
    }
    _chain.push_back({path, identity, 0});
    if (_messages) _messages->SetFile(path);
    entered.scene = file.scene.get();
    entered.tree = file.tree.get();
    entered.path = path;
    return true;
}

void Vrml97InlineFiles::Leave() {
    // The last link stays, because CurrentFile() reads the end of the chain.
    if (_chain.size() <= 1) return;
    _chain.pop_back();
    if (_messages) _messages->SetFile(CurrentFile());
}
