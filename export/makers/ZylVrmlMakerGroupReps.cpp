#include "ZylVrmlMakerGroupReps.h"

#include "Zyl3DBagRep.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlRepSteps.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DBagRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMakerLumRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DLODRep)

// A bag's matrix and colour hold for its children only. A bag the export
// meets more than once is written the first time under a DEF name and as a
// USE of it afterwards.
int ZylVrmlWriteBag(Zyl3DBagRep *bag, ZylVrmlOptions *writer, bool withMatrix) {
    if (ZylVrmlRepIsHidden(*bag)) return 1;
    if (!writer->IsBagDefined(bag)) return 1;
    writer->OpenSeparator();
    writer->PushMatrix(withMatrix ? bag->GetMatrix() : nullptr);
    ZylVrmlColorInheritance inheritance(writer, *bag);
    // The child walk ends at the first missing child.
    for (int i = 0; i < bag->GetChildCount(); ++i) {
        ZylRep *child = bag->GetChild(i);
        if (!child) break;
        ZylVrmlDispatch(child, writer);
    }
    writer->PopMatrix();
    writer->CloseLevel();
    inheritance.End();
    return 1;
}

int ZylVrmlMaker3DBagRep::Make(ZylVrmlOptions *writer) {
    Zyl3DBagRep *bag = dynamic_cast<Zyl3DBagRep *>(GetImpl());
    if (!writer || !bag) return 0;
    return ZylVrmlWriteBag(bag, writer, true);
}

int ZylVrmlMakerLumRep::Make(ZylVrmlOptions *writer) {
    ZylLumRep *lum = dynamic_cast<ZylLumRep *>(GetImpl());
    if (!writer || !lum) return 0;
    lum->PrepareForWalk();
    return ZylVrmlWriteBag(lum, writer, true);
}

int ZylVrmlMaker3DLODRep::Make(ZylVrmlOptions *writer) {
    Zyl3DLodRep *lod = dynamic_cast<Zyl3DLodRep *>(GetImpl());
    if (!writer || !lod) return 0;
    if (lod->GetLevelCount() > 0) ZylVrmlDispatch(lod->GetLevel(0), writer);
    return 1;
}
