// A mapping operator that lays a material's texture by coordinates of the
// shape's own (VRML's TextureCoordinate2 with textureCoordIndex, VRML97's
// texCoord): one (S, T) pair per vertex of the rep's shared vertex buffer, in
// the buffer's order, T pointing up the image as in VRML. The platform's reps
// keep no texture coordinates; the import gives them to the textured rep's
// material this way, and every writer reads them back with Of.
//
//   std::vector<float> st = ...;  // 2 floats per vertex of rep->GetVertexBuffer()
//   material->SetMappingOperator(new ZylVertexTextureMapping(std::move(st)));
#ifndef ZYL_VERTEX_TEXTURE_MAPPING_H
#define ZYL_VERTEX_TEXTURE_MAPPING_H

#include "ZylMappingOperator.h"
#include "ZylVrmlExport.h"

#include <cstddef>
#include <vector>

class ZylGraphicMaterial;
class ZylSurfacicRep;

class ZYL_VRML_API ZylVertexTextureMapping : public ZylMappingOperator {
    ZYL_DECLARE_CLASS(ZylVertexTextureMapping)
public:
    // `coordinates`: S and T of vertex 0, then of vertex 1, ...
    explicit ZylVertexTextureMapping(std::vector<float> coordinates)
        : _coordinates(std::move(coordinates)) {}

    size_t VertexCount() const { return _coordinates.size() / 2; }
    const std::vector<float> &Coordinates() const { return _coordinates; }

    // The coordinates the rep's material gives to the vertices of its shared
    // vertex buffer, or null when it gives none (no such mapping, or one that
    // does not fit the buffer): the default mapping applies then.
    static const ZylVertexTextureMapping *Of(const ZylSurfacicRep &rep);

protected:
    ~ZylVertexTextureMapping() override = default;

private:
    std::vector<float> _coordinates;
};

#endif
