/*
 * Keeps faces and their attribute sets in two lists matched by index, and holds one reference to
 * the shared vertex buffer until it is replaced or the rep is destroyed.
 */
#include "ZylSurfacicRep.h"

#include <cstddef>

ZYL_IMPLEMENT_CLASS(ZylSurfacicRep, Zyl3DGeomRep)

ZylSurfacicRep::~ZylSurfacicRep() { ZylRelease(_buffer); }

void ZylSurfacicRep::AddFace(Zyl3DFaceGP *face, const ZylGraphicAttributeSet &attributes) {
    // Both lists grow together, even for a null face, or later indices would pair faces with the
    // wrong attributes.
    _faces.Add(face);
    _faceAttributes.push_back(attributes);
}

const ZylGraphicAttributeSet &ZylSurfacicRep::GetFaceAttributeSet(int index) const {
    static const ZylGraphicAttributeSet defaultSet;
    if (index < 0 || index >= static_cast<int>(_faceAttributes.size())) return defaultSet;
    return _faceAttributes[static_cast<std::size_t>(index)];
}

int ZylSurfacicRep::SetFaceAttributeSet(int index, const ZylGraphicAttributeSet &attributes) {
    if (index < 0 || index >= static_cast<int>(_faceAttributes.size())) return 0;
    _faceAttributes[static_cast<std::size_t>(index)] = attributes;
    return 1;
}

void ZylSurfacicRep::SetVertexBuffer(ZylVertexBuffer *buffer) {
    if (buffer == _buffer) {
        if (buffer) buffer->Release();  // handed over again: keep one reference
        return;
    }
    // The same buffer has already returned above, so this never releases the one about to be
    // stored.
    ZylRelease(_buffer);
    _buffer = buffer;
}
