// Stand-in for the host platform's graphic material, as far as a rep needs
// it: a reference-counted object that a rep can carry (SetGraphicMaterial).
// It holds a texture image and the mapping operator that lays it on the rep,
// the texture wrapping per direction, and whether the material's own
// properties are active.
#ifndef ZYL_GRAPHIC_MATERIAL_H
#define ZYL_GRAPHIC_MATERIAL_H

#include "ZylBaseUnknown.h"

class ZylMappingOperator;
class ZylTexturePixelImage;

class ZylGraphicMaterial : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylGraphicMaterial)
public:
    ZylGraphicMaterial() = default;
    ZylGraphicMaterial(const ZylGraphicMaterial &) = delete;
    ZylGraphicMaterial &operator=(const ZylGraphicMaterial &) = delete;

    // Both take over the caller's reference; null removes what was set.
    void SetTextureImage(ZylTexturePixelImage *image);
    ZylTexturePixelImage *GetTextureImage() const { return _image; }
    void SetMappingOperator(ZylMappingOperator *mapping);
    ZylMappingOperator *GetMappingOperator() const { return _mapping; }

    // component 0 = S, 1 = T; wrapping 1 repeats, 0 clamps. Other components are ignored.
    void SetTextureWrapping(int component, int wrapping);
    // 1 (repeat) for a component never set or outside 0..1.
    int GetTextureWrapping(int component) const;
    void SetMaterialPropertiesActivation(int active) { _propertiesActive = active ? 1 : 0; }
    int GetMaterialPropertiesActivation() const { return _propertiesActive; }

protected:
    ~ZylGraphicMaterial() override;

private:
    ZylTexturePixelImage *_image = nullptr;
    ZylMappingOperator *_mapping = nullptr;
    int _wrapping[2] = {1, 1};
    int _propertiesActive = 0;
};

#endif
