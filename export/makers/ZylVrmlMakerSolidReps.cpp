/*
 * Writes a cone or sphere rep as a coloured separator around one writer call. OpenSolid does the
 * common start and, when it returns true, leaves a separator open that the calling Make must
 * close. On false nothing was opened, and Make still returns 1; 0 is kept for a null writer or an
 * object of another class.
 */
#include "ZylVrmlMakerSolidReps.h"

#include "Zyl3DSimpleShapeRep.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlRepSteps.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DSimpleConeRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DSimpleSphereRep)

namespace {

// Hidden reps write nothing; a rep met again is a USE of its first writing.
bool OpenSolid(ZylRep &rep, ZylVrmlOptions *writer) {
    // Tested before the instancing check, so a hidden rep never reaches IsDitoDefined.
    if (ZylVrmlRepIsHidden(rep)) return false;
    if (!writer->IsDitoDefined(&rep)) return false;
    writer->OpenSeparator();
    ZylVrmlWriteColor(writer, ZylVrmlRepAttributes(rep), 0);
    return true;
}

}  // namespace

int ZylVrmlMaker3DSimpleConeRep::Make(ZylVrmlOptions *writer) {
    Zyl3DSimpleConeRep *rep = dynamic_cast<Zyl3DSimpleConeRep *>(GetImpl());
    if (!writer || !rep) return 0;
    if (!OpenSolid(*rep, writer)) return 1;
    float bottom[3], top[3];
    rep->GetBottom().GetCoord(bottom);
    rep->GetTop().GetCoord(top);
    writer->Make3DConeRep(bottom, top, rep->GetRadius());
    writer->CloseLevel();
    return 1;
}

int ZylVrmlMaker3DSimpleSphereRep::Make(ZylVrmlOptions *writer) {
    Zyl3DSimpleSphereRep *rep = dynamic_cast<Zyl3DSimpleSphereRep *>(GetImpl());
    if (!writer || !rep) return 0;
    if (!OpenSolid(*rep, writer)) return 1;
    float centre[3];
    rep->GetCenter().GetCoord(centre);
    writer->Make3DSphereRep(centre, rep->GetRadius());
    writer->CloseLevel();
    return 1;
}
