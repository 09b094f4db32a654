// One colour, three outputs: the VRML writer's Material (its diffuse colour
// and transparency), the glTF material (base colour factor and alpha mode,
// read back from the written file) and the colour of the triangles the
// renderer's scene builder makes must give the same answer for every
// attribute set, and the answer is the VRML writer's: the transparency bit
// makes a colour half transparent whatever its alpha byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "AttributeSets.h"
#include "GltfReadBack.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "ZylColorMap.h"
#include "ZylRenderSceneBuilder.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

namespace {

// The common form that all three outputs are reduced to before they are compared. The defaults are
// opaque black, so a reader that finds no transparency leaves alpha at 1 and blended false.
struct Rgba {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool blended = false;
};

::testing::AssertionResult Same(const char *what, const Rgba &a, const Rgba &b) {
    const double tolerance = 1e-6;  // the writer prints 6 significant digits
    // The blend flag is compared as well as alpha, because a glTF material can carry alpha 0.5
    // without the BLEND mode. The tolerance absorbs the printed rounding: 128/255 is 0.50196078
    // and is printed as 0.501961, about 2e-7 away.
    if (std::abs(a.red - b.red) > tolerance || std::abs(a.green - b.green) > tolerance ||
        std::abs(a.blue - b.blue) > tolerance || std::abs(a.alpha - b.alpha) > tolerance ||
        a.blended != b.blended)
        return ::testing::AssertionFailure()
               << what << ": " << a.red << " " << a.green << " " << a.blue << " alpha " << a.alpha
               << (a.blended ? " blended" : " opaque") << ", expected " << b.red << " " << b.green
               << " " << b.blue << " alpha " << b.alpha << (b.blended ? " blended" : " opaque");
    return ::testing::AssertionSuccess();
}

// A set whose colour comes from the colour map entry at `index`. Its RGBA bytes are left as
// constructed, so transparency can come from the bit alone.
ZylGraphicAttributeSet Indexed(unsigned index, bool transparent) {
    ZylGraphicAttributeSet set;
    set.SetColorIndex(index);
    set.SetTransparent(transparent);
    return set;
}

// The RGB an attribute set names, read from the platform's own colour map.
Rgba Named(const ZylGraphicAttributeSet &set) {
    Rgba c;
    // The explicit index means that the set's own bytes hold the colour, 0 to 255 scaled to 0 to
    // 1. With another index those bytes are ignored and the map decides. Alpha stays 1 on both
    // paths; the test overwrites it with the case's answer.
    if (set.GetColorIndex() == ZylGraphicAttributeSet::ExplicitColorIndex) {
        c.red = set.GetRed() / 255.0;
        c.green = set.GetGreen() / 255.0;
        c.blue = set.GetBlue() / 255.0;
    } else {
        float r = 0, g = 0, b = 0;
        ZylColorMap().GetColor(set.GetColorIndex(), r, g, b);
        c = Rgba{r, g, b};
    }
    return c;
}

// A unit square, one planar face with the given attribute set.
ZylSurfacicRep *Square(const ZylGraphicAttributeSet &face) {
    const float v[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float n[] = {0, 0, 1};
    // The fan names its corners by the offset of their first coordinate in `v`, not by vertex
    // number: corner 2 is 6 because it starts at v[6]. The caller receives the rep's creation
    // reference.
    const int fan[] = {0, 3, 6, 9};
    const int length = 4;
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->AddFace(new Zyl3DPlanarFaceGP(v, 12, n, nullptr, 0, nullptr, 0, nullptr, fan, 1, &length,
                                       nullptr, 3, 21, nullptr, nullptr),
                 face);
    return rep;
}

// The Material in force for the geometry: the last one in the file.
Rgba VrmlColour(ZylRep *root) {
    const std::string path = ScratchPath(".wrl");
    ZylRep *reps[] = {root};
    EXPECT_EQ(0, ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path.c_str()), 0));
    const std::string text = ReadFile(path);
    // The text is already in memory, so the file can go before the checks below, which may return
    // early.
    std::remove(path.c_str());
    // Searching from the end finds the face's or imposed Material even when the writer put others
    // before it.
    const size_t at = text.rfind("Material {");
    Rgba c;
    if (at == std::string::npos) {
        ADD_FAILURE() << "no Material in\n" << text;
        return c;
    }
    // Cutting the text at the first closing brace keeps the searches below from matching a field
    // of a later node.
    const std::string block = text.substr(at, text.find('}', at) - at);
    std::smatch m;
    const std::string number = "([-+0-9.eE]+)";
    if (std::regex_search(block, m,
                          std::regex("diffuseColor " + number + " " + number + " " + number))) {
        c.red = std::stod(m[1]);
        c.green = std::stod(m[2]);
        c.blue = std::stod(m[3]);
    } else {
        ADD_FAILURE() << "no diffuse colour in\n" << block;
    }
    // The field is optional: without it the colour stays opaque. VRML stores the complement of
    // alpha, so "transparency 0.5" gives alpha 0.5 and blended, while "transparency 0" gives alpha
    // 1 and not blended.
    if (std::regex_search(block, m, std::regex("transparency " + number))) {
        c.alpha = 1.0 - std::stod(m[1]);
        c.blended = c.alpha < 1.0;
    }
    return c;
}

// The material of the file's one triangle primitive.
Rgba GltfColour(ZylRep *root) {
    const std::string path = ScratchPath(".glb");
    ZylRep *reps[] = {root};
    EXPECT_EQ(0, ZylSaveGltf(reps, 1, ZylUnicodeString(path.c_str()), 1));
    tinygltf::Model model;
    std::string error;
    const bool loaded = LoadGltf(path, model, error);
    // Removed before `loaded` is tested, so a failed load leaves no scratch file behind either.
    std::remove(path.c_str());
    Rgba c;
    if (!loaded) {
        ADD_FAILURE() << error;
        return c;
    }
    int found = 0;
    for (const tinygltf::Mesh &mesh : model.meshes)
        for (const tinygltf::Primitive &p : mesh.primitives) {
            // Line and point primitives have materials of their own, which say nothing about the
            // face's colour.
            if (p.mode != TINYGLTF_MODE_TRIANGLES) continue;
            ++found;
            // A primitive without a material has index -1, which becomes a huge size_t, so at()
            // throws instead of reading outside the array.
            const tinygltf::Material &material = model.materials.at(size_t(p.material));
            const std::vector<double> &f = material.pbrMetallicRoughness.baseColorFactor;
            c = Rgba{f.at(0), f.at(1), f.at(2), f.at(3), material.alphaMode == "BLEND"};
        }
    // With several triangle primitives the last one would have supplied the colour, and with none
    // the default black would be returned; the count makes both cases fail.
    EXPECT_EQ(1, found);
    return c;
}

// The colour the renderer draws the one appearance's triangles in.
Rgba RenderColour(ZylRep *root) {
    ZylRenderScene scene;
    EXPECT_EQ(ZylRenderSceneBuilder::Outcome::Gathered,
              ZylRenderSceneBuilder::Gather(root, kZylRenderDefaultDrawn, scene));
    Rgba c;
    // More than one appearance would leave it open which colour belongs to the square, so the
    // function gives up with the default colour.
    if (scene.appearances.size() != 1) {
        ADD_FAILURE() << scene.appearances.size() << " appearances";
        return c;
    }
    const ZylRenderAppearance &appearance = scene.appearances[0];
    const ZylRenderMesh &mesh = scene.meshes.at(size_t(appearance.mesh));
    EXPECT_EQ(1u, mesh.batches.size());
    // An imposed colour is kept on the appearance and takes precedence over the colour of the
    // mesh's batch. Reading the batch alone would give the face's colour in the cases where a bag
    // or rep overrides it.
    const ZylRenderColor &drawn =
        appearance.colorImposed ? appearance.imposedColor : mesh.batches.at(0).color;
    return Rgba{drawn.red, drawn.green, drawn.blue, drawn.alpha, drawn.blended};
}

// Which node overrides the face's colour: nothing, the root bag through its locked-colour flag, or
// the surfacic rep through its inherit-colour flag.
enum class Imposer { None, Bag, Rep };

struct Case {
    const char *name;
    ZylGraphicAttributeSet face;
    Imposer imposer;
    ZylGraphicAttributeSet imposed;  // the imposing bag's or rep's own set
    double alpha;                    // the answer
};

TEST(AsDrawn, EveryOutputShowsTheSameColourAndTransparency) {
    // A value inherited from the environment must not influence what the writers produce here.
    unsetenv("ZylVrmlUnit");
    const ZylGraphicAttributeSet none;
    // Alpha bytes 0, 128 and 255 all give 0.5 with the transparency bit set, and 0 and 255 give
    // 1.0 without it. An imposed set replaces the face's transparency as well as its colour: an
    // opaque bag over a transparent face gives 1.0.
    const Case cases[] = {
        {"index 5", Indexed(5, false), Imposer::None, none, 1.0},
        {"index 5, transparent", Indexed(5, true), Imposer::None, none, 0.5},
        {"rgba alpha 0", ExplicitColor(10, 200, 30, 0, false), Imposer::None, none, 1.0},
        {"rgba alpha 0, transparent", ExplicitColor(10, 200, 30, 0, true), Imposer::None, none,
         0.5},
        {"rgba alpha 128, transparent", ExplicitColor(200, 100, 0, 128, true), Imposer::None, none,
         0.5},
        {"rgba alpha 255, transparent", ExplicitColor(0, 0, 255, 255, true), Imposer::None, none,
         0.5},
        {"rgba alpha 255", ExplicitColor(0, 0, 255, 255, false), Imposer::None, none, 1.0},
        {"bag colour over the face's", Indexed(5, false), Imposer::Bag,
         ExplicitColor(255, 0, 0, 64, true), 0.5},
        {"bag colour over a transparent face", ExplicitColor(0, 255, 0, 10, true), Imposer::Bag,
         Indexed(2, false), 1.0},
        {"rep colour over its face's", Indexed(5, true), Imposer::Rep,
         ExplicitColor(0, 128, 255, 255, false), 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZylSurfacicRep *square = Square(c.face);
        Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
        // The set alone imposes nothing; the flag set beside it makes the node's colour override
        // those below.
        if (c.imposer == Imposer::Rep) {
            square->SetGraphicAttributeSet(c.imposed);
            square->SetRepFlags(ZylRep::InheritColorFlag);
        } else if (c.imposer == Imposer::Bag) {
            root->SetGraphicAttributeSet(c.imposed);
            root->SetRepFlags(ZylRep::LockedColorFlag);
        }
        // The bag takes over the square's creation reference, so releasing the root at the end of
        // the loop frees both.
        root->AddChild(square);

        // The colour comes from the set that should win, then alpha and blending are replaced by
        // the case's answer, since the alpha byte must not count.
        Rgba expected = Named(c.imposer == Imposer::None ? c.face : c.imposed);
        expected.alpha = c.alpha;
        expected.blended = c.alpha < 1.0;
        EXPECT_TRUE(Same("VRML", VrmlColour(root), expected));
        EXPECT_TRUE(Same("glTF", GltfColour(root), expected));
        EXPECT_TRUE(Same("render", RenderColour(root), expected));
        root->Release();
    }
}

}  // namespace
