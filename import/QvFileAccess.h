// Where one import reads its files: the imported file, the files its inlines
// name and its texture files. From the file system, or, when the host gives
// a reader (ZylVrmlImportOptions::readFile), from that reader alone, so that
// a host or a test can serve a whole world from memory.
//
// The inline root confines every file read after the imported one: such a
// file may be read only when its identity lies inside the root's. On the
// file system a file's identity is its real path (links and ".." resolved);
// from a reader it is the path made lexically normal. A file is opened once
// and the opened file itself is checked (its kind, and under the root where
// the descriptor leads): a check of the name followed by an open of the
// name would let a link swapped in between lead outside.
#ifndef QV_FILE_ACCESS_H
#define QV_FILE_ACCESS_H

#include "QvRead.h"
#include "ZylVrmlImport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

class QvFileAccess {
public:
    // The largest file read whole (a texture, an inlined file from a reader).
    static const long long maxWholeFileBytes = 1LL << 30;

    // `reader` may be empty (the file system); `inlineRoot` "" for none.
    QvFileAccess(const ZylVrmlFileReader &reader, const std::string &inlineRoot,
                 const QvReadOptions &readOptions = {});

    bool FromReader() const { return static_cast<bool>(_reader); }

    // The file's identity, or "" with the reason in `failure`.
    std::string Identity(const std::string &path, std::string &failure) const;

    // The inline root as given ("" when unset), and why it cannot be used
    // ("" when it can, or when it is unset).
    const std::string &RootText() const { return _rootText; }
    const std::string &RootFailure() const { return _rootFailure; }
    // Whether a file of that identity may be read under the inline root
    // (always without one; never with an unusable one).
    bool Allows(const std::string &identity) const;

    // Checks that a file on the file system is a regular file with content
    // (a device, a pipe or a folder could block a read or never end); from a
    // reader every file passes. False with the reason in `failure`.
    bool IsPlainFile(const std::string &path, std::string &failure) const;

    // The whole content of a regular file under the inline root, or false
    // with the reason (the system's, or OutsideRootReason()).
    bool ReadBytes(const std::string &path, std::string &bytes, std::string &failure) const;

    // The file's text: its bytes, inflated when they are gzip-compressed
    // (at most maxWholeFileBytes of text, nor more than the read options'
    // maxInflatedBytes), or false with the reason.
    bool ReadText(const std::string &path, std::string &text, std::string &failure) const;
    // The same for at most `count` characters from the start of the text
    // (the header line of a VRML file, without reading it all). From a
    // reader the whole file is served; it is kept for the next read of the
    // same file, so that the reader is asked for it once.
    bool ReadLeadingText(const std::string &path, size_t count, std::string &text,
                         std::string &failure) const;

    // The parser's read of a VRML file; when it cannot be opened (`opened`
    // false) `failure` holds the reason. A file that another file names (an
    // inlined one: `namedByFile`) is opened as ReadBytes opens one; the
    // imported file is opened as given (a pipe too), only not a folder. What
    // a lenient read skipped is added to Skipped().
    QvReadResult ReadVrml(const std::string &path, std::string &failure,
                          bool namedByFile = false) const;

    // The failure of a file that the inline root does not allow.
    std::string OutsideRootReason() const;

    // What the lenient reads of every file so far skipped, by node type or
    // "Node.field", with how often.
    const std::map<std::string, long> &Skipped() const { return _skipped; }
    const QvReadOptions &ReadOptions() const { return _readOptions; }

private:
    QvReadResult ReadVrmlSource(const std::string &path, std::string &failure,
                                bool namedByFile) const;
    // Closes a file this class opened.
    struct FileCloser {
        void operator()(FILE *file) const { std::fclose(file); }
    };
    using OwnedFile = std::unique_ptr<FILE, FileCloser>;
    // Opens a file for reading and checks the opened file. One that another
    // file names (`namedByFile`) is opened without blocking on a pipe or a
    // device, and must be a regular file inside the inline root; any other
    // must not be a folder. Null with the reason otherwise.
    OwnedFile OpenChecked(const std::string &path, bool namedByFile, std::string &failure) const;
    // Whether the opened descriptor leads inside the inline root.
    bool DescriptorInsideRoot(int descriptor, const std::string &path) const;

    ZylVrmlFileReader _reader;
    QvReadOptions _readOptions;
    std::string _rootText;
    std::string _rootIdentity;  // "" when unset or unusable
    std::string _rootFailure;
    // A tally kept by the reads: the inline resolver reads through a const
    // access, and every read of one import adds to the same count.
    mutable std::map<std::string, long> _skipped;
    // The file last served by the reader for its leading text.
    mutable std::string _keptPath;
    mutable std::string _keptBytes;
};

#endif
