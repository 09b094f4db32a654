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
// A VRML97 file is read by the VRML97 reader and handed out as its scene;
// the chain may begin with the files of a VRML97 import that inline the
// VRML 1.0 file this resolver starts from, so that the guards see every file
// of either format on the way down.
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
class Vrml97InlinedFile;

// One file on a chain of inlines.
struct QvInlineLink {
    std::string path;      // as reached: the names joined to the folders
    std::string realPath;  // the file's identity
    int nesting;           // the deepest nesting of its nodes (0: not measured)
};

class QvInlineResolver {
public:
    // The most files a chain of inlines holds, the imported file included.
    static const int maxChainFiles = 32;

    // `topPath` is the file the import reads and `topTree` its tree; files
    // are read through `access` (which holds the inline root). `messages`, when
    // given, learns which file is being read or converted.
    // `outer`: the files that inline `topPath`, outermost first, whose
    // nodes nest `outerNesting` deep.
    QvInlineResolver(const std::string &topPath, const QvNode *topTree, const QvFileAccess &access,
                     QvMessageCollector *messages, const std::vector<QvInlineLink> &outer = {},
                     int outerNesting = 0);
    ~QvInlineResolver();
    QvInlineResolver(const QvInlineResolver &) = delete;
    QvInlineResolver &operator=(const QvInlineResolver &) = delete;

    // The file the node names: a VRML 1.0 file's root group or a VRML97
    // file's scene, now on the chain until leave(); false (a warning posted,
    // unless the name is empty) when the file cannot be used.
    struct Entered {
        QvGroup *tree = nullptr;
        const Vrml97InlinedFile *scene = nullptr;
    };
    bool enter(const QvWWWInline &node, Entered &entered);
    void leave();

    // The files on the chain, the current one last, and their nesting.
    const std::vector<QvInlineLink> &links() const { return chain; }
    int nesting() const { return chainNesting; }

    // Files that a converted VRML97 file inlined in turn, for the list of
    // inlined files.
    void noteInlined(const std::vector<std::string> &paths);
    // Keeps `held` until the resolver goes (what a VRML97 file's conversion
    // made and its shared nodes point at).
    void keep(std::shared_ptr<void> held) { kept.push_back(std::move(held)); }

    // The path (as reached) of the file being converted: the imported file,
    // or the last one entered.
    const std::string &currentFile() const { return chain.back().path; }

    // The distinct files converted through an inline so far, as reached.
    int inlinedFileCount() const { return static_cast<int>(inlinedFiles.size()); }
    const std::vector<std::string> &inlinedFilePaths() const { return inlinedFiles; }

private:
    struct ReadFile {
        std::unique_ptr<QvNode> tree;                    // null when the file could not be used
        std::shared_ptr<const Vrml97InlinedFile> scene;  // a VRML97 file's
        std::string failure;                             // why not, for the warning
        int nesting = 0;                                 // the deepest nesting of its nodes
        bool converted = false;
    };
    ReadFile &read(const std::string &path, const std::string &realPath);
    void tellFile(const std::string &path) const;
    void warn(const QvWWWInline &node, const std::string &text) const;

    std::vector<QvInlineLink> chain;
    std::unordered_map<std::string, ReadFile> files;
    const QvFileAccess &access;
    QvMessageCollector *messages;
    int chainNesting = 0;  // the nesting of the files on the chain, added up
    std::vector<std::string> inlinedFiles;
    std::vector<std::shared_ptr<void>> kept;
};

#endif
