// The textures of one import: each texture file and each inline image is
// decoded once and its texture image shared by every shape that uses it,
// each picture within a pixel limit and all of them within a memory budget
// (past either: a warning, and the shapes go without that texture).
//
// Texture files are found through the import's file access (so a host's
// reader serves them too, and the inline root confines them). By the
// original rule only names ending in "jpg" are read, as JPEG files, looked
// for as written and then, for a relative name, in the folder of the file
// that names it. By content, any name is read, its format told by its first
// bytes (JPEG, PNG, GIF), and a relative name is looked for in the folder of
// the file that names it first, then as written.
#ifndef QV_TEXTURE_LIBRARY_H
#define QV_TEXTURE_LIBRARY_H

#include "QvPictureDecoding.h"
#include "ZylVrmlImport.h"

#include <map>
#include <string>
#include <unordered_map>

class QvFileAccess;
class QvImportFindings;
class QvSFImage;
class ZylTexturePixelImage;

class QvTextureLibrary {
public:
    struct Settings {
        bool byContent = false;
        QvPictureLimits limits;
        long long byteBudget = 1LL << 30;  // decoded pixel bytes of all textures
    };

    // `findings` (may be null) records every texture file named.
    QvTextureLibrary(const QvFileAccess &files, const Settings &settings,
                     QvImportFindings *findings);
    ~QvTextureLibrary();
    QvTextureLibrary(const QvTextureLibrary &) = delete;
    QvTextureLibrary &operator=(const QvTextureLibrary &) = delete;

    // Where a texture is named: the file and the Texture2's line (0: unknown).
    struct Place {
        std::string file;
        int line = 0;
    };

    // The texture of the file `name` named from a file in `folder` (a new
    // reference for the caller), or null. A file that cannot be used is
    // warned about once, naming it and the place that names it.
    ZylTexturePixelImage *FileTexture(const std::string &name, const std::string &folder,
                                      const Place &where);

    // The texture of an inline image (a new reference), or null when the
    // field holds no usable pixels or exceeds a limit (warned about once).
    ZylTexturePixelImage *InlineTexture(const QvSFImage &image, const Place &where);
    // The same for pixels held elsewhere (a VRML97 PixelTexture): `key`
    // identifies the image for the whole import (its field, say); width x
    // height pixels of 1 to 4 components, rows from the bottom up.
    ZylTexturePixelImage *InlineTexture(const void *key, int width, int height, int components,
                                        const unsigned char *pixels, const Place &where);

    // The decoded bytes held so far.
    long long BytesUsed() const { return _bytesUsed; }

private:
    struct Entry {
        ZylTexturePixelImage *texture = nullptr;  // one reference; null when unusable
        std::string reason;                       // why it is unusable
    };

    // The texture of one resolved file, decoded on first use; null with the
    // reason in `record`.
    ZylTexturePixelImage *Load(const std::string &path, ZylVrmlTextureFile &record);
    ZylTexturePixelImage *Decode(const std::string &path, ZylVrmlTextureFile &record);
    // Charges the budget with `bytes`; false with the reason when it is used up.
    bool Charge(long long bytes, std::string &failure);
    void Warn(const ZylVrmlTextureFile &record, const Place &where) const;

    const QvFileAccess &_files;
    Settings _settings;
    QvImportFindings *_findings;
    long long _bytesUsed = 0;
    // By the name and the folder it was named from: the record of that name.
    std::unordered_map<std::string, ZylVrmlTextureFile> _named;
    // By file identity: the decoded texture (or null), so that two names of
    // one file share it.
    std::map<std::string, Entry> _byIdentity;
    std::unordered_map<const void *, Entry> _inline;
};

#endif
