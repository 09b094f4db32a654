// The export entry point: one VRML 1.0 ascii file from a list of reps.

#include "ZylSaveImportedVrml.h"
#include "ZylVrml.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "Zyl3DBagRep.h"
#include "Zyl4x4Matrix.h"
#include "ZylColorMap.h"
#include "ZylNumericLocale.h"
#include "ZylProtocolVrmlMaker.h"
#include "ZylRep.h"
#include "ZylRepWalk.h"
#include "ZylSystem.h"
#include "ZylViewer.h"
#include "ZylVrmlMakerGroupReps.h"
#include "ZylVrmlOptions.h"

namespace {

// The scene's millimetres are written as metres unless "ZylVrmlUnit" is
// exactly "mm".
float UnitScale() {
    const char *unit = ZylGetEnv("ZylVrmlUnit");
    return unit != nullptr && std::strcmp(unit, "mm") == 0 ? 1.0f : 0.001f;
}

// Writes one rep through the maker registered for its class (or its nearest
// registered base class); a rep without one writes nothing.
void WriteRep(ZylRep *rep, ZylVrmlOptions *writer) {
    ZylVizBaseCodeExtension *extension =
        ZylVizBaseCodeExtension::GetExt(ZylProtocolVrmlMaker::ClassID(), rep);
    if (extension == nullptr) return;
    if (auto *maker = dynamic_cast<ZylProtocolVrmlMaker *>(extension)) maker->Make(writer);
    extension->Release();
}

// Whether `bag` has a matrix that is a uniform scale which `unit` undoes
// exactly (their product is 1 in the precision both are written in).
bool UndoesUnit(const Zyl3DBagRep &bag, float unit) {
    const Zyl4x4Matrix *matrix = bag.GetMatrix();
    if (matrix == nullptr) return false;
    const float *m = matrix->GetCoefficients();
    for (int i = 0; i < 16; ++i) {
        const float expected = i == 15 ? 1.0f : i % 5 == 0 ? m[0] : 0.0f;
        if (m[i] != expected) return false;
    }
    return m[0] * unit == 1.0f;
}

// `importedRoot`: the reps are the one root of an import, whose scale may
// cancel the unit transform.
int SaveVrml(ZylRep **reps, int count, ZylViewer *viewer, const ZylUnicodeString &fileName,
             int saveEdges, unsigned threads, std::unique_ptr<ZylVrmlOptions> &writer,
             Zyl3DBagRep *importedRoot) {
    std::unique_ptr<ZylColorMap> ownColorMap;
    ZylColorMap *colorMap = viewer != nullptr ? viewer->GetZylColormap() : nullptr;
    if (colorMap == nullptr) {
        ownColorMap.reset(new (std::nothrow) ZylColorMap);
        colorMap = ownColorMap.get();
    }

    writer.reset(new (std::nothrow) ZylVrmlOptions(colorMap, fileName, saveEdges));
    if (writer == nullptr || writer->IsFileNameCorrect() != 0) return 1;
    writer->SetThreads(threads);

    if (viewer != nullptr) writer->InsertViewpoint(viewer->GetMain3DViewpoint());

    // The unit transform is never popped: its separator is the file's own.
    const float scale = UnitScale();
    const Zyl4x4Matrix unit(ZylMathVectorf(scale, 0, 0), ZylMathVectorf(0, scale, 0),
                            ZylMathVectorf(0, 0, scale), ZylMathVectorf(0, 0, 0));
    const bool cancelled = importedRoot != nullptr && UndoesUnit(*importedRoot, scale);
    writer->PushMatrix(cancelled ? nullptr : &unit);

    if (reps != nullptr) {
        // Lum reps load their children on demand; every child must be in
        // place before the shared bags are looked for.
        for (int i = 0; i < count; ++i) ZylPrepareLumReps(reps[i]);
        writer->FindSharedBags(reps, count);
        for (int i = 0; i < count; ++i) {
            if (reps[i] == nullptr) continue;
            if (cancelled && reps[i] == importedRoot)
                ZylVrmlWriteBag(importedRoot, writer.get(), false);
            else
                WriteRep(reps[i], writer.get());
        }
    }

    // Trailer, flush and close: any failed write shows here.
    return writer->Close();
}

// SaveVrml in the "C" numeric locale, out of memory ending cleanly.
int GuardedSaveVrml(ZylRep **reps, int count, ZylViewer *viewer, const ZylUnicodeString &fileName,
                    int saveEdges, unsigned threads, Zyl3DBagRep *importedRoot) {
    ZylNumericLocaleScope numericLocale;
    std::unique_ptr<ZylVrmlOptions> writer;
    try {
        return SaveVrml(reps, count, viewer, fileName, saveEdges, threads, writer, importedRoot);
    } catch (...) {
        // Out of memory (std::bad_alloc, or a container past its size):
        // the new text is removed, no partial file is left.
        if (writer != nullptr) writer->Abandon();
        return 1;
    }
}

}  // namespace

extern "C" int ZylSaveVrml(ZylRep **reps, int count, ZylViewer *viewer,
                           const ZylUnicodeString &fileName, int saveEdges) {
    return ZylSaveVrmlOnThreads(reps, count, viewer, fileName, saveEdges, 0);
}

extern "C" int ZylSaveVrmlOnThreads(ZylRep **reps, int count, ZylViewer *viewer,
                                    const ZylUnicodeString &fileName, int saveEdges,
                                    unsigned threads) {
    return GuardedSaveVrml(reps, count, viewer, fileName, saveEdges, threads, nullptr);
}

extern "C" int ZylSaveImportedVrml(Zyl3DBagRep *root, const ZylUnicodeString &fileName) {
    return ZylSaveImportedVrmlOnThreads(root, fileName, 0);
}

extern "C" int ZylSaveImportedVrmlOnThreads(Zyl3DBagRep *root, const ZylUnicodeString &fileName,
                                            unsigned threads) {
    ZylRep *reps[] = {root};
    return GuardedSaveVrml(reps, 1, nullptr, fileName, 0, threads, root);
}
