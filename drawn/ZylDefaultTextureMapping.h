// VRML 1.0's default texture mapping, for shapes that carry a texture but no
// texture coordinates (the import keeps none): across the bounding box of
// the shape's vertices, S runs from 0 to 1 along the longest side and T
// along the second longest at the same scale, from the box's low corner
// (ties go to X, then Y, then Z). T points up the image, as in VRML; a
// writer whose T axis points down takes 1 - T.
#ifndef ZYL_DEFAULT_TEXTURE_MAPPING_H
#define ZYL_DEFAULT_TEXTURE_MAPPING_H

#include <cstddef>

#include "ZylVrmlExport.h"

class ZYL_VRML_API ZylDefaultTextureMapping {
public:
    // Grows the box by `count` vertices of three floats each.
    void Include(const float *positions, size_t count);
    // Fixes the axes and the scale from the box of every vertex included.
    void Finish();

    // The coordinates of a vertex (after Finish).
    double S(const float *position) const { return (position[_s] - _low[_s]) * _scale; }
    double T(const float *position) const { return (position[_t] - _low[_t]) * _scale; }

private:
    bool _any = false;
    float _low[3] = {0, 0, 0}, _high[3] = {0, 0, 0};
    int _s = 0, _t = 1;
    double _scale = 0.0;
};

#endif
