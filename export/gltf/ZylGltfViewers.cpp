/*
 * Converts imported cameras and lights into glTF entries, and separately computes the frame that
 * aims each one. The Add functions append to the model and return the new index, while the Frame
 * functions touch no model and only build a matrix. NaN or infinite numbers in sizes, angles,
 * colours and vectors are replaced before use; the placement matrix is taken as it is.
 */
#include "ZylGltfViewers.h"

#include <algorithm>
#include <cmath>

#include <tiny_gltf.h>

#include "ZylVector3.h"
#include "ZylVrmlImport.h"

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

double Finite(float value, double fallback) { return std::isfinite(value) ? value : fallback; }

ZylVector3 Vector(const float v[3]) { return {Finite(v[0], 0), Finite(v[1], 0), Finite(v[2], 0)}; }

ZylMathVectorf Single(const ZylVector3 &v) {
    return ZylMathVectorf(static_cast<float>(v.x), static_cast<float>(v.y),
                          static_cast<float>(v.z));
}

// The frame whose axes are x, y, z placed at `origin`, then the placement.
Zyl4x4Matrix Placed(const ZylVector3 &x, const ZylVector3 &y, const ZylVector3 &z,
                    const ZylVector3 &origin, const float placement[16]) {
    // With row vectors the left factor acts first: the local frame, then the placement.
    const Zyl4x4Matrix local(Single(x), Single(y), Single(z), Single(origin));
    return local * Zyl4x4Matrix(placement);
}

}  // namespace

int ZylGltfAddCamera(tinygltf::Model &model, const ZylVrmlCamera &camera) {
    tinygltf::Camera out;
    // An angle for a perspective camera, the full view height for an orthographic one. A
    // non-finite size becomes 0, which selects the default in both branches.
    const double size = Finite(camera.size, 0);
    if (camera.perspective) {
        out.type = "perspective";
        // A field of view outside (0, pi) is no view: the VRML default instead.
        out.perspective.yfov = size > 0 && size < 3.1 ? size : 0.785398;
        out.perspective.znear = 0.01;
        out.perspective.zfar = 1e6;
    } else {
        out.type = "orthographic";
        // A height of 10 gives 5 in both directions, a square view.
        const double half = size > 0 ? 0.5 * size : 1.0;
        out.orthographic.ymag = half;
        out.orthographic.xmag = half;
        out.orthographic.znear = 0.01;
        out.orthographic.zfar = 1e6;
    }
    model.cameras.push_back(out);
    return static_cast<int>(model.cameras.size()) - 1;
}

Zyl4x4Matrix ZylGltfCameraFrame(const ZylVrmlCamera &camera) {
    // The rotation by angle about the axis, applied to the three axes.
    ZylVector3 axis = Vector(camera.axis);
    const double angle = Finite(camera.angle, 0);
    // The formula below holds only for a unit axis, so one that cannot be normalized is replaced
    // by z.
    if (!ZylNormalize(axis)) axis = {0, 0, 1};
    const double c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' formula. For a quarter turn about z, c is 0 and s is 1, so x becomes z cross x,
    // which is y.
    auto turned = [&](const ZylVector3 &v) {
        return c * v + s * ZylCross(axis, v) + (1 - c) * ZylDot(axis, v) * axis;
    };
    return Placed(turned({1, 0, 0}), turned({0, 1, 0}), turned({0, 0, 1}), Vector(camera.position),
                  camera.placement);
}

int ZylGltfAddLight(tinygltf::Model &model, const ZylVrmlLight &light) {
    tinygltf::Light out;
    out.name = light.name;
    out.type = light.kind == ZylVrmlLight::Kind::Directional ? "directional"
               : light.kind == ZylVrmlLight::Kind::Point     ? "point"
                                                             : "spot";
    // Each channel is clamped to 0..1; a non-finite one counts as 1.
    for (int i = 0; i < 3; ++i)
        out.color.push_back(std::min(1.0, std::max(0.0, Finite(light.color[i], 1))));
    out.intensity = light.on ? std::max(0.0, Finite(light.intensity, 1)) : 0.0;
    if (light.kind == ZylVrmlLight::Kind::Spot) {
        // glTF wants 0 <= inner < outer <= pi / 2.
        const double outer = std::min(kHalfPi, std::max(1e-3, Finite(light.cutOffAngle, 0.785398)));
        // A beam of 0.8 with an outer angle of 0.5 would break that order, so inner becomes
        // 0.4995. A non-finite beam falls back to outer and ends the same way.
        const double beam = std::max(0.0, Finite(light.beamWidth, outer));
        out.spot.outerConeAngle = outer;
        out.spot.innerConeAngle = beam < outer ? beam : 0.999 * outer;
    }
    model.lights.push_back(out);
    return static_cast<int>(model.lights.size()) - 1;
}

Zyl4x4Matrix ZylGltfLightFrame(const ZylVrmlLight &light) {
    const ZylVector3 origin = light.kind == ZylVrmlLight::Kind::Directional
                                  ? ZylVector3{0, 0, 0}
                                  : Vector(light.location);
    if (light.kind == ZylVrmlLight::Kind::Point)
        return Placed({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, origin, light.placement);
    // -Z onto the direction: z is the direction reversed.
    ZylVector3 z = -1.0 * Vector(light.direction);
    if (!ZylNormalize(z)) z = {0, 0, 1};
    // Any perpendicular will do for x, since rolling the light about its direction changes
    // nothing. Taking y as z cross x keeps the frame right-handed.
    const ZylVector3 x = ZylPerpendicular(z);
    ZylVector3 y = ZylCross(z, x);
    ZylNormalize(y);
    return Placed(x, y, z, origin, light.placement);
}
