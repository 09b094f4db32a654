/*
 * Three entry points lead to one shared path: the parser builds a syntax tree from the input, and
 * the expander turns that tree into the scene. Reading a file loads its whole text and hands it to
 * the text route, which checks the header itself, while the stream route starts with the header
 * already consumed. The input's length travels along so that the parser can reserve storage for
 * long lists.
 */
#include "Vrml97Reader.h"

#include <sys/stat.h>

#include <cstdio>

#include "QvGzipInflate.h"
#include "QvInput.h"
#include "QvMessageSink.h"
#include "Vrml97Expander.h"
#include "Vrml97LocalFiles.h"
#include "Vrml97Parser.h"
#include "Vrml97TextInput.h"

namespace {

// The length of a stream on a regular file, else -1.
long long StreamBytes(FILE *stream) {
    struct stat status {};
    if (!stream || fileno(stream) < 0 || fstat(fileno(stream), &status) != 0 ||
        !S_ISREG(status.st_mode))
        return -1;
    return static_cast<long long>(status.st_size);
}

bool ReadStream(QvInput &input, const std::string &file, const Vrml97ReadOptions &options,
                Vrml97Scene &scene, long long streamBytes) {
    if (options.threadPool) input.setThreadPool(options.threadPool);
    Vrml97ReadState state;
    state.options = &options;
    // The file being read opens the chain, so an EXTERNPROTO that leads back to it is not followed
    // again.
    state.fileChain.push_back(file);
    std::vector<Vrml97SyntaxRef> roots;
    Vrml97Parser parser(input, file, state, streamBytes);
    const bool read = parser.ReadScene(roots);
    // Copied before the result is tested, so that a refused file still reports what was skipped up
    // to the fault.
    scene.skipped = state.skipped;
    if (!read) return false;
    Vrml97Expander expander(options);
    return expander.Expand(roots, scene);
}

}  // namespace

bool Vrml97Read(QvInput &input, const std::string &file, const Vrml97ReadOptions &options,
                Vrml97Scene &scene) {
    return ReadStream(input, file, options, scene, StreamBytes(input.getCurFile()));
}

bool Vrml97ReadText(const std::string &text, const std::string &file,
                    const Vrml97ReadOptions &options, Vrml97Scene &scene) {
    Vrml97TextInput input(text);
    if (!input.Ready() || !input.Input().checkHeader()) return false;
    if (input.Input().getVersion() != 2.0f) {
        QvPostReadError(&input.Input(), "File does not have a valid header string");
        return false;
    }
    return ReadStream(input.Input(), file, options, scene, static_cast<long long>(text.size()));
}

bool Vrml97ReadFile(const std::string &path, const Vrml97ReadOptions &options, Vrml97Scene &scene,
                    bool &opened) {
    std::string text, reason;
    bool overLimit = false;
    if (!Vrml97LocalFiles::ReadWhole(path, text, reason, opened, options.maxInflatedBytes,
                                     &overLimit)) {
        // A file that could not be opened gets no message here; the caller learns of it from
        // opened.
        if (opened) QvPostMessage(QvGzipReadError(reason, overLimit));
        return false;
    }
    return Vrml97ReadText(text, path, options, scene);
}
