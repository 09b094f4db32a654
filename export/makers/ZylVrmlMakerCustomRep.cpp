/*
 * Writes a custom rep as one outer separator with a nested separator for each GP. The hidden test
 * comes first, then colour inheritance, then the instancing check that decides whether a body is
 * written. Colour and GP are read at the same index, and the GP itself goes through
 * ZylVrmlDispatch.
 */
#include "ZylVrmlMakerCustomRep.h"

#include "Zyl3DCustomRep.h"
#include "Zyl3DLineGP.h"
#include "Zyl3DMarkerGP.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlRepSteps.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DCustomRep)

namespace {

// Lines and points are lit by their emissive colour, everything else by its
// diffuse colour.
int IsEmissive(const ZylGraphicPrimitive *gp) {
    if (!gp) return 0;
    const ZylMetaClass *meta = gp->GetMetaObject();
    return meta && (meta->IsAKindOf(Zyl3DMarkerGP::MetaObject()) ||
                    meta->IsAKindOf(Zyl3DLineGP::MetaObject()));
}

}  // namespace

int ZylVrmlMaker3DCustomRep::Make(ZylVrmlOptions *writer) {
    Zyl3DCustomRep *rep = dynamic_cast<Zyl3DCustomRep *>(GetImpl());
    if (!writer || !rep) return 0;
    if (ZylVrmlRepIsHidden(*rep)) return 1;
    ZylVrmlColorInheritance inheritance(writer, *rep);
    if (!writer->IsDitoDefined(rep)) return 1;

    writer->OpenSeparator();
    writer->SetEditMode(1);
    for (int i = rep->GetGPCount() - 1; i >= 0; --i) {
        ZylGraphicPrimitive *gp = rep->GetGP(i);
        // The colour goes out before the GP's own separator opens, at the outer level. A null GP
        // counts as not emissive.
        ZylVrmlWriteColor(writer, rep->GetGPAttributeSet(i), IsEmissive(gp));
        writer->OpenSeparator();
        ZylVrmlDispatch(gp, writer);
        writer->CloseLevel();
    }
    writer->CloseLevel();
    return 1;
}
