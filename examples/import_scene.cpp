// An example host program: imports the VRML file named on its command line
// with the per-call import API, then reads the geometry the import made
// through the platform's rep classes, as a host that draws or converts it
// would. It prints
//
//   triangles N              every appearance of every surfacic rep counted
//   file:line: text          one line per warning or error of the import
//
// N counts as `zylvrml info` does: the rep tree is walked as drawn (a rep
// under several bags once per appearance, a level-of-detail bag by its first
// level), and the strips and fans of each face count as their triangles.
// Inlined files are followed, as by the tool.
//
//   import_scene FILE.wrl    exit status 0: imported, 1: not imported, 2: usage

#include <cstddef>
#include <cstdio>
#include <string>

#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylVrmlImport.h"

namespace {

// Calls `triangle(a, b, c)` with the three corners (x, y, z each) of every
// triangle of the face: its isolated triangles, its strips and its fans.
// The face checked every offset against its vertices when it was built.
template <class TriangleFn>
void ForEachTriangle(const Zyl3DFaceGP &face, TriangleFn triangle) {
    const float *vertices = nullptr;
    const int *triangles = nullptr, *strips = nullptr, *stripLengths = nullptr, *fans = nullptr,
              *fanLengths = nullptr;
    int triangleCount = 0, stripCount = 0, fanCount = 0;
    face.GetReadOnly(nullptr, &vertices, nullptr, nullptr, nullptr, &triangles, &triangleCount,
                     &strips, &stripCount, &stripLengths, &fans, &fanCount, &fanLengths);
    if (vertices) {
        for (int t = 0; t < triangleCount; ++t) {
            const int *corner = triangles + 3 * static_cast<std::size_t>(t);
            triangle(vertices + corner[0], vertices + corner[1], vertices + corner[2]);
        }
        std::size_t start = 0;
        for (int s = 0; s < stripCount; ++s) {
            const int *strip = strips + start;
            for (int k = 0; k + 2 < stripLengths[s]; ++k)
                triangle(vertices + strip[k], vertices + strip[k + 1], vertices + strip[k + 2]);
            start += static_cast<std::size_t>(stripLengths[s] > 0 ? stripLengths[s] : 0);
        }
        start = 0;
        for (int f = 0; f < fanCount; ++f) {
            const int *fan = fans + start;
            for (int k = 1; k + 1 < fanLengths[f]; ++k)
                triangle(vertices + fan[0], vertices + fan[k], vertices + fan[k + 1]);
            start += static_cast<std::size_t>(fanLengths[f] > 0 ? fanLengths[f] : 0);
        }
    }
    face.Clear(nullptr, &vertices, nullptr, nullptr, nullptr, &triangles, &triangleCount, &strips,
               &stripCount, &stripLengths, &fans, &fanCount, &fanLengths);
}

// The triangles under `rep` as drawn.
long long CountTriangles(const ZylRep &rep) {
    const ZylMetaClass *meta = rep.GetMetaObject();
    long long count = 0;
    if (meta->IsAKindOf(Zyl3DBagRep::MetaObject())) {
        const auto &bag = static_cast<const Zyl3DBagRep &>(rep);
        // A level-of-detail bag is drawn by its first (most detailed) level.
        const bool levels = meta->IsAKindOf(Zyl3DLodRep::MetaObject());
        const int children = levels && bag.GetChildCount() > 1 ? 1 : bag.GetChildCount();
        for (int i = 0; i < children; ++i) {
            const ZylRep *child = bag.GetChild(i);
            if (!child) break;  // a bag's children end at its first missing one
            count += CountTriangles(*child);
        }
    } else if (meta->IsAKindOf(ZylSurfacicRep::MetaObject())) {
        const auto &surface = static_cast<const ZylSurfacicRep &>(rep);
        for (int i = 0; i < surface.GetFaceCount(); ++i) {
            // A host would draw or convert the corners here; this one counts them.
            if (const Zyl3DFaceGP *face = surface.GetFace(i))
                ForEachTriangle(*face,
                                [&count](const float *, const float *, const float *) { ++count; });
        }
    }
    return count;
}

// One line per message: the first line of its text, since what follows it in
// a posted message is where it happened, which its file and line already say.
void PrintMessages(std::FILE *out, const ZylVrmlImportResult &result) {
    for (const ZylVrmlMessage &message : result.messages) {
        const std::string text = message.text.substr(0, message.text.find('\n'));
        std::fprintf(out, "%s:%d: %s\n", message.file.c_str(), message.line, text.c_str());
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: import_scene FILE.wrl\n");
        return 2;
    }
    // The process-wide settings (unit, crease angle, rep limit), and for this
    // call the world's other files too.
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    ZylVrmlImportResult result = ZylImportVrml(argv[1], options);
    if (result.status != ZylVrmlImportStatus::Imported || !result.Root()) {
        std::fprintf(stderr, "import_scene: %s: %s\n", argv[1], result.reason.c_str());
        PrintMessages(stderr, result);
        return 1;
    }
    std::printf("triangles %lld\n", CountTriangles(*result.Root()));
    PrintMessages(stdout, result);
    return 0;  // the result releases the root bag and everything under it
}
