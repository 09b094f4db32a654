// The files of one VRML97 import's Inline nodes: where a url leads, whether
// the file may be read there, and the files read so far (each once per
// import, VRML97 or VRML 1.0, kept until the import ends so that every Inline
// of the same file converts the same nodes).
//
// The first url of the node that can be used is taken; a url resolves
// against the folder of the file that holds the Inline. What cannot be used
// is posted as a warning and converts to nothing: a url with a scheme
// (nothing is fetched), a file that does not resolve, lies outside the
// inline root, is not a regular file, is empty, cannot be read or is refused
// by its reader; a file already on the chain of inlines (it inlines itself);
// a chain longer than maxChainFiles.
#ifndef VRML97_INLINE_FILES_H
#define VRML97_INLINE_FILES_H

#include "QvInlineResolver.h"
#include "QvRead.h"
#include "Vrml97Reader.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QvFileAccess;
class QvMessageCollector;

class Vrml97InlineFiles {
public:
    static const int maxChainFiles = 32;

    // One file ready to convert: its VRML97 scene or its VRML 1.0 tree.
    struct Entered {
        const Vrml97Scene *scene = nullptr;
        QvNode *tree = nullptr;
        std::string path;  // as reached
    };

    // `outer`: the files (VRML 1.0 ones among them) that inline `topPath`,
    // outermost first.
    Vrml97InlineFiles(const std::string &topPath, const QvFileAccess &access,
                      const Vrml97ReadOptions &readOptions, QvMessageCollector *messages,
                      const std::vector<QvInlineLink> &outer = {});
    ~Vrml97InlineFiles();
    Vrml97InlineFiles(const Vrml97InlineFiles &) = delete;
    Vrml97InlineFiles &operator=(const Vrml97InlineFiles &) = delete;

    // The file of the Inline node, now on the chain until Leave(); false (a
    // warning posted, unless the node names nothing) when none can be used.
    bool Enter(const Vrml97Node &node, Entered &entered);
    void Leave();

    // The file being converted: the imported one or the last one entered.
    const std::string &CurrentFile() const { return _chain.back().path; }
    // The files on the chain, the current one last.
    const std::vector<QvInlineLink> &Links() const { return _chain; }
    // The distinct files converted through an Inline, as reached.
    const std::vector<std::string> &InlinedFilePaths() const { return _inlined; }

private:
    struct ReadFile {
        std::unique_ptr<Vrml97Scene> scene;
        std::unique_ptr<QvNode> tree;
        std::string failure;
        bool converted = false;
    };

    ReadFile &Read(const std::string &path, const std::string &identity);
    void Warn(const Vrml97Node &node, const std::string &text) const;

    const QvFileAccess &_access;
    Vrml97ReadOptions _readOptions;
    QvMessageCollector *_messages;
    std::vector<QvInlineLink> _chain;
    std::unordered_map<std::string, ReadFile> _files;
    std::vector<std::string> _inlined;
};

#endif
