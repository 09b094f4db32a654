// Stand-in for the host platform's graphic material, as far as a rep needs
// it: a reference-counted object that a rep can carry (SetGraphicMaterial).
// It records the texture wrapping per direction and whether the material's
// own properties are active; texture images and mapping operators are
// attached by the import side's material support.
#ifndef ZYL_GRAPHIC_MATERIAL_H
#define ZYL_GRAPHIC_MATERIAL_H

#include "ZylBaseUnknown.h"

class ZylGraphicMaterial : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylGraphicMaterial)
public:
    ZylGraphicMaterial() = default;
    ZylGraphicMaterial(const ZylGraphicMaterial &) = delete;
    ZylGraphicMaterial &operator=(const ZylGraphicMaterial &) = delete;

    // component 0 = S, 1 = T; wrapping 1 repeats, 0 clamps. Other components are ignored.
    void SetTextureWrapping(int component, int wrapping);
    // 1 (repeat) for a component never set or outside 0..1.
    int GetTextureWrapping(int component) const;
    void SetMaterialPropertiesActivation(int active) { _propertiesActive = active ? 1 : 0; }
    int GetMaterialPropertiesActivation() const { return _propertiesActive; }

protected:
    ~ZylGraphicMaterial() override = default;

private:
    int _wrapping[2] = {1, 1};
    int _propertiesActive = 0;
};

#endif
