// What the renderer draws, gathered from a rep tree: one mesh per distinct
// rep (its triangles grouped by colour, its lines and points, in the rep's own
// coordinates) and one appearance per place the rep is drawn (the composed
// bag matrices that put it in the scene), and the bounding box the views
// are framed on.
//
// Batches may point into the platform's vertex buffers; a scene must not
// outlive the rep tree it was gathered from.
#ifndef ZYL_RENDER_SCENE_H
#define ZYL_RENDER_SCENE_H

#include "ZylDrawnColor.h"
#include "ZylRenderBox.h"
#include "ZylTextureLook.h"

#include <vector>

// A colour as the module draws it; a blended one is drawn after the opaque
// geometry.
using ZylRenderColor = ZylDrawnColor;

// A texture image as RGBA bytes, first row at T = 0, with its wrapping.
// A coloured texture (RGB or RGBA) shows its own colours, lit; a grey one
// (luminance, with or without alpha) shades the face colour
// (ZylTexturedFaceColor). Its alpha cuts the faces out (a mask) or blends
// them (ZylTextureAlpha).
struct ZylRenderTexture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool repeatS = true, repeatT = true;
    bool coloured = true;
    ZylTextureAlpha alpha = ZylTextureAlpha::Opaque;
};

// Triangles of one colour on one vertex array, 3 indices each. The arrays are
// either external (a shared vertex buffer) or the batch's own.
class ZylRenderBatch {
public:
    ZylRenderColor color;
    std::vector<unsigned int> indices;
    // Used when the batch has no per-vertex normals.
    float normal[3] = {0.0f, 0.0f, 1.0f};
    // Index into the scene's textures, -1 for none; texture coordinates are
    // 2 floats per vertex, in the batch's own storage.
    int texture = -1;
    std::vector<float> textureCoords;

    void UseExternal(const float *vertices, int vertexCount, const float *normals) {
        _vertices = vertices;
        _vertexCount = vertexCount;
        _normals = normals;
    }
    std::vector<float> &OwnVertices() { return _ownVertices; }
    std::vector<float> &OwnNormals() { return _ownNormals; }

    const float *Vertices() const { return _vertices ? _vertices : _ownVertices.data(); }
    int VertexCount() const {
        return _vertices ? _vertexCount : static_cast<int>(_ownVertices.size() / 3);
    }
    // Null when the batch uses `normal` for every vertex.
    const float *Normals() const {
        if (_vertices) return _normals;
        return _ownNormals.empty() ? nullptr : _ownNormals.data();
    }

private:
    const float *_vertices = nullptr;
    int _vertexCount = 0;
    const float *_normals = nullptr;
    std::vector<float> _ownVertices, _ownNormals;
};

// Points drawn as segments (pairs), an open polyline or a closed loop.
struct ZylRenderLines {
    enum Kind { Segments, Strip, Loop };
    Kind kind = Segments;
    std::vector<float> points;
    ZylRenderColor color;
};

struct ZylRenderPoints {
    std::vector<float> points;
    ZylRenderColor color;
};

struct ZylRenderMesh {
    std::vector<ZylRenderBatch> batches;
    std::vector<ZylRenderLines> lines;
    std::vector<ZylRenderPoints> points;
    // Lit on both sides (a face seen from behind shows lit as from the
    // front), unless the rep is a closed solid whose outside faces the viewer.
    bool twoSided = true;
};

struct ZylRenderAppearance {
    int mesh = 0;
    // Row-vector convention, VRML MatrixTransform order: p' = p * M.
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The matrix turns space inside out (negative determinant).
    bool mirrored = false;
    // A colour imposed by an enclosing bag on everything it holds.
    bool colorImposed = false;
    ZylRenderColor imposedColor;
};

class ZylRenderScene {
public:
    std::vector<ZylRenderMesh> meshes;
    std::vector<ZylRenderAppearance> appearances;
    std::vector<ZylRenderTexture> textures;

    const ZylRenderBox &GetBox() const { return _box; }
    // xmin, ymin, zmin, xmax, ymax, zmax; null for an empty box.
    void SetBox(const double bounds[6]);
    bool IsEmpty() const { return _box.IsEmpty(); }

    // Applies a row-vector matrix to a point.
    static void Place(const float matrix[16], const float in[3], float out[3]);

private:
    ZylRenderBox _box;
};

#endif
