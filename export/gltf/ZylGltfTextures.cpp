/*
 * Turns a graphic material into a glTF texture index, adding images, samplers and textures to the
 * model as they are first needed. Get resolves the image first, then the sampler, then the pair of
 * both, and each of these steps looks in its own map before it appends. The maps hold positions in
 * the model's arrays, so entries there must not be removed or reordered while this object is in
 * use. Picture bytes go into the shared buffer writer, and the model's images refer to them by
 * buffer view.
 */
#include "ZylGltfTextures.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <tiny_gltf.h>

#include "ZylEncodedTextureImage.h"
#include "ZylGltfBufferWriter.h"
#include "ZylGraphicMaterial.h"
#include "ZylPixelImage.h"
#include "ZylTexturePixelImage.h"

namespace {

// The bytes of a base64 text (the payload of the data URI that tinygltf's
// image writer makes); false on a character outside the alphabet.
bool DecodeBase64(const std::string &text, size_t from, std::vector<unsigned char> &bytes) {
    // Gathers six bits per character and emits a byte once eight are waiting, so count is below 8
    // between characters. Bits already emitted stay in the word until they shift out of its top;
    // the 0xFF mask keeps them out of later bytes. For "TW", 19 and 22 give 1238 with 12 bits
    // held; shifted right by 4 that is 77, the letter M.
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else if (c == '=')
            break;
        else
            return false;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<unsigned char>((bits >> count) & 0xFFu));
        }
    }
    // The fewer than eight bits left over at the end are dropped.
    return true;
}

// PNG bytes of an image: RGB or RGBA (grey images are widened), rows from
// the top down as PNG stores them; the platform keeps them from the bottom up.
bool EncodePng(const ZylPixelImage &pixels, std::vector<unsigned char> &png) {
    const int width = pixels.GetWidth(), height = pixels.GetHeight();
    const int from = pixels.GetComponentCount();
    // Two components are grey with alpha and four are RGBA, so both need an alpha channel in the
    // output; one or three become RGB.
    const int to = from == 2 || from == 4 ? 4 : 3;
    const unsigned char *source = pixels.GetPixels();
    if (source == nullptr || width < 1 || height < 1) return false;

    tinygltf::Image image;
    image.width = width;
    image.height = height;
    image.component = to;
    image.bits = 8;
    image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image.image.resize(static_cast<size_t>(width) * height * to);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // In an image four rows high, source row 0 lands in output row 3.
            const unsigned char *s = source + (static_cast<size_t>(row) * width + x) * from;
            unsigned char *d =
                image.image.data() + (static_cast<size_t>(height - 1 - row) * width + x) * to;
            const bool grey = from <= 2;
            d[0] = s[0];
            d[1] = grey ? s[0] : s[1];
            d[2] = grey ? s[0] : s[2];
            // Alpha is the last source component: s[1] for grey with alpha, s[3] for RGBA.
            if (to == 4) d[3] = s[from - 1];
        }

    // tinygltf picks the encoder from the extension in the name. With embedding on, the result
    // comes back in uri as a data URI, whose payload starts after the comma.
    const std::string base, name = "texture.png";
    std::string uri;
    if (!tinygltf::WriteImageData(&base, &name, &image, true, &uri, nullptr)) return false;
    const size_t comma = uri.find(',');
    if (comma == std::string::npos) return false;
    return DecodeBase64(uri, comma + 1, png) && !png.empty();
}

// The index cached under `key`, made by `make` the first time.
template <class Key, class Make>
int Cached(std::map<Key, int> &cache, const Key &key, Make make) {
    const auto known = cache.find(key);
    if (known != cache.end()) return known->second;
    const int index = make();
    cache.emplace(key, index);
    return index;
}

int GltfWrap(int wrapping) {
    return wrapping == 0 ? TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE : TINYGLTF_TEXTURE_WRAP_REPEAT;
}

}  // namespace

ZylGltfTextures::ImageUse ZylGltfTextures::Image(const ZylTexturePixelImage &texture) {
    const ZylPixelImage &pixels = *texture.GetPixelImage();
    // Keyed by the address of the pixel image, which must therefore stay alive as long as this map
    // is used: another image at a reused address would get the old entry.
    const auto known = images_.find(&pixels);
    if (known != images_.end()) return known->second;
    ImageUse use;
    use.alpha = ZylTextureAlphaOf(pixels);
    tinygltf::Image image;
    const ZylEncodedTextureImage *encoded = ZylEncodedTextureImage::Of(&texture);
    if (encoded && !encoded->GetBytes().empty() &&
        encoded->GetEncoding() != ZylEncodedTextureImage::Encoding::Gif) {
        // The picture file as it came: glTF takes JPEG and PNG.
        const std::string &bytes = encoded->GetBytes();
        image.bufferView =
            buffers_.AddImageBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
        image.mimeType = encoded->GetMimeType();
    } else {
        std::vector<unsigned char> png;
        if (!EncodePng(pixels, png)) {
            // The failure is cached too, with index -1, so that later materials with this image do
            // not try to encode it again.
            images_.emplace(&pixels, use);
            return use;
        }
        image.bufferView = buffers_.AddImageBytes(std::move(png));
        image.mimeType = "image/png";
    }
    model_.images.push_back(image);
    use.index = static_cast<int>(model_.images.size()) - 1;
    images_.emplace(&pixels, use);
    return use;
}

int ZylGltfTextures::Sampler(int wrapS, int wrapT) {
    return Cached(samplers_, std::make_pair(wrapS, wrapT), [&] {
        tinygltf::Sampler sampler;
        sampler.wrapS = wrapS;
        sampler.wrapT = wrapT;
        sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        model_.samplers.push_back(sampler);
        return static_cast<int>(model_.samplers.size()) - 1;
    });
}

ZylGltfTextureUse ZylGltfTextures::Get(const ZylGraphicMaterial *material) {
    ZylGltfTextureUse use;
    if (material == nullptr) return use;
    const ZylTexturePixelImage *texture = material->GetTextureImage();
    if (texture == nullptr || texture->IsEmpty()) return use;
    const ImageUse image = Image(*texture);
    // Leaving before a sampler is made keeps unused samplers out of the model.
    if (image.index < 0) return use;
    const int sampler = Sampler(GltfWrap(material->GetTextureWrapping(0)),
                                GltfWrap(material->GetTextureWrapping(1)));
    use.index = Cached(textures_, std::make_pair(image.index, sampler), [&] {
        tinygltf::Texture gltfTexture;
        gltfTexture.source = image.index;
        gltfTexture.sampler = sampler;
        model_.textures.push_back(gltfTexture);
        return static_cast<int>(model_.textures.size()) - 1;
    });
    use.coloured = ZylTextureIsColoured(*texture->GetPixelImage());
    use.alpha = image.alpha;
    return use;
}
