/*
 * Couples decoded pixels with the shared bytes of the picture they came from, putting an empty
 * string in place of null bytes so that GetBytes can always dereference its pointer.
 */
#include "ZylEncodedTextureImage.h"

#include <utility>

ZYL_IMPLEMENT_CLASS(ZylEncodedTextureImage, ZylTexturePixelImage)

ZylEncodedTextureImage::ZylEncodedTextureImage(ZylPixelImage *pixels,
                                               std::shared_ptr<const std::string> bytes,
                                               Encoding encoding)
    : ZylTexturePixelImage(pixels),
      _bytes(bytes ? std::move(bytes) : std::make_shared<const std::string>()),
      _encoding(encoding) {}

const char *ZylEncodedTextureImage::GetMimeType() const {
    switch (_encoding) {
    case Encoding::Jpeg:
        return "image/jpeg";
    case Encoding::Png:
        return "image/png";
    case Encoding::Gif:
        break;
    }
    return "image/gif";
}

const ZylEncodedTextureImage *ZylEncodedTextureImage::Of(const ZylTexturePixelImage *texture) {
    // The class check is what makes the downcast below valid; a texture image of another class
    // gives null, as a null one does.
    if (!texture || !texture->IsAKindOf(MetaObject())) return nullptr;
    return static_cast<const ZylEncodedTextureImage *>(texture);
}
