#include "ZylOffscreenRenderer.h"

#include "ZylColorMap.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// Index draws go in pieces whose size fits a GLsizei with room to spare.
constexpr size_t kIndicesPerDraw = size_t(3) << 22;

const ZylRenderColor &EffectiveColor(const ZylRenderAppearance &appearance,
                                     const ZylRenderColor &own) {
    return appearance.colorImposed ? appearance.imposedColor : own;
}

void DrawIndexed(const ZylRenderBatch &batch) {
    glVertexPointer(3, GL_FLOAT, 0, batch.Vertices());
    if (const float *normals = batch.Normals()) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, normals);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        glNormal3fv(batch.normal);
    }
    for (size_t first = 0; first < batch.indices.size(); first += kIndicesPerDraw) {
        const size_t count = std::min(kIndicesPerDraw, batch.indices.size() - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       batch.indices.data() + first);
    }
}

// A blended triangle placed in the scene, ready to be sorted.
struct PlacedTriangle {
    float positions[9], normals[9], coords[6];
    ZylRenderColor color;
    int texture;
    bool twoSided;
    float depth;
};

// n' = n * (L^-1)^T for the linear part L of a row-vector matrix: the
// cofactor rows, signed by the determinant (GL_NORMALIZE fixes the length).
void PlaceNormal(const float m[16], const float n[3], float out[3]) {
    const float *a0 = m, *a1 = m + 4, *a2 = m + 8;
    auto cross = [](const float *u, const float *v, float *w) {
        w[0] = u[1] * v[2] - u[2] * v[1];
        w[1] = u[2] * v[0] - u[0] * v[2];
        w[2] = u[0] * v[1] - u[1] * v[0];
    };
    float c0[3], c1[3], c2[3];
    cross(a1, a2, c0);
    cross(a2, a0, c1);
    cross(a0, a1, c2);
    const float det = a0[0] * c0[0] + a0[1] * c0[1] + a0[2] * c0[2];
    const float sign = det < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) out[i] = sign * (n[0] * c0[i] + n[1] * c1[i] + n[2] * c2[i]);
}

}  // namespace

class ZylOffscreenRenderer::Context {
public:
    ~Context() {
        if (_context) OSMesaDestroyContext(_context);
    }
    // Makes the context current on a buffer of the given size.
    bool Use(int width, int height, std::string &error) {
        if (!_context) _context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
        if (!_context) {
            error = "cannot create an offscreen OpenGL context";
            return false;
        }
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

ZylOffscreenRenderer::ZylOffscreenRenderer() : _context(new Context) {}
ZylOffscreenRenderer::~ZylOffscreenRenderer() = default;

bool ZylOffscreenRenderer::Render(const ZylRenderScene &scene, const ZylRenderCamera &camera,
                                  const ZylRenderSettings &settings, ZylRenderImage &image,
                                  std::string &error) {
    const int width = settings.width, height = settings.height;
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) {
        error = "image size outside 1.." + std::to_string(MaxSize);
        return false;
    }
    if (!_context->Use(width, height, error)) return false;

    glViewport(0, 0, width, height);
    glClearColor(settings.background[0] / 255.0f, settings.background[1] / 255.0f,
                 settings.background[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    double projection[16], view[16];
    camera.Projection(projection);
    camera.ModelView(view);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);

    // The headlight: set with an identity model-view, it stays along the view.
    glLoadIdentity();
    const GLfloat towardsViewer[4] = {0, 0, 1, 0}, none[4] = {0, 0, 0, 1};
    const GLfloat headlight[4] = {Headlight, Headlight, Headlight, 1};
    const GLfloat ambient[4] = {Ambient, Ambient, Ambient, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, headlight);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Texture objects, one per scene texture; 0 where the image cannot be used.
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    std::vector<GLuint> textures(scene.textures.size(), 0);
    for (size_t t = 0; t < scene.textures.size(); ++t) {
        const ZylRenderTexture &texture = scene.textures[t];
        if (texture.width < 1 || texture.height < 1 || texture.width > maxTexture ||
            texture.height > maxTexture ||
            texture.rgba.size() != size_t(texture.width) * size_t(texture.height) * 4)
            continue;
        glGenTextures(1, &textures[t]);
        glBindTexture(GL_TEXTURE_2D, textures[t]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                        texture.repeatS ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                        texture.repeatT ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    auto bindTexture = [&](int texture, const float *coords) {
        const bool use = texture >= 0 && size_t(texture) < textures.size() &&
                         textures[size_t(texture)] != 0 && coords;
        if (use) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, textures[size_t(texture)]);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, coords);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    };
    auto batchCoords = [](const ZylRenderBatch &batch) -> const float * {
        return batch.textureCoords.size() == 2 * size_t(batch.VertexCount())
                   ? batch.textureCoords.data()
                   : nullptr;
    };
    auto place = [&](const ZylRenderAppearance &appearance) {
        glLoadMatrixd(view);
        glMultMatrixf(appearance.matrix);
        // A mirroring matrix reverses the winding that two-sided lighting reads.
        glFrontFace(appearance.mirrored ? GL_CW : GL_CCW);
    };

    // Opaque triangles. With edges on they are pushed back a little so
    // that the outlines drawn at their depth stay visible.
    glEnable(GL_LIGHTING);
    if (settings.edges) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 1.0f);
    }
    for (const ZylRenderAppearance &appearance : scene.appearances) {
        const ZylRenderMesh &mesh = scene.meshes[size_t(appearance.mesh)];
        place(appearance);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, mesh.twoSided ? GL_TRUE : GL_FALSE);
        for (const ZylRenderBatch &batch : mesh.batches) {
            const ZylRenderColor &color = EffectiveColor(appearance, batch.color);
            if (color.blended || batch.indices.empty()) continue;
            glColor4f(color.red, color.green, color.blue, 1.0f);
            bindTexture(batch.texture, batchCoords(batch));
            DrawIndexed(batch);
        }
    }
    bindTexture(-1, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Lines and points, in their own colours.
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_NORMAL_ARRAY);
    glPointSize(PointSize);
    for (const ZylRenderAppearance &appearance : scene.appearances) {
        const ZylRenderMesh &mesh = scene.meshes[size_t(appearance.mesh)];
        if (mesh.lines.empty() && mesh.points.empty()) continue;
        place(appearance);
        for (const ZylRenderLines &lines : mesh.lines) {
            const ZylRenderColor &color = EffectiveColor(appearance, lines.color);
            glColor4f(color.red, color.green, color.blue, 1.0f);
            glVertexPointer(3, GL_FLOAT, 0, lines.points.data());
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

    // Blended triangles, placed in the scene and drawn from the farthest.
    std::vector<PlacedTriangle> blended;
    for (const ZylRenderAppearance &appearance : scene.appearances) {
        const ZylRenderMesh &mesh = scene.meshes[size_t(appearance.mesh)];
        for (const ZylRenderBatch &batch : mesh.batches) {
            const ZylRenderColor &color = EffectiveColor(appearance, batch.color);
            if (!color.blended) continue;
            const float *vertices = batch.Vertices(), *normals = batch.Normals();
            const float *coords = batchCoords(batch);
            for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
                PlacedTriangle t{};
                t.color = color;
                t.texture = coords ? batch.texture : -1;
                t.twoSided = mesh.twoSided;
                float centre[3] = {0, 0, 0};
                for (int k = 0; k < 3; ++k) {
                    // A mirroring matrix reverses the winding; swapping two
                    // corners restores it.
                    const int slot = appearance.mirrored && k > 0 ? 3 - k : k;
                    const unsigned int v = batch.indices[i + size_t(k)];
                    ZylRenderScene::Place(appearance.matrix, vertices + 3 * size_t(v),
                                          t.positions + 3 * slot);
                    PlaceNormal(appearance.matrix, normals ? normals + 3 * size_t(v) : batch.normal,
                                t.normals + 3 * slot);
                    if (coords)
                        std::copy(coords + 2 * size_t(v), coords + 2 * size_t(v) + 2,
                                  t.coords + 2 * slot);
                    for (int c = 0; c < 3; ++c) centre[c] += t.positions[3 * slot + c] / 3;
                }
                t.depth = float((centre[0] - camera.Eye()[0]) * camera.Forward()[0] +
                                (centre[1] - camera.Eye()[1]) * camera.Forward()[1] +
                                (centre[2] - camera.Eye()[2]) * camera.Forward()[2]);
                // A corner that is not a number has no depth to sort by (and
                // would break the ordering): such a triangle goes first.
                if (std::isnan(t.depth)) t.depth = std::numeric_limits<float>::infinity();
                blended.push_back(t);
            }
        }
    }
    if (!blended.empty()) {
        std::stable_sort(
            blended.begin(), blended.end(),
            [](const PlacedTriangle &a, const PlacedTriangle &b) { return a.depth > b.depth; });
        glLoadMatrixd(view);
        glFrontFace(GL_CCW);
        glEnable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // Runs of triangles with the same lighting side and texture.
        for (size_t first = 0; first < blended.size();) {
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
                for (int k = 0; k < 3; ++k)
                    colors.insert(colors.end(),
                                  {t.color.red, t.color.green, t.color.blue, t.color.alpha});
            }
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, blended[first].twoSided ? GL_TRUE : GL_FALSE);
            bindTexture(blended[first].texture, coords.data());
            glVertexPointer(3, GL_FLOAT, 0, positions.data());
            glNormalPointer(GL_FLOAT, 0, normals.data());
            glColorPointer(4, GL_FLOAT, 0, colors.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 3));
            first = end;
        }
        glDisableClientState(GL_COLOR_ARRAY);
        bindTexture(-1, nullptr);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Triangle outlines over everything.
    if (settings.edges) {
        ZylColorMap colors;
        float r = 0, g = 0, b = 0;
        colors.GetColor(ZylColorMap::EdgeColorIndex, r, g, b);
        glDisable(GL_LIGHTING);
        glDisableClientState(GL_NORMAL_ARRAY);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glColor4f(r, g, b, 1.0f);
        for (const ZylRenderAppearance &appearance : scene.appearances) {
            place(appearance);
            for (const ZylRenderBatch &batch : scene.meshes[size_t(appearance.mesh)].batches) {
                glVertexPointer(3, GL_FLOAT, 0, batch.Vertices());
                for (size_t first = 0; first < batch.indices.size(); first += kIndicesPerDraw) {
                    const size_t count = std::min(kIndicesPerDraw, batch.indices.size() - first);
                    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                   batch.indices.data() + first);
                }
            }
        }
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    glFinish();
    if (!textures.empty()) {
        std::vector<GLuint> made;
        std::copy_if(textures.begin(), textures.end(), std::back_inserter(made),
                     [](GLuint t) { return t != 0; });
        if (!made.empty()) glDeleteTextures(static_cast<GLsizei>(made.size()), made.data());
    }

    image.width = width;
    image.height = height;
    image.rgb.resize(size_t(width) * size_t(height) * 3);
    const std::vector<unsigned char> &pixels = _context->pixels;
    for (int y = 0; y < height; ++y) {
        const unsigned char *from = &pixels[size_t(height - 1 - y) * size_t(width) * 4];
        unsigned char *to = &image.rgb[size_t(y) * size_t(width) * 3];
        for (int x = 0; x < width; ++x) {
            to[3 * x] = from[4 * x];
            to[3 * x + 1] = from[4 * x + 1];
            to[3 * x + 2] = from[4 * x + 2];
        }
    }
    return true;
}
