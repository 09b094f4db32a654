// A host program built against the installed package: it reads a small file
// from memory, with the parser's messages collected through the sink, then
// builds a scene with the platform's classes and writes it with ZylSaveVrml
// and ZylSaveGltf into the folder named on its command line (scene.wrl,
// scene.glb), for the test to read back.
//
// The scene: one surfacic rep (a strip of two triangles and one isolated
// triangle on a shared vertex buffer) placed by two bags, six triangles as drawn.

#include <cstdio>
#include <string>

#include "QvMessageSink.h"
#include "QvRead.h"
#include "QvTreeSummary.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVertexBuffer.h"
#include "ZylVrml.h"

namespace {

bool ReadsFromMemory() {
    std::string messages;
    QvSetMessageSink([&messages](const std::string &text) { messages += text; });
    const std::string file = "#VRML V1.0 ascii\n"
                             "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
                             "  IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] } }\n"
                             "Frobnicate { }\n";
    const QvReadResult read = QvReadBuffer(file.data(), file.size());
    QvSetMessageSink(nullptr);
    const QvTreeSummary summary = QvTreeSummary::of(read.root.get());
    const bool asExpected = read.opened && !read.complete && summary.nodes == 3 &&
                            summary.coordinates == 3 && summary.faceIndices == 4 &&
                            messages.find("Unknown class \"Frobnicate\"") != std::string::npos;
    if (!asExpected)
        std::fprintf(stderr, "consumer: unexpected read: complete %d, %ld nodes, messages:\n%s",
                     read.complete, summary.nodes, messages.c_str());
    return asExpected;
}

// The root bag of the scene described above; the caller releases it.
Zyl3DBagRep *MakeScene() {
    const float vertices[] = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0, 20, 0, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    auto *buffer = new ZylVertexBuffer(vertices, 5, normals, 5);
    const int strip[] = {0, 3, 6, 9}, stripLength[] = {4}, triangle[] = {3, 12, 9};
    ZylSurfacicRep *surface = ZylSurfacicRep::CreateRep();
    ZylGraphicAttributeSet red;
    red.SetColorIndex(ZylGraphicAttributeSet::ExplicitColorIndex);
    red.SetRGBA(255, 0, 0, 255);
    surface->AddFace(
        new Zyl3DFaceGP(buffer, triangle, 1, strip, 1, stripLength, nullptr, 0, nullptr), red);
    surface->SetVertexBuffer(buffer);

    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    for (float x : {0.0f, 100.0f}) {
        Zyl3DBagRep *placed = Zyl3DBagRep::CreateRep();
        placed->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(x, 0, 0)));
        surface->AddRef();
        placed->AddChild(surface);
        root->AddChild(placed);
    }
    surface->Release();
    return root;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer OUTPUT-FOLDER\n");
        return 2;
    }
    if (!ReadsFromMemory()) return 1;
    // The import entry point and its settings resolve from the installed library.
    if (ZylLoadVrml("/nonexistent/file.wrl") != nullptr) return 1;
    ZylSetVrmlImportUnit(ZylGetVrmlImportUnit());

    Zyl3DBagRep *scene = MakeScene();
    ZylRep *reps[] = {scene};
    const std::string folder = argv[1];
    const int vrmlFailed =
        ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(folder + "/scene.wrl"), 0);
    const int gltfFailed = ZylSaveGltf(reps, 1, ZylUnicodeString(folder + "/scene.glb"), 1);
    scene->Release();
    if (vrmlFailed || gltfFailed) {
        std::fprintf(stderr, "consumer: ZylSaveVrml gave %d, ZylSaveGltf gave %d\n", vrmlFailed,
                     gltfFailed);
        return 1;
    }
    std::puts("consumer: read as expected, scene.wrl and scene.glb written");
    return 0;
}
