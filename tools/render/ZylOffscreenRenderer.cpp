/*
 * Draws a scene through a reused offscreen GL context and averages the result into an RGB picture.
 * Render makes the context current first, then sets projection, light and material state, lets a
 * temporary Painter issue the passes, and finally reads the context's pixel buffer. Painter only
 * refers to the scene, camera and settings; its textures need the current context both when made
 * and when deleted. The opaque and blended passes ask the same Blends test, so no batch is drawn
 * by both. GL state outlives each pass and each picture, so a pass has to undo what would disturb
 * a later one.
 */
#include "ZylOffscreenRenderer.h"

#include "ZylColorMap.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Index draws go in pieces whose size fits a GLsizei with room to spare.
constexpr size_t kIndicesPerDraw = size_t(3) << 22;

// An imposed colour replaces the whole colour, its blended flag included, so it also decides which
// pass a batch belongs to. The result refers to one of the arguments and must not outlive them.
const ZylRenderColor &EffectiveColor(const ZylRenderAppearance &appearance,
                                     const ZylRenderColor &own) {
    return appearance.colorImposed ? appearance.imposedColor : own;
}

// The batch's triangles on the vertex array already given.
void DrawTriangles(const ZylRenderBatch &batch) {
    // The piece size is a multiple of 3, so no triangle is split between two draws. With
    // 30,000,000 indices the draws take 12,582,912, again 12,582,912 and then 4,834,176. An empty
    // batch draws nothing.
    for (size_t first = 0; first < batch.indices.size(); first += kIndicesPerDraw) {
        const size_t count = std::min(kIndicesPerDraw, batch.indices.size() - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       batch.indices.data() + first);
    }
}

// GL keeps only the addresses given here and reads the arrays during the draw, so the batch must
// stay unchanged until DrawTriangles returns.
void DrawIndexed(const ZylRenderBatch &batch) {
    glVertexPointer(3, GL_FLOAT, 0, batch.Vertices());
    if (const float *normals = batch.Normals()) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, normals);
    } else {
        // Without normals of its own the batch has one for all its corners. The array must be off
        // for that: left on, the draw would read an earlier batch's normals through the old
        // pointer.
        glDisableClientState(GL_NORMAL_ARRAY);
        glNormal3fv(batch.normal);
    }
    DrawTriangles(batch);
}

// A blended triangle placed in the scene, ready to be sorted.
struct PlacedTriangle {
    // Three corners each: x, y, z per corner in the first two arrays, two texture coordinates per
    // corner in the last. The normals are not of unit length.
    float positions[9], normals[9], coords[6];
    ZylRenderColor color;
    // Index into the scene's textures, or -1 when the batch has no matching coordinates.
    int texture;
    bool twoSided;
    // How far the triangle's centre lies in front of the eye along the view direction; larger is
    // farther.
    float depth;
};

// n' = n * (L^-1)^T for the linear part L of a row-vector matrix: the
// cofactor rows, signed by the determinant (GL_NORMALIZE fixes the length).
void PlaceNormal(const float m[16], const float n[3], float out[3]) {
    // The rows are the images of the x, y and z axes; the translation in m[12] to m[14] must not
    // touch a normal.
    const float *a0 = m, *a1 = m + 4, *a2 = m + 8;
    auto cross = [](const float *u, const float *v, float *w) {
        w[0] = u[1] * v[2] - u[2] * v[1];
        w[1] = u[2] * v[0] - u[0] * v[2];
        w[2] = u[0] * v[1] - u[1] * v[0];
    };
    float c0[3], c1[3], c2[3];
    // Cofactors need no division, so a flattening matrix with determinant 0 does no harm here. For
    // a stretch by 2 along x the rows are (1,0,0), (0,2,0) and (0,0,2): the normal (1,1,0) becomes
    // (1,2,0), still perpendicular to the surface direction (1,-1,0), which becomes (2,-1,0).
    cross(a1, a2, c0);
    cross(a2, a0, c1);
    cross(a0, a1, c2);
    const float det = a0[0] * c0[0] + a0[1] * c0[1] + a0[2] * c0[2];
    // Under a mirroring matrix the cofactors alone would turn the normal inside out. For x to -x
    // the determinant is -1, and the sign brings (0,1,0) back to (0,1,0) while (1,0,0) becomes
    // (-1,0,0).
    const float sign = det < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) out[i] = sign * (n[0] * c0[i] + n[1] * c1[i] + n[2] * c2[i]);
}

// Null unless there are exactly two floats per vertex, so that GL never reads past the end of the
// coordinates.
const float *TextureCoords(const ZylRenderBatch &batch) {
    return batch.textureCoords.size() == 2 * size_t(batch.VertexCount())
               ? batch.textureCoords.data()
               : nullptr;
}

// Texture objects of a scene's textures, deleted with the painter; 0 where
// an image cannot be used.
class Textures {
public:
    // Each list has one entry per scene texture, also for those skipped below, so that a batch's
    // texture number can index them directly.
    explicit Textures(const std::vector<ZylRenderTexture> &scene)
        : _names(scene.size(), 0), _coloured(scene.size(), false),
          _alpha(scene.size(), ZylTextureAlpha::Opaque) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The texel multiplies the lit face colour, which is why Bind hands back a colour suited
        // to the texture.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (size_t t = 0; t < scene.size(); ++t) {
            const ZylRenderTexture &texture = scene[t];
            // A skipped image keeps the name 0 and its faces are drawn untextured. The byte count
            // is checked because glTexImage2D reads width x height x 4 bytes whatever the vector
            // holds.
            if (texture.width < 1 || texture.height < 1 || texture.width > largest ||
                texture.height > largest ||
                texture.rgba.size() != size_t(texture.width) * size_t(texture.height) * 4)
                continue;
            _coloured[t] = texture.coloured;
            _alpha[t] = texture.alpha;
            glGenTextures(1, &_names[t]);
            glBindTexture(GL_TEXTURE_2D, _names[t]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.rgba.data());
            // Only level 0 is loaded. GL's default minifying filter wants mipmaps, and without
            // them the texture would count as incomplete and not be applied.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                            texture.repeatS ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                            texture.repeatT ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
    }
    ~Textures() {
        for (GLuint name : _names)
            if (name) glDeleteTextures(1, &name);
    }
    // A copy would delete the same texture names a second time.
    Textures(const Textures &) = delete;
    Textures &operator=(const Textures &) = delete;

    // Textures the next triangles with `coords` (2 floats per vertex), or
    // stops texturing when the texture is not usable or there are no
    // coordinates. Returns the colour the texture is multiplied by on a
    // face of `color` (the face colour itself when nothing is bound). A
    // texture with a mask alpha cuts the faces out where it is below one half.
    ZylRenderColor Bind(int texture, const float *coords, const ZylRenderColor &color) const {
        // Only the address of `coords` is stored, so the array must live until the draw is done.
        // The caller still has to set the returned colour itself.
        if (Usable(texture) && coords) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, _names[size_t(texture)]);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, coords);
            if (_alpha[size_t(texture)] == ZylTextureAlpha::Mask) {
                glEnable(GL_ALPHA_TEST);
                glAlphaFunc(GL_GEQUAL, 0.5f);
            } else {
                glDisable(GL_ALPHA_TEST);
            }
            return Shown(texture, color);
        }
        // All three are switched off together, so that a plain batch inherits neither the texture,
        // the alpha test nor the coordinate pointer of the one before.
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        return color;
    }
    // The index -1 is not usable, so this takes the branch of Bind that switches texturing off.
    void Unbind() const { Bind(-1, nullptr, ZylRenderColor()); }

    // The colour a texture is multiplied by on a face of `color`.
    ZylRenderColor Shown(int texture, const ZylRenderColor &color) const {
        return Usable(texture) ? ZylTexturedFaceColor(color, _coloured[size_t(texture)]) : color;
    }

    // Whether the batch goes with the blended triangles: its colour is
    // blended, or its texture's alpha is.
    bool Blends(const ZylRenderBatch &batch, const ZylRenderColor &color) const {
        // The texture's alpha counts only when the texture will really be applied, that is when it
        // is usable and has coordinates. A mask texture alone leaves the batch in the opaque pass,
        // where the alpha test cuts it out.
        return color.blended || (Usable(batch.texture) && TextureCoords(batch) &&
                                 _alpha[size_t(batch.texture)] == ZylTextureAlpha::Blend);
    }

private:
    bool Usable(int texture) const {
        // The sign is tested before the cast, as -1 would turn into a huge index; the name comes
        // last because it is read only within range.
        return texture >= 0 && size_t(texture) < _names.size() && _names[size_t(texture)];
    }

    std::vector<GLuint> _names;
    std::vector<bool> _coloured;
    std::vector<ZylTextureAlpha> _alpha;
};

// The passes that draw one scene into the current context, in order.
class Painter {
public:
    // The scene, camera and settings are held by reference and must outlive the painter. The
    // textures are uploaded here, so a context must be current already.
    Painter(const ZylRenderScene &scene, const ZylRenderCamera &camera,
            const ZylRenderSettings &settings, int samples)
        : _scene(scene), _camera(camera), _settings(settings), _textures(scene.textures),
          _samples(samples) {
        camera.ModelView(_view);
    }

    // The order matters: opaque triangles fill the depth buffer, lines and points are tested
    // against it, and blended triangles come after both because they mix with the colours already
    // there. The outlines follow so that no fill covers them.
    void Paint() {
        Opaque();
        Wires();
        Blended();
        if (_settings.edges) Edges();
        // The caller reads the pixels straight from memory, so all drawing must be complete on
        // return.
        glFinish();
    }

private:
    const ZylRenderMesh &MeshOf(const ZylRenderAppearance &appearance) const {
        // The mesh number is not checked; the scene must hold a mesh for each appearance.
        return _scene.meshes[size_t(appearance.mesh)];
    }

    // Loading the view first and multiplying after it makes GL apply the appearance's matrix to a
    // vertex first and the view second. Loading afresh each time keeps one placement from adding
    // to the last.
    void Place(const ZylRenderAppearance &appearance) const {
        glLoadMatrixd(_view);
        glMultMatrixf(appearance.matrix);
        // A mirroring matrix reverses the winding that two-sided lighting reads.
        glFrontFace(appearance.mirrored ? GL_CW : GL_CCW);
    }

    // Opaque triangles. With edges on they are pushed back a little so that
    // the outlines drawn at their depth stay visible.
    void Opaque() const {
        glEnable(GL_LIGHTING);
        if (_settings.edges) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0f, 1.0f);
        }
        for (const ZylRenderAppearance &appearance : _scene.appearances) {
            const ZylRenderMesh &mesh = MeshOf(appearance);
            Place(appearance);
            // With two-sided lighting a face seen from behind is lit with its normal reversed;
            // otherwise it is lit with the normal as given.
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, mesh.twoSided ? GL_TRUE : GL_FALSE);
            for (const ZylRenderBatch &batch : mesh.batches) {
                const ZylRenderColor &color = EffectiveColor(appearance, batch.color);
                if (_textures.Blends(batch, color) || batch.indices.empty()) continue;
                const ZylRenderColor shown =
                    _textures.Bind(batch.texture, TextureCoords(batch), color);
                // Blending is off in this pass; the alpha of 1 leaves the texture's own alpha to
                // the mask test.
                glColor4f(shown.red, shown.green, shown.blue, 1.0f);
                DrawIndexed(batch);
            }
        }
        // Lines and points come next and would otherwise pick up the last texture.
        _textures.Unbind();
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Lines and points, unlit, in their own colours.
    void Wires() const {
        glDisable(GL_LIGHTING);
        glDisableClientState(GL_NORMAL_ARRAY);
        glPointSize(ZylOffscreenRenderer::PointSize * float(_samples));
        for (const ZylRenderAppearance &appearance : _scene.appearances) {
            const ZylRenderMesh &mesh = MeshOf(appearance);
            if (mesh.lines.empty() && mesh.points.empty()) continue;
            Place(appearance);
            for (const ZylRenderLines &lines : mesh.lines) {
                const ZylRenderColor &color = EffectiveColor(appearance, lines.color);
                glColor4f(color.red, color.green, color.blue, 1.0f);
                glVertexPointer(3, GL_FLOAT, 0, lines.points.data());
                // Twelve floats are 4 vertices: a strip draws 3 segments, a loop 4 and the
                // remaining kind 2 separate ones.
                const GLenum mode = lines.kind == ZylRenderLines::Strip  ? GL_LINE_STRIP
                                    : lines.kind == ZylRenderLines::Loop ? GL_LINE_LOOP
                                                                         : GL_LINES;
                glDrawArrays(mode, 0, static_cast<GLsizei>(lines.points.size() / 3));
            }
            for (const ZylRenderPoints &points : mesh.points) {
                const ZylRenderColor &color = EffectiveColor(appearance, points.color);
                glColor4f(color.red, color.green, color.blue, 1.0f);
                glVertexPointer(3, GL_FLOAT, 0, points.points.data());
                glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.points.size() / 3));
            }
        }
    }

    // The blended triangles placed in the scene, each with its depth along the view.
    std::vector<PlacedTriangle> PlaceBlended() const {
        // Positions and normals are taken through each appearance's matrix here, because triangles
        // of different appearances have to be sorted together and may share one draw.
        std::vector<PlacedTriangle> placed;
        const double *eye = _camera.Eye(), *forward = _camera.Forward();
        for (const ZylRenderAppearance &appearance : _scene.appearances) {
            const ZylRenderMesh &mesh = MeshOf(appearance);
            for (const ZylRenderBatch &batch : mesh.batches) {
                const ZylRenderColor &color = EffectiveColor(appearance, batch.color);
                if (!_textures.Blends(batch, color)) continue;
                const float *vertices = batch.Vertices(), *normals = batch.Normals();
                const float *coords = TextureCoords(batch);
                // Written as i + 2 < size so that an empty list does not wrap below zero; a rest
                // of one or two indices is ignored.
                for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
                    PlacedTriangle t{};
                    // The face colour is kept as it is; Blended adapts it to the texture when it
                    // fills the colour array.
                    t.color = color;
                    t.texture = coords ? batch.texture : -1;
                    t.twoSided = mesh.twoSided;
                    double depth = 0;
                    for (int k = 0; k < 3; ++k) {
                        // A mirroring matrix reverses the winding; swapping two
                        // corners restores it.
                        const int slot = appearance.mirrored && k > 0 ? 3 - k : k;
                        // For a mirroring matrix corners 0, 1, 2 go to slots 0, 2, 1. Position,
                        // normal and coordinates use the same slot, so each corner stays whole.
                        const size_t v = batch.indices[i + size_t(k)];
                        float *at = t.positions + 3 * slot;
                        ZylRenderScene::Place(appearance.matrix, vertices + 3 * v, at);
                        PlaceNormal(appearance.matrix, normals ? normals + 3 * v : batch.normal,
                                    t.normals + 3 * slot);
                        if (coords)
                            std::copy(coords + 2 * v, coords + 2 * v + 2, t.coords + 2 * slot);
                        // Each corner adds a third of its distance, which gives the centre's:
                        // corners at 4, 5 and 9 give 6.
                        for (int c = 0; c < 3; ++c) depth += (at[c] - eye[c]) * forward[c] / 3;
                    }
                    // A corner that is not a number has no depth to sort by (and
                    // would break the ordering): such a triangle goes first.
                    t.depth =
                        std::isnan(depth) ? std::numeric_limits<float>::infinity() : float(depth);
                    placed.push_back(t);
                }
            }
        }
        return placed;
    }

    // Blended triangles from the farthest, over what is drawn, without depth writes.
    void Blended() const {
        std::vector<PlacedTriangle> blended = PlaceBlended();
        if (blended.empty()) return;
        // Stable, so triangles at equal depth keep the scene's order and the same scene gives the
        // same blending.
        std::stable_sort(
            blended.begin(), blended.end(),
            [](const PlacedTriangle &a, const PlacedTriangle &b) { return a.depth > b.depth; });
        // The triangles are already placed in the scene, so only the view applies. Their corners
        // are already swapped where needed, while the last Place may have left the clockwise
        // setting on.
        glLoadMatrixd(_view);
        glFrontFace(GL_CCW);
        glEnable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Sorting by centres cannot order overlapping triangles perfectly; without depth writes a
        // near one drawn early does not erase a farther one drawn later.
        glDepthMask(GL_FALSE);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // Runs of triangles with the same lighting side and texture.
        for (size_t first = 0; first < blended.size();) {
            // Only neighbours in the sorted order are joined, since gathering equal textures from
            // farther on would break the back-to-front order. Textures 2, 2, -1, 2 on the same
            // lighting side take three draws.
            size_t end = first + 1;
            while (end < blended.size() && blended[end].twoSided == blended[first].twoSided &&
                   blended[end].texture == blended[first].texture)
                ++end;
            std::vector<float> positions, normals, colors, coords;
            for (size_t i = first; i < end; ++i) {
                const PlacedTriangle &t = blended[i];
                positions.insert(positions.end(), t.positions, t.positions + 9);
                normals.insert(normals.end(), t.normals, t.normals + 9);
                coords.insert(coords.end(), t.coords, t.coords + 6);
                // Triangles of one run may differ in colour, so the colour goes into an array,
                // once per corner, instead of into glColor.
                const ZylRenderColor shown = _textures.Shown(t.texture, t.color);
                for (int k = 0; k < 3; ++k)
                    colors.insert(colors.end(), {shown.red, shown.green, shown.blue, shown.alpha});
            }
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, blended[first].twoSided ? GL_TRUE : GL_FALSE);
            // The returned colour is not needed, as the colour array supplies it. The coordinates
            // are never null here, so for an untextured run it is the index -1 that switches
            // texturing off.
            _textures.Bind(blended[first].texture, coords.data(), blended[first].color);
            glVertexPointer(3, GL_FLOAT, 0, positions.data());
            glNormalPointer(GL_FLOAT, 0, normals.data());
            glColorPointer(4, GL_FLOAT, 0, colors.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 3));
            first = end;
        }
        // The array must be off before the next pass: its pointer leads to a vector that is gone,
        // and while it is on glColor has no effect on the draw.
        glDisableClientState(GL_COLOR_ARRAY);
        _textures.Unbind();
        // The next picture's glClear obeys this mask too: left off, the old depths would survive
        // in the reused context.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Every triangle's outline over everything, in the edge colour.
    void Edges() const {
        ZylColorMap colors;
        float r = 0, g = 0, b = 0;
        colors.GetColor(ZylColorMap::EdgeColorIndex, r, g, b);
        glDisable(GL_LIGHTING);
        glDisableClientState(GL_NORMAL_ARRAY);
        // Filled triangles are turned into their outlines by the polygon mode. The depth test
        // stays on, so outlines behind opaque triangles remain hidden.
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glColor4f(r, g, b, 1.0f);
        for (const ZylRenderAppearance &appearance : _scene.appearances) {
            Place(appearance);
            for (const ZylRenderBatch &batch : MeshOf(appearance).batches) {
                glVertexPointer(3, GL_FLOAT, 0, batch.Vertices());
                DrawTriangles(batch);
            }
        }
        // The context is used again, and the next picture's triangles must be filled.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }

    const ZylRenderScene &_scene;
    const ZylRenderCamera &_camera;
    const ZylRenderSettings &_settings;
    const Textures _textures;
    const int _samples;
    double _view[16];
};

}  // namespace

// Owns the GL context and the memory it draws into. The destructor's body runs before the members
// go, so the context is destroyed while its buffer still exists.
class ZylOffscreenRenderer::Context {
public:
    ~Context() {
        if (_context) OSMesaDestroyContext(_context);
    }
    // Makes the context current on a buffer of the given size.
    bool Use(int width, int height, std::string &error) {
        // Made at the first picture and kept, with 24 depth bits and no stencil or accumulation
        // buffer.
        if (!_context) _context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
        if (!_context) {
            error = "cannot create an offscreen OpenGL context";
            return false;
        }
        // Resizing may move the buffer, so the context has to be bound to it anew for each
        // picture, after this line.
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        if (!OSMesaMakeCurrent(_context, pixels.data(), GL_UNSIGNED_BYTE, width, height)) {
            error = "cannot draw into an offscreen buffer of this size";
            return false;
        }
        return true;
    }
    // RGBA, bottom row first.
    std::vector<unsigned char> pixels;

private:
    OSMesaContext _context = nullptr;
};

// Up 0.35, left 0.35 and towards the viewer 0.87 (unit length): the three
// faces of a cube seen from a corner get three different shades.
const float ZylOffscreenRenderer::KeyDirection[3] = {-0.348155f, 0.348155f, 0.870388f};

// A head-on face has the normal (0,0,1), whose cosine with the key direction is 0.870388. The key
// light is therefore 0.75 / 0.870388, about 0.862, and adds 0.75 to the ambient 0.25.
float ZylOffscreenRenderer::KeyLight() { return (1.0f - Ambient) / KeyDirection[2]; }

// For a picture 3000 wide with 4 samples asked, 8192 / 3000 allows 2. The result is at least 1
// even for zero or negative samples, and the side is raised to 1 so that a zero size does not
// divide by zero.
int ZylOffscreenRenderer::SamplesPerSide(const ZylRenderSettings &settings) {
    const int side = std::max(1, std::max(settings.width, settings.height));
    return std::max(1, std::min({settings.samples, MaxSamples, MaxSize / side}));
}

ZylOffscreenRenderer::ZylOffscreenRenderer() : _context(new Context) {}
// Defined here because the unique_ptr needs the complete Context to delete it, and the header only
// declares that class.
ZylOffscreenRenderer::~ZylOffscreenRenderer() = default;

// The image is written only after everything that can return false, so a failed call leaves it as
// it was.
bool ZylOffscreenRenderer::Render(const ZylRenderScene &scene, const ZylRenderCamera &camera,
                                  const ZylRenderSettings &settings, ZylRenderImage &image,
                                  std::string &error) {
    const int width = settings.width, height = settings.height;
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) {
        error = "image size outside 1.." + std::to_string(MaxSize);
        return false;
    }
    const int samples = SamplesPerSide(settings);
    const int drawnWidth = width * samples, drawnHeight = height * samples;
    if (!_context->Use(drawnWidth, drawnHeight, error)) return false;

    glViewport(0, 0, drawnWidth, drawnHeight);
    glLineWidth(float(samples));
    glClearColor(settings.background[0] / 255.0f, settings.background[1] / 255.0f,
                 settings.background[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    double projection[16];
    camera.Projection(projection);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);

    // The key light: set with an identity model-view, it keeps its place
    // relative to the eye.
    glLoadIdentity();
    // The fourth component 0 makes this a direction and not a position, so the light falls at the
    // same angle on the whole scene.
    const GLfloat towardsLight[4] = {KeyDirection[0], KeyDirection[1], KeyDirection[2], 0};
    const GLfloat none[4] = {0, 0, 0, 1};
    const GLfloat key[4] = {KeyLight(), KeyLight(), KeyLight(), 1};
    const GLfloat ambient[4] = {Ambient, Ambient, Ambient, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsLight);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, key);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    // Each glColor then sets the ambient and diffuse material, which is how the passes colour lit
    // triangles.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // Scaling matrices and PlaceNormal give normals of other lengths, which would brighten or
    // darken the faces.
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    // Outlines lie at the same depth as the triangles they belong to, and a strict comparison
    // could reject them.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);

    // The painter is a temporary: its textures are deleted at the end of this statement, while the
    // context is still current.
    Painter(scene, camera, settings, samples).Paint();

    // Each pixel: the rounded mean of its samples, top row first.
    image.width = width;
    image.height = height;
    image.rgb.resize(size_t(width) * size_t(height) * 3);
    const std::vector<unsigned char> &pixels = _context->pixels;
    const unsigned count = unsigned(samples * samples);
    for (int y = 0; y < height; ++y) {
        unsigned char *to = &image.rgb[size_t(y) * size_t(width) * 3];
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int sy = 0; sy < samples; ++sy) {
                    // The buffer starts with the bottom row. With height 2 and 2 samples, 4 rows
                    // are drawn: y = 0 reads rows 3 and 2, y = 1 reads rows 1 and 0.
                    const size_t row = size_t(drawnHeight - 1 - (y * samples + sy));
                    for (int sx = 0; sx < samples; ++sx)
                        sum += pixels[(row * size_t(drawnWidth) + size_t(x * samples + sx)) * 4 +
                                      size_t(c)];
                }
                // Adding half the count rounds to nearest: 4 samples with the sum 510 give (510 +
                // 2) / 4 = 128. Full white, 1020, gives 255 and cannot overflow the byte.
                to[3 * x + c] = static_cast<unsigned char>((sum + count / 2) / count);
            }
    }
    return true;
}
