// The texture coordinates a VRML97 face set carries to the texture path:
// its texCoord points (or a grid's own default), moved by the Appearance's
// TextureTransform, laid on the corners through QvFaceSetTextureCoordinates.
#ifndef VRML97_TEXTURE_COORDINATES_H
#define VRML97_TEXTURE_COORDINATES_H

#include "QvFaceSetTextureCoordinates.h"
#include "Vrml97Node.h"

#include <cstdint>
#include <memory>
#include <vector>

class QvTraversalState;
struct Vrml97Look;
struct Vrml97Node;

// Two floats a coordinate, each moved by the TextureTransform (null: none):
// translated, turned about the centre, then scaled about the centre, so
// that st' = centre + S R (st + translation - centre).
Vrml97Floats Vrml97TransformTextureCoordinates(Vrml97Floats st, const Vrml97Node *transform);

// The coordinates of an IndexedFaceSet's corners, or null when the shape is
// not textured, the import does not lay coordinates, or the set has no
// TextureCoordinate (the texture path's default mapping applies then).
// `texCoordIndex` empty: each corner takes its point's coordinate.
std::unique_ptr<QvFaceSetTextureCoordinates>
Vrml97FaceSetTextureCoordinates(const Vrml97Node &set, const Vrml97Look &look,
                                const QvTraversalState &state, const Vrml97Floats &points,
                                const Vrml97Ints &coordIndex);

// The same for an ElevationGrid of columns x rows vertices whose quads are
// `corners` (4 point indices and -1 each): its texCoord (a coordinate per
// vertex) when it has one with enough points, else the grid's default,
// s running 0 to 1 along x and t 0 to 1 along z.
std::unique_ptr<QvFaceSetTextureCoordinates>
Vrml97GridTextureCoordinates(const Vrml97Node &grid, const Vrml97Look &look,
                             const QvTraversalState &state, const Vrml97Floats &points,
                             long columns, long rows, const Vrml97Ints &corners);

#endif
