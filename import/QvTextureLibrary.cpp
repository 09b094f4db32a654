/*
 * Resolves texture names and inline images to shared, reference-counted texture images. A file
 * passes through three steps: FileTexture looks the name up per folder and picks the candidate
 * paths, Load shares by file identity, and Decode reads, checks and charges the picture. Inline
 * images skip these and are shared by key. Failures are remembered as well as successes, so a bad
 * texture is neither decoded nor warned about again under the same name. The maps hold one
 * reference per texture until the destructor, and callers get their own.
 */
#include "QvTextureLibrary.h"

#include "QvFileAccess.h"
#include "QvImportFindings.h"
#include "QvMessageSink.h"
#include "QvSFImage.h"
#include "ZylEncodedTextureImage.h"
#include "ZylPixelImage.h"
#include "ZylTexturePixelImage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {

// Case counts and no dot is needed: "a.JPG" and "a.jpeg" fail, "xjpg" passes.
bool EndsInJpg(const std::string &name) {
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "jpg") == 0;
}

// Unknown would come out as Jpeg, but Decode turns it away before calling this.
ZylEncodedTextureImage::Encoding EncodingOf(QvPictureFormat format) {
    switch (format) {
    case QvPictureFormat::Png:
        return ZylEncodedTextureImage::Encoding::Png;
    case QvPictureFormat::Gif:
        return ZylEncodedTextureImage::Encoding::Gif;
    default:
        break;
    }
    return ZylEncodedTextureImage::Encoding::Jpeg;
}

// The map keeps its own reference, so the caller can release this one freely. Null passes through,
// which lets remembered failures use the same path.
ZylTexturePixelImage *NewReference(ZylTexturePixelImage *texture) {
    if (texture) texture->AddRef();
    return texture;
}

}  // namespace

QvTextureLibrary::QvTextureLibrary(const QvFileAccess &files, const Settings &settings,
                                   QvImportFindings *findings)
    : _files(files), _settings(settings), _findings(findings) {}

// Gives up the library's references; a texture still held by a shape lives on.
QvTextureLibrary::~QvTextureLibrary() {
    for (auto &known : _byIdentity)
        if (known.second.texture) known.second.texture->Release();
    for (auto &known : _inline)
        if (known.second.texture) known.second.texture->Release();
}

// The path and reason can carry text from the imported file, hence the escaping. The line number
// is padded to three places, so 7 prints as "  7".
void QvTextureLibrary::Warn(const ZylVrmlTextureFile &record, const Place &where) const {
    std::string text = "VRML texture warning: cannot use \"" + QvEscapeControls(record.path) +
                       "\": " + QvEscapeControls(record.reason) + "\n";
    if (where.line > 0) {
        char line[16];
        std::snprintf(line, sizeof line, "%3d", where.line);
        text += "\tTexture2 at line " + std::string(line) + " of " + QvEscapeControls(where.file) +
                "\n";
    } else if (!where.file.empty()) {
        text += "\tTexture2 in " + QvEscapeControls(where.file) + "\n";
    }
    QvPostMessage(text);
}

// Compares with what is left rather than adding first, so a huge `bytes` cannot overflow the sum.
// With a budget of 100 and 70 used, 30 is accepted and 31 refused, leaving the total unchanged.
bool QvTextureLibrary::Charge(long long bytes, std::string &failure) {
    if (bytes > _settings.byteBudget - _bytesUsed) {
        failure = "the import's textures would take more than " +
                  std::to_string(_settings.byteBudget) + " bytes";
        return false;
    }
    _bytesUsed += bytes;
    return true;
}

ZylTexturePixelImage *QvTextureLibrary::Decode(const std::string &path,
                                               ZylVrmlTextureFile &record) {
    // Shared because the texture image may keep the file's bytes after this call.
    auto bytes = std::make_shared<std::string>();
    if (!_files.ReadBytes(path, *bytes, record.reason)) return nullptr;
    const QvPictureFormat format = QvSniffPictureFormat(*bytes);
    // Outside content mode this also catches Unknown, so the next test matters by content alone.
    if (!_settings.byContent && format != QvPictureFormat::Jpeg) {
        record.reason = "not a JPEG picture that can be decoded";
        return nullptr;
    }
    if (format == QvPictureFormat::Unknown) {
        record.reason = "not a JPEG, PNG or GIF picture";
        return nullptr;
    }
    ZylPixelImage *pixels = QvDecodePicture(*bytes, format, _settings.limits, record.reason);
    if (!pixels) return nullptr;
    // The file's bytes are kept only where a writer may store them as they are.
    if (format == QvPictureFormat::Gif) bytes->clear();
    // A picture of 30000 pixel bytes from a 5000 byte JPEG costs 35000; from a GIF it costs 30000,
    // its file bytes having been cleared.
    const long long cost = static_cast<long long>(pixels->GetByteCount() + bytes->size());
    if (!Charge(cost, record.reason)) {
        pixels->Release();
        return nullptr;
    }
    auto *texture = new ZylEncodedTextureImage(pixels, std::move(bytes), EncodingOf(format));
    pixels->Release();
    return texture;
}

// Two names that reach one file share an identity, and so one decoding. The root check comes
// before the cache and before any read.
ZylTexturePixelImage *QvTextureLibrary::Load(const std::string &path, ZylVrmlTextureFile &record) {
    record.path = path;
    const std::string identity = _files.Identity(path, record.reason);
    if (identity.empty()) return nullptr;
    if (!_files.Allows(identity)) {
        record.reason = "it lies outside the inline root \"" + _files.RootText() + "\"";
        return nullptr;
    }
    const auto known = _byIdentity.find(identity);
    if (known != _byIdentity.end()) {
        // A second name for the same bad file gets its own warning, with the reason found the
        // first time.
        if (!known->second.texture) record.reason = known->second.reason;
        return NewReference(known->second.texture);
    }
    ZylTexturePixelImage *texture = nullptr;
    try {
        texture = Decode(path, record);
    } catch (const std::bad_alloc &) {
        // Running out of memory costs this one texture, not the import.
        record.reason = "out of memory reading the picture";
    }
    // The entry is made even for null, so a picture that failed is not decoded again. It keeps the
    // first reference; the caller gets a second.
    Entry &entry = _byIdentity[identity];
    entry.texture = texture;
    if (!texture) entry.reason = record.reason;
    return NewReference(texture);
}

ZylTexturePixelImage *QvTextureLibrary::FileTexture(const std::string &name,
                                                    const std::string &folder, const Place &where) {
    if (name.empty()) return nullptr;
    // The zero character keeps the pairs apart: folder "a" with name "bc" and folder "ab" with
    // name "c" would otherwise give one key.
    const std::string key = folder + '\0' + name;
    const auto named = _named.find(key);
    if (named != _named.end()) {
        // A name that failed returns null without a second warning. One that was read goes back
        // through Load with the path that worked, and finds the texture by identity.
        if (!named->second.read) return nullptr;
        ZylVrmlTextureFile again;
        return Load(named->second.path, again);
    }

    ZylVrmlTextureFile record;
    ZylTexturePixelImage *texture = nullptr;
    const bool relative = std::filesystem::path(name).is_relative() && !folder.empty();
    const std::string beside = relative ? (std::filesystem::path(folder) / name).string() : "";
    if (!_settings.byContent) {
        if (!EndsInJpg(name)) {
            record.path = name;
            record.reason = "only JPEG files (names ending in \"jpg\") are read";
        } else {
            texture = Load(name, record);
            // The second try overwrites the record's path and reason, so a warning tells of the
            // place looked at last.
            if (!texture && relative) texture = Load(beside, record);
        }
    } else {
        // Beside the naming file first; as written only when nothing is there.
        if (relative) {
            texture = Load(beside, record);
            std::string missing;
            // A file that exists beside but cannot be used does not fall back to the name as
            // written; only a missing one does.
            if (!texture && _files.Identity(beside, missing).empty()) {
                // Nothing beside: the name as written, and when nothing is
                // there either, the warning names the place looked at first.
                ZylVrmlTextureFile written;
                texture = Load(name, written);
                if (texture || !_files.Identity(name, missing).empty()) record = written;
            }
        } else {
            texture = Load(name, record);
        }
    }
    // A success on the second try can follow a failed first one, whose reason must not stay in the
    // record.
    record.read = texture != nullptr;
    if (record.read)
        record.reason.clear();
    else if (record.reason.empty())
        record.reason = "unknown";
    if (!record.read) Warn(record, where);
    if (_findings) _findings->AddTexture(key, record);
    _named.emplace(key, record);
    return texture;
}

ZylTexturePixelImage *QvTextureLibrary::InlineTexture(const QvSFImage &image, const Place &where) {
    // The image's address serves as the key, so it must stay the same image for as long as the
    // library is used.
    return InlineTexture(&image, image.width, image.height, image.components, image.pixels, where);
}

ZylTexturePixelImage *QvTextureLibrary::InlineTexture(const void *key, int width, int height,
                                                      int components, const unsigned char *pixels,
                                                      const Place &where) {
    if (!pixels || width <= 0 || height <= 0 || components < 1 || components > 4) return nullptr;
    const auto known = _inline.find(key);
    if (known != _inline.end()) return NewReference(known->second.texture);
    ZylVrmlTextureFile record;
    record.path =
        "inline image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    // Widened before multiplying: 70000 x 70000 is 4900000000, more than a 32-bit int holds.
    const long long count = static_cast<long long>(width) * height;
    // The stricter of the setting and the image class's own maximum. It is tested before the
    // charge, so an oversized image uses none of the budget.
    const long long limit =
        std::min<long long>(_settings.limits.maxPixels, ZylPixelImage::MaxPixels);
    ZylTexturePixelImage *texture = nullptr;
    if (count > limit) {
        record.reason = "larger than the limit of " + std::to_string(limit) + " pixels";
    } else if (Charge(count * components, record.reason)) {
        try {
            // The constructor takes one less than the component count, so 3 components are passed
            // as 2.
            texture = new ZylTexturePixelImage(width, height, components - 1, pixels);
        } catch (const std::bad_alloc &) {
            record.reason = "out of memory";
        }
    }
    if (!texture) Warn(record, where);
    // Null is stored too, so later uses of the key return null without a warning.
    _inline[key].texture = texture;
    return NewReference(texture);
}
