// Stand-in for the host platform's curved pipe primitive: a tube surface whose
// tessellation (strips, fans and isolated triangles) is handed out on demand.
// Each GetReadOnly gives the reader its own copy of the connectivity arrays;
// the reader hands it back with Clear, which frees it. Copies never handed
// back are freed with the primitive.
#ifndef ZYL_3D_CURVED_PIPE_GP_H
#define ZYL_3D_CURVED_PIPE_GP_H

#include "Zyl3DBoundingGP.h"

#include <memory>
#include <vector>

class Zyl3DCurvedPipeGP : public Zyl3DBoundingGP {
    ZYL_DECLARE_CLASS(Zyl3DCurvedPipeGP)
public:
    // The tessellation, as for a face (see Zyl3DBoundingGP).
    Zyl3DCurvedPipeGP(const float *vertices, int vertexFloatCount, const float *normals,
                      int normalFloatCount, const int *triangles, int triangleCount,
                      const int *strips, int stripCount, const int *stripLengths, const int *fans,
                      int fanCount, const int *fanLengths);
    // A tube of the given radius around a polyline of `pointCount` points
    // (3 floats each), with `sides` (at least 3) vertices per ring: one strip
    // per segment and one fan closing each end.
    static Zyl3DCurvedPipeGP *CreateAlong(const float *points, int pointCount, float radius,
                                          int sides);

    void GetReadOnly(int *storageFlags, const float **vertices, int *vertexFloatCount,
                     const float **normals, int *normalFloatCount, const int **triangles,
                     int *triangleCount, const int **strips, int *stripCount,
                     const int **stripLengths, const int **fans, int *fanCount,
                     const int **fanLengths, const float **textureCoords = nullptr,
                     int *textureDimension = nullptr,
                     int *textureFloatCount = nullptr) const override;
    void Clear(int *storageFlags, const float **vertices, int *vertexFloatCount,
               const float **normals, int *normalFloatCount, const int **triangles,
               int *triangleCount, const int **strips, int *stripCount, const int **stripLengths,
               const int **fans, int *fanCount, const int **fanLengths,
               const float **textureCoords = nullptr, int *textureDimension = nullptr,
               int *textureFloatCount = nullptr) const override;

    // Number of copies handed out and not handed back yet.
    int GetOutstandingCount() const;

protected:
    ~Zyl3DCurvedPipeGP() override = default;

private:
    struct Copy {
        std::vector<int> triangles, strips, stripLengths, fans, fanLengths;
    };
    bool Free(const int *array) const;

    mutable std::vector<std::unique_ptr<Copy>> _copies;
};

#endif
