// A texture image decoded from a picture file, which keeps the file's bytes
// beside the pixels: a writer that can store the picture as it came (a glTF
// file takes JPEG and PNG as they are) does so instead of encoding the pixels
// anew. One such image serves every shape of an import that names the file.
#ifndef ZYL_ENCODED_TEXTURE_IMAGE_H
#define ZYL_ENCODED_TEXTURE_IMAGE_H

#include "ZylTexturePixelImage.h"
#include "ZylVrmlExport.h"

#include <memory>
#include <string>

class ZYL_VRML_API ZylEncodedTextureImage : public ZylTexturePixelImage {
    ZYL_DECLARE_CLASS(ZylEncodedTextureImage)
public:
    enum class Encoding { Jpeg, Png, Gif };

    // Shows `pixels` (one more reference taken; null gives an empty image),
    // decoded from `bytes` in `encoding`.
    ZylEncodedTextureImage(ZylPixelImage *pixels, std::shared_ptr<const std::string> bytes,
                           Encoding encoding);

    Encoding GetEncoding() const { return _encoding; }
    // The picture file's bytes, never null.
    const std::string &GetBytes() const { return *_bytes; }
    // "image/jpeg", "image/png" or "image/gif".
    const char *GetMimeType() const;

    // The encoded image behind a texture image, or null when it has none.
    static const ZylEncodedTextureImage *Of(const ZylTexturePixelImage *texture);

protected:
    ~ZylEncodedTextureImage() override = default;

private:
    std::shared_ptr<const std::string> _bytes;
    Encoding _encoding;
};

#endif
