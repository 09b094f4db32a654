// Attribute nodes: each will put itself on its stack of the traversal state.
// The conversion is not written yet: for now they convert nothing.

#include "QvCoordinate3.h"
#include "QvFontStyle.h"
#include "QvLights.h"
#include "QvMaterial.h"
#include "QvMaterialBinding.h"
#include "QvNormal.h"
#include "QvNormalBinding.h"
#include "QvShapeHints.h"
#include "QvTexture2.h"
#include "QvTexture2Transform.h"
#include "QvTextureCoordinate2.h"

void QvCoordinate3::traverse(QvTraversalState *) {}
void QvFontStyle::traverse(QvTraversalState *) {}
void QvDirectionalLight::traverse(QvTraversalState *) {}
void QvPointLight::traverse(QvTraversalState *) {}
void QvSpotLight::traverse(QvTraversalState *) {}
void QvMaterialBinding::traverse(QvTraversalState *) {}
void QvMaterial::traverse(QvTraversalState *) {}
void QvNormalBinding::traverse(QvTraversalState *) {}
void QvNormal::traverse(QvTraversalState *) {}
void QvShapeHints::traverse(QvTraversalState *) {}
void QvTexture2::traverse(QvTraversalState *) {}
void QvTexture2Transform::traverse(QvTraversalState *) {}
void QvTextureCoordinate2::traverse(QvTraversalState *) {}
