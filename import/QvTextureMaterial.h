// The textured material of the shapes drawn under a Texture2.
#ifndef QV_TEXTURE_MATERIAL_H
#define QV_TEXTURE_MATERIAL_H

class QvTraversalState;
class ZylGraphicMaterial;
class ZylMappingOperator;
class ZylRep;

// A new material (the caller's reference) carrying the current Texture2, or
// null when there is none or its picture cannot be had. Inline pixels are
// used when the node holds any; otherwise the file the node names, through
// the import's texture library (QvTraversalState::textures, which decodes
// each picture once, finds the file and warns about one that cannot be
// used). The wrapping follows "wrapS" and "wrapT". `mapping` (its reference
// taken over; null: the default mapping) lays the texture on the rep.
ZylGraphicMaterial *CreateTextureMaterial(QvTraversalState *state,
                                          ZylMappingOperator *mapping = nullptr);

// Gives the rep the material of CreateTextureMaterial, when there is one.
void ApplyTextureMaterial(ZylRep &rep, QvTraversalState *state);

#endif
