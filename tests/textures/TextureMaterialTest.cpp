/*
 * Checks who owns what among pixel images, texture images, mapping operators and graphic
 * materials, which are all reference counted: new gives the first reference and Release takes one
 * away. A texture image either copies raw pixels or shares a pixel image and adds a reference to
 * it. A material instead takes over the reference it is handed, so the tests keep an extra one
 * wherever they read a count afterwards.
 */
#include "ZylGraphicMaterial.h"
#include "ZylMappingOperator.h"
#include "ZylPixelImage.h"
#include "ZylTexturePixelImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TexturePixelImage, CopiesInlinePixels) {
    std::vector<unsigned char> pixels = {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00};
    auto *texture = new ZylTexturePixelImage(2, 1, 2, pixels.data());
    // Changes the caller's buffer after construction; the expected 0xFF below survives only if the
    // pixels were copied.
    pixels[0] = 0;
    ASSERT_FALSE(texture->IsEmpty());
    EXPECT_EQ(2, texture->GetWidth());
    EXPECT_EQ(1, texture->GetHeight());
    EXPECT_EQ(2, texture->GetFormat());
    const ZylPixelImage *image = texture->GetPixelImage();
    ASSERT_EQ(6u, image->GetByteCount());
    EXPECT_EQ(std::vector<unsigned char>({0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00}),
              std::vector<unsigned char>(image->GetPixels(), image->GetPixels() + 6));
    texture->Release();
}

// A constructor cannot return a failure, so refused arguments give an object that is empty but
// usable: it still has a pixel image, whose pixels are null.
TEST(TexturePixelImage, RefusedArgumentsGiveAnEmptyImage) {
    // Sixteen bytes are far fewer than the 536,903,680 pixels of the 32768 x 16385 case, so the
    // size has to be refused before anything is copied.
    const unsigned char pixels[16] = {};
    const struct {
        std::string name;
        int width, height, format;
        const unsigned char *pixels;
    } cases[] = {
        {"format 4", 1, 1, 4, pixels},   {"format -1", 1, 1, -1, pixels},
        {"no width", 0, 1, 0, pixels},   {"negative height", 1, -2, 0, pixels},
        {"no pixels", 1, 1, 0, nullptr}, {"over 2^28 pixels", 32768, 16385, 0, pixels},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *texture = new ZylTexturePixelImage(c.width, c.height, c.format, c.pixels);
        EXPECT_TRUE(texture->IsEmpty());
        EXPECT_EQ(0, texture->GetWidth());
        EXPECT_EQ(nullptr, texture->GetPixelImage()->GetPixels());
        texture->Release();
    }
}

TEST(TexturePixelImage, SharesThePixelImageItShows) {
    const unsigned char grey[4] = {1, 2, 3, 4};
    auto *image = new ZylPixelImage(2, 2, 0, grey);
    auto *texture = new ZylTexturePixelImage(image);
    // One reference is the creator's, the other the texture's.
    EXPECT_EQ(2u, image->GetRefCount());
    EXPECT_EQ(image, texture->GetPixelImage());
    texture->Release();
    EXPECT_EQ(1u, image->GetRefCount());
    image->Release();

    auto *none = new ZylTexturePixelImage(static_cast<ZylPixelImage *>(nullptr));
    EXPECT_TRUE(none->IsEmpty());
    none->Release();
}

// The material owns what it is handed and lets go of it when replaced or
// destroyed; an extra reference held here shows the count.
TEST(GraphicMaterial, OwnsItsTextureAndMapping) {
    const unsigned char rgb[3] = {9, 9, 9};
    auto *first = new ZylTexturePixelImage(1, 1, 2, rgb);
    auto *second = new ZylTexturePixelImage(1, 1, 2, rgb);
    auto *mapping = new ZylMappingOperator();
    // Each object now has two references: one to hand to the material, one kept to read the count.
    first->AddRef();
    second->AddRef();
    mapping->AddRef();

    auto *material = new ZylGraphicMaterial();
    material->SetTextureImage(first);
    material->SetMappingOperator(mapping);
    EXPECT_EQ(first, material->GetTextureImage());
    EXPECT_EQ(mapping, material->GetMappingOperator());
    // The setter uses up a reference on each call, even for the operator it already holds. The
    // count goes from 2 to 3 here and must be back at 2 after the call.
    mapping->AddRef();
    material->SetMappingOperator(mapping);  // the same again: still one reference
    EXPECT_EQ(2u, mapping->GetRefCount());
    material->SetTextureImage(second);  // replacing releases the first
    EXPECT_EQ(1u, first->GetRefCount());
    EXPECT_EQ(2u, second->GetRefCount());

    material->SetTextureWrapping(0, 0);
    material->SetTextureWrapping(1, 1);
    material->SetTextureWrapping(2, 0);
    material->SetMaterialPropertiesActivation(1);
    // Entries 0 and 1 are kept apart, and the later call for 2 leaves both alone.
    EXPECT_EQ(0, material->GetTextureWrapping(0));
    EXPECT_EQ(1, material->GetTextureWrapping(1));
    EXPECT_EQ(1, material->GetMaterialPropertiesActivation());

    // This is the material's only reference, so it is destroyed and lets go of its texture and
    // mapping.
    material->Release();
    EXPECT_EQ(1u, second->GetRefCount());
    EXPECT_EQ(1u, mapping->GetRefCount());
    first->Release();
    second->Release();
    mapping->Release();
}

}  // namespace
