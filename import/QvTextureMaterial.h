// The textured material of the shapes drawn under a Texture2.
#ifndef QV_TEXTURE_MATERIAL_H
#define QV_TEXTURE_MATERIAL_H

class QvTraversalState;
class ZylGraphicMaterial;
class ZylRep;

// A new material (the caller's reference) carrying the current Texture2, or
// null when there is none or its picture cannot be had. Inline pixels are
// used when the node holds any; otherwise a file name ending in "jpg" is read
// as a JPEG file through the import's file access: as written first, then,
// when that fails and the name is relative, relative to the folder of the
// file being imported (QvTraversalState::importFolder). A texture file that
// cannot be used is recorded in the import's findings and warned about once
// ("VRML texture warning: ..."). The wrapping follows "wrapS" and "wrapT".
ZylGraphicMaterial *CreateTextureMaterial(QvTraversalState *state);

// Gives the rep the material of CreateTextureMaterial, when there is one.
void ApplyTextureMaterial(ZylRep &rep, QvTraversalState *state);

#endif
