// The corpus files the import accepts, drawn under several views: the pixels
// that differ from the background match the triangles and solids that the
// walk of `zylvrml info` finds, projected with the view rule.

#include <gtest/gtest.h>

#include "MessageCapture.h"
#include "RenderTestSupport.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylGraphicMaterial.h"
#include "ZylRepWalk.h"
#include "ZylTextureLook.h"
#include "ZylTexturePixelImage.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

Placement FromPlatform(const Zyl4x4Matrix &matrix) {
    Placement p;
    for (int i = 0; i < 16; ++i) p.m[i] = matrix.GetCoefficients()[i];
    return p;
}

Point At(const float *p) { return {p[0], p[1], p[2]}; }
Point At(const ZylMathPointf &p) { return {p.x, p.y, p.z}; }

// What the walk finds: every face triangle and every solid, placed; whether
// something thin (a line or a point) is drawn too.
class ShapeCollector : public ZylRepVisitor {
public:
    ExpectedShapes shapes;
    bool thin = false;
    // A texture whose alpha cuts the faces out or blends them leaves holes
    // in what the shapes cover.
    bool seeThrough = false;

    bool Visit(const ZylRep &rep, const Zyl4x4Matrix &world, int) override {
        const Placement place = FromPlatform(world);
        const ZylGraphicMaterial *material = rep.GetGraphicMaterial();
        const ZylTexturePixelImage *texture = material ? material->GetTextureImage() : nullptr;
        if (texture && !texture->IsEmpty() &&
            ZylTextureAlphaOf(*texture->GetPixelImage()) != ZylTextureAlpha::Opaque)
            seeThrough = true;
        if (rep.IsAKindOf(ZylSurfacicRep::MetaObject())) {
            const auto &surface = static_cast<const ZylSurfacicRep &>(rep);
            for (int i = 0; i < surface.GetFaceCount(); ++i)
                if (const Zyl3DFaceGP *face = surface.GetFace(i)) Face(*face, place);
        } else if (rep.IsAKindOf(Zyl3DSimpleConeRep::MetaObject())) {
            const auto &cone = static_cast<const Zyl3DSimpleConeRep &>(rep);
            shapes.AddSolid(
                FrustumPoints(At(cone.GetBottom()), At(cone.GetTop()), cone.GetRadius(), 0), place);
        } else if (rep.IsAKindOf(Zyl3DSimpleSphereRep::MetaObject())) {
            const auto &sphere = static_cast<const Zyl3DSimpleSphereRep &>(rep);
            shapes.AddSolid(SpherePoints(At(sphere.GetCenter()), sphere.GetRadius()), place);
        } else if (rep.IsAKindOf(Zyl3DCylinderRep::MetaObject())) {
            const auto &cylinder = static_cast<const Zyl3DCylinderRep &>(rep);
            const auto *gp = dynamic_cast<const Zyl3DCylinderGP *>(cylinder.GetGP(0));
            if (!gp) return true;
            float axis[3], second[3], third[3], centre[3], height;
            gp->Get(axis, second, third, height, centre);
            Point bottom, top;
            for (int i = 0; i < 3; ++i) {
                bottom[i] = centre[i] - 0.5 * height * axis[i];
                top[i] = centre[i] + 0.5 * height * axis[i];
            }
            shapes.AddSolid(FrustumPoints(bottom, top, cylinder.GetRadius(0),
                                          cylinder.GetRadius(cylinder.GetRadiusCount() - 1)),
                            place);
        } else if (rep.IsAKindOf(Zyl3DLineRep::MetaObject()) ||
                   rep.IsAKindOf(Zyl3DPointRep::MetaObject())) {
            thin = true;
        }
        return true;
    }

private:
    void Face(const Zyl3DFaceGP &face, const Placement &place) {
        const float *v = nullptr;
        const int *triangles = nullptr, *strips = nullptr, *stripLengths = nullptr, *fans = nullptr,
                  *fanLengths = nullptr;
        int triangleCount = 0, stripCount = 0, fanCount = 0;
        face.GetReadOnly(nullptr, &v, nullptr, nullptr, nullptr, &triangles, &triangleCount,
                         &strips, &stripCount, &stripLengths, &fans, &fanCount, &fanLengths);
        if (!v) return;
        auto add = [&](int a, int b, int c) {
            shapes.triangles.push_back(
                {place.Apply(At(v + a)), place.Apply(At(v + b)), place.Apply(At(v + c))});
        };
        for (int t = 0; t < triangleCount; ++t)
            add(triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 2]);
        for (int s = 0, at = 0; s < stripCount; at += stripLengths[s++])
            for (int k = 0; k + 2 < stripLengths[s]; ++k)
                add(strips[at + k], strips[at + k + 1], strips[at + k + 2]);
        for (int f = 0, at = 0; f < fanCount; at += fanLengths[f++])
            for (int k = 1; k + 1 < fanLengths[f]; ++k)
                add(fans[at], fans[at + k], fans[at + k + 1]);
    }
};

// The files the independent reader accepts, from the corpus's expectations.
std::vector<std::string> AcceptedFiles() {
    std::vector<std::string> files;
    std::ifstream table(std::string(ZYL_CORPUS_DIR) + "/expectations.tsv");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string file, reader;
        if (line.empty() || line[0] == '#' || !(fields >> file >> reader)) continue;
        if (reader == "accepts") files.push_back(file);
    }
    return files;
}

TEST(CorpusRender, FilesWithSurfacesOrSolidsMatchTheirProjectedShapes) {
    const std::vector<std::string> files = AcceptedFiles();
    ASSERT_FALSE(files.empty()) << "no corpus at " << ZYL_CORPUS_DIR;
    // A background that no lit surface of the corpus shows exactly.
    const unsigned char background[3] = {3, 141, 59};
    const int width = 200, height = 150;
    int compared = 0;
    for (const std::string &file : files) {
        MessageCapture messages;
        Zyl3DBagRep *root = ZylLoadVrml((std::string(ZYL_CORPUS_DIR) + "/" + file).c_str());
        if (!root) continue;
        ShapeCollector collector;
        ZylWalkRepTree(root, collector);
        // Lines and points are a pixel wide: the comparison is for areas.
        if (collector.thin || collector.seeThrough ||
            (collector.shapes.triangles.empty() && collector.shapes.solids.empty())) {
            root->Release();
            continue;
        }
        ++compared;
        for (const char *name : {"front", "top", "iso"}) {
            ZylRenderView view;
            ASSERT_TRUE(ZylRenderCamera::ViewFromName(name, view));
            const ZylRenderImage image = RenderTree(root, view, width, height, false, background);
            const Mask expected = CoverageMask(
                collector.shapes, OracleView(name, collector.shapes, width, height), width, height);
            EXPECT_GE(IntersectionOverUnion(DrawnMask(image, background), expected), 0.97)
                << file << " seen " << name;
        }
        root->Release();
    }
    // Face sets, boxes, cones, cylinders and spheres in some twenty files.
    EXPECT_GE(compared, 15);
}

// Each file of the VRML97 corpus in which the independent reader finds
// triangles and that the import accepts (with its inlines) is drawn, and
// shows something under one of three views at least; the pictures are not
// compared pixel by pixel (materials there blend and cull as the standard
// says, which the outline oracle does not follow). Only the running path,
// a flat strip a million units long and a thousand wide, covers no pixel's
// centre and shows nothing.
TEST(CorpusRender, Vrml97FilesWithTrianglesShowThem) {
    std::ifstream table(std::string(ZYL_CORPUS97_DIR) + "/expectations.tsv");
    ASSERT_TRUE(table) << "no corpus at " << ZYL_CORPUS97_DIR;
    const unsigned char background[3] = {3, 141, 59};
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    int drawn = 0;
    std::vector<std::string> blank;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string file, reader;
        long triangles = 0;
        if (line.empty() || line[0] == '#' || !(fields >> file >> reader >> triangles) ||
            reader != "accepts" || triangles <= 0)
            continue;
        MessageCapture messages;
        ZylVrmlImportResult imported =
            ZylImportVrml(std::string(ZYL_CORPUS97_DIR) + "/" + file, options);
        if (imported.status != ZylVrmlImportStatus::Imported) continue;
        Zyl3DBagRep *root = imported.TakeRoot();
        long shown = 0;
        for (const char *name : {"front", "top", "iso"}) {
            ZylRenderView view;
            ASSERT_TRUE(ZylRenderCamera::ViewFromName(name, view));
            const Mask mask =
                DrawnMask(RenderTree(root, view, 96, 72, false, background), background);
            shown += std::count(mask.begin(), mask.end(), true);
        }
        root->Release();
        ++drawn;
        if (shown == 0) blank.push_back(file);
    }
    EXPECT_GE(drawn, 100);
    EXPECT_EQ(std::vector<std::string>{"navigation/running_path.wrl"}, blank);
}

}  // namespace
