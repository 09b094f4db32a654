// Solid output of the writer: the platform's parametric cone and sphere reps
// as VRML Cone and Sphere nodes, placed by a MatrixTransform (cone) or a
// Translation (sphere), so that reading the file back gives the same reps.

#include <cmath>

#include "ZylVector3.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlTextBlock.h"

namespace {

using Axis = ZylVector3;

bool AllFinite(const float *values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

void WriteRow(ZylVrmlTextBlock &out, double x, double y, double z, const char *last) {
    out.Literal("\t\t\t");
    out.General(static_cast<float>(x));
    out.Char(' ');
    out.General(static_cast<float>(y));
    out.Char(' ');
    out.General(static_cast<float>(z));
    out.Text(last);
}

}  // namespace

void ZylVrmlOptions::Make3DConeRep(const float *bottom, const float *top, float radius) {
    if (file == nullptr || bottom == nullptr || top == nullptr) return;
    if (!AllFinite(bottom, 3) || !AllFinite(top, 3) || !std::isfinite(radius)) return;
    // The cone's Y axis runs from the base centre to the apex; its frame is
    // orthonormal, and right-handed in the world (mirrored under an odd
    // number of mirrors), so that its faces keep their outward winding.
    const Axis along = {static_cast<double>(top[0]) - bottom[0],
                        static_cast<double>(top[1]) - bottom[1],
                        static_cast<double>(top[2]) - bottom[2]};
    const double height = ZylLength(along);
    // A cone of no height stands along Y.
    Axis y = along;
    if (!ZylNormalize(y)) y = Axis{0.0, 1.0, 0.0};
    // The world axis least aligned with y gives the first cross-section direction.
    const Axis helper =
        std::fabs(y.x) <= std::fabs(y.y) && std::fabs(y.x) <= std::fabs(y.z)
            ? Axis{1.0, 0.0, 0.0}
            : (std::fabs(y.y) <= std::fabs(y.z) ? Axis{0.0, 1.0, 0.0} : Axis{0.0, 0.0, 1.0});
    Axis x = ZylCross(y, helper);
    ZylNormalize(x);
    Axis z = ZylCross(x, y);
    if (orientation < 0) z = {-z.x, -z.y, -z.z};

    ZylVrmlTextBlock out(file);
    out.Literal("\tMatrixTransform  {\n\tmatrix \t");
    WriteRow(out, x.x, x.y, x.z, " 0\n");
    WriteRow(out, y.x, y.y, y.z, " 0\n");
    WriteRow(out, z.x, z.y, z.z, " 0\n");
    WriteRow(out, 0.5 * (static_cast<double>(bottom[0]) + top[0]),
             0.5 * (static_cast<double>(bottom[1]) + top[1]),
             0.5 * (static_cast<double>(bottom[2]) + top[2]), " 1\n");
    out.Literal("\t}\n\tCone {\n\t\tbottomRadius ");
    out.General(radius);
    out.Literal("\n\t\theight ");
    out.General(static_cast<float>(height));
    out.Literal("\n\t}\n");
}

void ZylVrmlOptions::Make3DSphereRep(const float *centre, float radius) {
    if (file == nullptr || centre == nullptr) return;
    if (!AllFinite(centre, 3) || !std::isfinite(radius)) return;
    ZylVrmlTextBlock out(file);
    out.Literal("\tTranslation {\n\t\ttranslation ");
    out.General(centre[0]);
    out.Char(' ');
    out.General(centre[1]);
    out.Char(' ');
    out.General(centre[2]);
    out.Literal("\n\t}\n\tSphere {\n\t\tradius ");
    out.General(radius);
    out.Literal("\n\t}\n");
}
