/*
 * Finds out whether a file is VRML97, reads it into a scene, and turns the relative names inside
 * it into files that may be read. Vrml97ReadSource picks one of three ways: whole text when
 * QvFileAccess has a reader, a stream for plain files, and Vrml97ReadFile for the remaining ones.
 * Vrml97ImportReadOptions supplies a callback that runs Vrml97ResolveLocal, so a prototype from
 * another file passes the same tests as any URL resolved here.
 */
#include "Vrml97SourceFiles.h"

#include "QvFileAccess.h"
#include "QvInput.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kHeader[] = "#VRML V2.0 utf8";

// "scheme:" as URLs begin: a letter, then letters, digits, '+', '-' or '.';
// a one-letter scheme is taken for a drive letter.
bool HasUrlScheme(const std::string &url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // "http:" has its colon at index 4 and counts; "C:/a.wrl" has it at 1 and does not. In
        // "maps/a:b" the slash ends the search first.
        if (c == ':') return i > 1;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

// Whether the file does not start with the gzip magic bytes.
bool IsPlainText(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const int first = std::fgetc(file), second = std::fgetc(file);
    std::fclose(file);
    // A file shorter than two bytes yields EOF here and counts as plain; one that cannot be opened
    // does not, and is left to Vrml97ReadFile.
    return !(first == 0x1f && second == 0x8b);
}

// Reads a plain file as a stream through the tokenizer's own buffer, so that
// its text is never held whole.
bool ReadStream(const std::string &path, const Vrml97ReadOptions &options, Vrml97Scene &scene,
                bool &opened, std::string &failure) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    opened = file != nullptr;
    if (!file) {
        // The C standard does not require fopen to set errno, hence the fallback.
        failure = std::generic_category().message(errno ? errno : ENOENT);
        return false;
    }
    std::vector<char> buffer(QvInput::bufferSize);
    // Has to come before the first read. `buffer` must outlive the fclose, as the stream uses it
    // until then.
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    auto input = std::make_unique<QvInput>();
    input->setFilePointer(file);
    const bool read = input->checkHeader() && input->getVersion() == 2.0f &&
                      Vrml97Read(*input, path, options, scene);
    // The tokenizer was given the file pointer, so it goes before the file is closed.
    input.reset();
    std::fclose(file);
    return read;
}

}  // namespace

Vrml97SourceFormat Vrml97FormatOf(const QvFileAccess &files, const std::string &path) {
    std::string text, failure;
    const size_t length = sizeof kHeader - 1;
    if (!files.ReadLeadingText(path, length, text, failure)) return Vrml97SourceFormat::Other;
    // Only the first 15 characters count, so text after the header on the same line does not
    // matter; a shorter text never matches.
    return text.compare(0, length, kHeader) == 0 ? Vrml97SourceFormat::Vrml97
                                                 : Vrml97SourceFormat::Other;
}

bool Vrml97ReadSource(const QvFileAccess &files, const std::string &path,
                      const Vrml97ReadOptions &options, Vrml97Scene &scene, bool &opened,
                      std::string &failure) {
    // Tells the two kinds of false apart: not opened, with the reason in `failure`, or opened but
    // not read as a scene.
    opened = false;
    if (!files.FromReader()) {
        if (!files.IsPlainFile(path, failure)) return false;
        if (IsPlainText(path)) return ReadStream(path, options, scene, opened, failure);
        const bool read = Vrml97ReadFile(path, options, scene, opened);
        if (!opened) failure = "cannot be opened";
        return read;
    }
    std::string text;
    if (!files.ReadText(path, text, failure)) return false;
    opened = true;
    return Vrml97ReadText(text, path, options, scene);
}

bool Vrml97ResolveLocal(const QvFileAccess &files, const std::string &url,
                        const std::string &fromFile, std::string &path, std::string &identity,
                        std::string &problem) {
    if (HasUrlScheme(url)) {
        problem = Quoted(url) + " has a URL scheme and is not fetched";
        return false;
    }
    // "parts/a.wrl" met in "/m/s.wrl" gives "/m/parts/a.wrl"; an absolute name replaces the folder
    // altogether.
    path = (fs::path(fromFile).parent_path() / url).string();
    if (!files.RootFailure().empty()) {
        problem = "the inline root " + Quoted(files.RootText()) + " cannot be used (" +
                  files.RootFailure() + "), " + Quoted(path) + " is not read";
        return false;
    }
    std::string failure;
    identity = files.Identity(path, failure);
    if (identity.empty()) {
        problem = "cannot read " + Quoted(path) + ": " + failure;
        return false;
    }
    if (!files.Allows(identity)) {
        problem = Quoted(path) + " lies outside the inline root " + Quoted(files.RootText());
        return false;
    }
    // A device, a pipe or a folder could block the read or never end.
    if (!files.IsPlainFile(identity, failure)) {
        problem = Quoted(path) + " is not a regular file";
        return false;
    }
    std::error_code error;
    if (!files.FromReader() && (fs::file_size(identity, error) == 0 || error)) {
        problem = Quoted(path) + " is empty";
        return false;
    }
    return true;
}

Vrml97ReadOptions Vrml97ImportReadOptions(bool lenient, long repLimit, const QvFileAccess &files) {
    Vrml97ReadOptions read;
    read.lenient = lenient;
    // A limit of 0 or below becomes 1.
    read.nodeLimit = repLimit < 1 ? 1 : repLimit;
    read.maxInflatedBytes = files.ReadOptions().maxInflatedBytes;
    read.threadPool = files.ReadOptions().threadPool;
    // Holds `files` by reference: the access object must outlive the options returned.
    read.externProto = [&files](const std::string &url, const std::string &fromFile,
                                std::string &text, std::string &resolvedFile, std::string &reason) {
        std::string identity;
        // `resolvedFile` gets the path, while the text is read through the identity that passed
        // the tests.
        if (!Vrml97ResolveLocal(files, url, fromFile, resolvedFile, identity, reason)) return false;
        return files.ReadText(identity, text, reason);
    };
    return read;
}
