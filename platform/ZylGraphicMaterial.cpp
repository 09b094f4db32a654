#include "ZylGraphicMaterial.h"

ZYL_IMPLEMENT_CLASS(ZylGraphicMaterial, ZylBaseUnknown)

void ZylGraphicMaterial::SetTextureWrapping(int component, int wrapping) {
    if (component == 0 || component == 1) _wrapping[component] = wrapping ? 1 : 0;
}

int ZylGraphicMaterial::GetTextureWrapping(int component) const {
    return (component == 0 || component == 1) ? _wrapping[component] : 1;
}
