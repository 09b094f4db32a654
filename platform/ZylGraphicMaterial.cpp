#include "ZylGraphicMaterial.h"

#include "ZylMappingOperator.h"
#include "ZylTexturePixelImage.h"

ZYL_IMPLEMENT_CLASS(ZylGraphicMaterial, ZylBaseUnknown)

ZylGraphicMaterial::~ZylGraphicMaterial() {
    ZylRelease(_image);
    ZylRelease(_mapping);
}

namespace {

// Stores a handed-over reference in `slot`, releasing what it held (handing
// the same object over again keeps a single reference).
template <class T>
void TakeOver(T *&slot, T *object) {
    if (object == slot) {
        if (object) object->Release();
        return;
    }
    ZylRelease(slot);
    slot = object;
}

}  // namespace

void ZylGraphicMaterial::SetTextureImage(ZylTexturePixelImage *image) { TakeOver(_image, image); }

void ZylGraphicMaterial::SetMappingOperator(ZylMappingOperator *mapping) {
    TakeOver(_mapping, mapping);
}

void ZylGraphicMaterial::SetTextureWrapping(int component, int wrapping) {
    if (component == 0 || component == 1) _wrapping[component] = wrapping ? 1 : 0;
}

int ZylGraphicMaterial::GetTextureWrapping(int component) const {
    return (component == 0 || component == 1) ? _wrapping[component] : 1;
}
