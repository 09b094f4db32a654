// The files of one import's WWWInline nodes: where a name leads, whether the
// file may be read there, and the trees read so far.
//
// A name resolves against the folder of the file that holds the WWWInline
// (the chain of files being converted says which one that is). Each file is
// read once per import, keyed by its real path; its tree lives until the
// resolver goes, so that a later inline of the same file converts (or
// reuses) the same nodes. What cannot be used is posted as a warning through
// the parser's message sink and converts to nothing:
//   - a name with a URL scheme (nothing is fetched);
//   - a file that does not resolve, is not a regular file, is empty, cannot
//     be opened or is refused by the parser (its messages name the file);
//   - with an inline root, a file whose real path lies outside it;
//   - a file already on the chain (it inlines itself), or one that would make
//     the chain longer than maxChainFiles;
//   - a file whose nodes, nested under those of the chain, would go deeper
//     than one file may nest (QvNode::maxNestingDepth): the conversion
//     recurses once per level.
#ifndef QV_INLINE_RESOLVER_H
#define QV_INLINE_RESOLVER_H

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QvFileAccess;
class QvGroup;
class QvMessageCollector;
class QvNode;
class QvWWWInline;

class QvInlineResolver {
public:
    // The most files a chain of inlines holds, the imported file included.
    static const int maxChainFiles = 32;

    // `topPath` is the file the import reads and `topTree` its tree; files
    // are read through `access` (which holds the inline root). `messages`, when
    // given, learns which file is being read or converted.
    QvInlineResolver(const std::string &topPath, const QvNode *topTree, const QvFileAccess &access,
                     QvMessageCollector *messages);
    ~QvInlineResolver();
    QvInlineResolver(const QvInlineResolver &) = delete;
    QvInlineResolver &operator=(const QvInlineResolver &) = delete;

    // The root group of the file the node names, now on the chain until
    // leave(); null (a warning posted, unless the name is empty) when the
    // file cannot be used.
    QvGroup *enter(const QvWWWInline &node);
    void leave();

    // The path (as reached) of the file being converted: the imported file,
    // or the last one entered.
    const std::string &currentFile() const { return chain.back().path; }

    // The distinct files converted through an inline so far, as reached.
    int inlinedFileCount() const { return static_cast<int>(inlinedFiles.size()); }
    const std::vector<std::string> &inlinedFilePaths() const { return inlinedFiles; }

private:
    struct ReadFile {
        std::unique_ptr<QvNode> tree;  // null when the file could not be used
        std::string failure;           // why not, for the warning
        int nesting = 0;               // the deepest nesting of its nodes
        bool converted = false;
    };
    struct ChainLink {
        std::string path;      // as reached: the names joined to the folders
        std::string realPath;  // the file's identity
        int nesting;
    };

    ReadFile &read(const std::string &path, const std::string &realPath);
    void tellFile(const std::string &path) const;
    void warn(const QvWWWInline &node, const std::string &text) const;

    std::vector<ChainLink> chain;
    std::unordered_map<std::string, ReadFile> files;
    const QvFileAccess &access;
    QvMessageCollector *messages;
    int chainNesting = 0;  // the nesting of the files on the chain, added up
    std::vector<std::string> inlinedFiles;
};

#endif
