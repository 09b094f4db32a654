/*
 * Writes reps built around one primitive, and the wire rep with its many elements. The makers
 * share an order: hidden test, instancing check, separator, colour, then the primitive through its
 * own maker. Curve and pipe reps go through WriteGPListRep, line and point reps through
 * WriteSingleGPRep. The cylinder rep also leaves its radius in the writer for the cylinder GP's
 * maker to read.
 */
#include "ZylVrmlMakerWireReps.h"

#include "Zyl3DCurveRep.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DLineRep.h"
#include "ZylColorMap.h"
#include "ZylMonoWireRep.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlRepSteps.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DCurveRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DCurvedPipeRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DCylinderRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DLineRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DPointRep)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMakerMonoWireRep)

namespace {

// The main primitive in a separator of its own, when it has a maker.
void WriteMainGP(ZylGraphicPrimitive *gp, ZylVrmlOptions *writer) {
    // Looked up before the separator is opened, so that a GP without a maker leaves no empty
    // separator behind.
    ZylVrmlMakerFor maker(gp);
    if (!maker.Exists()) return;
    writer->OpenSeparator();
    maker.Make(writer);
    writer->CloseLevel();
}

// Curve and pipe reps: shape hints (also before a USE), then the rep's
// separator with its colour around its first GP. A rep without GPs stops
// after the shape hints.
void WriteGPListRep(Zyl3DGPListRep &rep, const char *shapeType, bool ownVertices,
                    ZylVrmlOptions *writer) {
    if (ZylVrmlRepIsHidden(rep)) return;
    writer->SetShapeType(ZylUnicodeString(shapeType));
    if (rep.GetGPCount() == 0) return;
    // Comes after the count test, so a rep without GPs never reaches the instancing step.
    if (!writer->IsDitoDefined(&rep)) return;
    writer->OpenSeparator();
    // Only the pipe rep asks for this; for a curve rep the writer's edit mode stays as it was.
    if (ownVertices) writer->SetEditMode(1);
    ZylVrmlWriteColor(writer, ZylVrmlRepAttributes(rep), 0);
    WriteMainGP(rep.GetGP(0), writer);
    writer->CloseLevel();
}

// Line and point reps: their one GP, lit by the rep's emissive colour.
void WriteSingleGPRep(ZylRep &rep, ZylGraphicPrimitive *gp, ZylVrmlOptions *writer) {
    if (ZylVrmlRepIsHidden(rep)) return;
    if (!writer->IsDitoDefined(&rep)) return;
    writer->OpenSeparator();
    ZylVrmlWriteColor(writer, ZylVrmlRepAttributes(rep), 1);
    writer->OpenSeparator();
    // Unlike WriteMainGP, this does not ask for a maker first, so the inner separator is there
    // even when the GP writes nothing.
    ZylVrmlDispatch(gp, writer);
    writer->CloseLevel();
    writer->CloseLevel();
}

}  // namespace

int ZylVrmlMaker3DCurveRep::Make(ZylVrmlOptions *writer) {
    Zyl3DCurveRep *rep = dynamic_cast<Zyl3DCurveRep *>(GetImpl());
    if (!writer || !rep) return 0;
    WriteGPListRep(*rep, "UNKNOWN_SHAPE_TYPE", false, writer);
    return 1;
}

int ZylVrmlMaker3DCurvedPipeRep::Make(ZylVrmlOptions *writer) {
    Zyl3DCurvedPipeRep *rep = dynamic_cast<Zyl3DCurvedPipeRep *>(GetImpl());
    if (!writer || !rep) return 0;
    WriteGPListRep(*rep, "SOLID", true, writer);
    return 1;
}

int ZylVrmlMaker3DCylinderRep::Make(ZylVrmlOptions *writer) {
    Zyl3DCylinderRep *rep = dynamic_cast<Zyl3DCylinderRep *>(GetImpl());
    if (!writer || !rep) return 0;
    // Read once and used for both the hidden test and the colour.
    const ZylGraphicAttributeSet attributes = ZylVrmlRepAttributes(*rep);
    if (attributes.IsNoShow() || rep->GetGPCount() == 0) return 1;
    if (!writer->IsDitoDefined(rep)) return 1;
    writer->OpenSeparator();
    ZylVrmlWriteColor(writer, attributes, 0);
    // The top radius; a rep without radii gives its cylinder none.
    const int radii = rep->GetRadiusCount();
    // Must come before WriteMainGP, because ZylVrmlMaker3DCylinderGP fetches the value with
    // GetCylinderRay. With two radii the one at index 1 is taken; with none, 0.
    writer->SaveCylinderRay(radii > 0 ? rep->GetRadius(radii - 1) : 0.0f);
    WriteMainGP(rep->GetGP(0), writer);
    writer->CloseLevel();
    return 1;
}

int ZylVrmlMaker3DLineRep::Make(ZylVrmlOptions *writer) {
    Zyl3DLineRep *rep = dynamic_cast<Zyl3DLineRep *>(GetImpl());
    if (!writer || !rep) return 0;
    WriteSingleGPRep(*rep, rep->GetGP(), writer);
    return 1;
}

int ZylVrmlMaker3DPointRep::Make(ZylVrmlOptions *writer) {
    Zyl3DPointRep *rep = dynamic_cast<Zyl3DPointRep *>(GetImpl());
    if (!writer || !rep) return 0;
    WriteSingleGPRep(*rep, rep->GetGP(), writer);
    return 1;
}

int ZylVrmlMakerMonoWireRep::Make(ZylVrmlOptions *writer) {
    ZylMonoWireRep *rep = dynamic_cast<ZylMonoWireRep *>(GetImpl());
    if (!writer || !rep) return 0;
    if (ZylVrmlRepIsHidden(*rep)) return 1;
    ZylVrmlColorInheritance inheritance(writer, *rep);
    if (!writer->IsDitoDefined(rep)) return 1;
    writer->OpenSeparator();
    // Without the edge flag the rep still writes its outer separator, with nothing in it.
    if (writer->EdgeToSave()) {
        // One edge colour from the colour map serves every element; the null attribute set means
        // the rep's own attributes are not passed.
        writer->SetColor(ZylColorMap::EdgeColorIndex, 0, nullptr, 0);
        writer->OpenSeparator();
        for (int kind : {ZylElementFreeEdge, ZylElementLine})
            for (int i = 0; i < rep->GetElementCount(kind); ++i)
                ZylVrmlDispatch(rep->GetElement(kind, i), writer);
        writer->CloseLevel();
    }
    writer->CloseLevel();
    return 1;
}
