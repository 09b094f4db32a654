// Stand-in for the host platform's rep base classes.
//
// ZylRep: every scene-graph node. It has an attribute set, a 32-bit flag word
// and an optional material. Flag bits used by the platform's exporters:
//   0x004  the rep imposes its colour on its whole subtree
//   0x400  the same, locked by the application
// Zyl3DGeomRep: a rep with geometry of its own, which adds the geometric sag
// (tessellation tolerance) and a bounding sphere.
#ifndef ZYL_REP_H
#define ZYL_REP_H

#include "ZylBaseUnknown.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylMathVector.h"

#include <cstdint>

class ZylGraphicMaterial;

class ZylRep : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylRep)
public:
    static constexpr uint32_t InheritColorFlag = 0x004u;
    static constexpr uint32_t LockedColorFlag = 0x400u;

    ZylRep() = default;
    ZylRep(const ZylRep &) = delete;
    ZylRep &operator=(const ZylRep &) = delete;

    // Copies the rep's attribute set into `set`; returns 1.
    int GetGraphicAttributeSet(ZylGraphicAttributeSet &set) const;
    const ZylGraphicAttributeSet &GetGraphicAttributeSet() const { return _attributes; }
    void SetGraphicAttributeSet(const ZylGraphicAttributeSet &set) { _attributes = set; }

    uint32_t GetRepFlags() const { return _flags; }
    void SetRepFlags(uint32_t flags) { _flags = flags; }

    // Takes over the caller's reference (null removes the material).
    void SetGraphicMaterial(ZylGraphicMaterial *material);
    ZylGraphicMaterial *GetGraphicMaterial() const { return _material; }

protected:
    ~ZylRep() override;

private:
    ZylGraphicAttributeSet _attributes;
    uint32_t _flags = 0;
    ZylGraphicMaterial *_material = nullptr;
};

// A sphere that encloses a rep's geometry. The third value is the tolerance
// with which it was computed (0 = exact).
class Zyl3DBoundingSphere {
public:
    Zyl3DBoundingSphere() = default;
    Zyl3DBoundingSphere(const ZylMathPointf &centre, float radius, float tolerance)
        : _centre(centre), _radius(radius), _tolerance(tolerance) {}

    const ZylMathPointf &GetCenter() const { return _centre; }
    float GetRadius() const { return _radius; }
    float GetTolerance() const { return _tolerance; }

private:
    ZylMathPointf _centre;
    float _radius = 0.0f;
    float _tolerance = 0.0f;
};

class Zyl3DGeomRep : public ZylRep {
    ZYL_DECLARE_CLASS(Zyl3DGeomRep)
public:
    Zyl3DGeomRep() = default;

    void SetGeomSag(float sag) { _sag = sag; }
    float GetGeomSag() const { return _sag; }

    void SetBoundingElement(const Zyl3DBoundingSphere &sphere) {
        _bounding = sphere;
        _hasBounding = true;
    }
    // Null until SetBoundingElement.
    const Zyl3DBoundingSphere *GetBoundingElement() const {
        return _hasBounding ? &_bounding : nullptr;
    }

protected:
    ~Zyl3DGeomRep() override = default;

private:
    float _sag = 0.0f;
    Zyl3DBoundingSphere _bounding;
    bool _hasBounding = false;
};

#endif
