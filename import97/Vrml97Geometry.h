// The geometry nodes of a Shape, each converted into reps under the facet
// mapping service's current bag, placed by its current matrix and counted
// against the import's rep limit:
//   IndexedFaceSet, ElevationGrid, Extrusion, Box and the Cone and Cylinder
//   of some parts only: one surfacic rep assembled by the facet list;
//   a whole Cone, Cylinder and a Sphere: the platform's parametric reps;
//   IndexedLineSet: one line rep per segment; PointSet: one point rep per point.
// Values that cannot be used (an index past its list, a grid larger than its
// heights) leave out what they touch and are warned about once per node,
// with its line.
#ifndef VRML97_GEOMETRY_H
#define VRML97_GEOMETRY_H

#include <string>

class QvTraversalState;
struct Vrml97Look;
struct Vrml97Node;

// Converts the node when it is a geometry node; false for any other type.
bool Vrml97ConvertGeometry(const Vrml97Node &geometry, const Vrml97Look &look,
                           QvTraversalState &state);

// Each geometry node type's own conversion.
void Vrml97ConvertIndexedFaceSet(const Vrml97Node &set, const Vrml97Look &look,
                                 QvTraversalState &state);
// The same for a face set that is converted once only and held by nothing
// but its scene: its coordIndex, and its Coordinate's points when that node
// is used nowhere else, are released once its polygons are added, so that
// the parsed lists and the facet arrays do not take memory at the same time.
void Vrml97ConvertIndexedFaceSetOnce(Vrml97Node &set, const Vrml97Look &look,
                                     QvTraversalState &state);
void Vrml97ConvertElevationGrid(const Vrml97Node &grid, const Vrml97Look &look,
                                QvTraversalState &state);
void Vrml97ConvertExtrusion(const Vrml97Node &extrusion, const Vrml97Look &look,
                            QvTraversalState &state);
void Vrml97ConvertBox(const Vrml97Node &box, const Vrml97Look &look, QvTraversalState &state);
void Vrml97ConvertCone(const Vrml97Node &cone, const Vrml97Look &look, QvTraversalState &state);
void Vrml97ConvertCylinder(const Vrml97Node &cylinder, const Vrml97Look &look,
                           QvTraversalState &state);
void Vrml97ConvertSphere(const Vrml97Node &sphere, const Vrml97Look &look, QvTraversalState &state);
void Vrml97ConvertIndexedLineSet(const Vrml97Node &set, const Vrml97Look &look,
                                 QvTraversalState &state);
void Vrml97ConvertPointSet(const Vrml97Node &set, const Vrml97Look &look, QvTraversalState &state);

// Posts "VRML conversion warning: <text>" naming the node, its line and file.
void Vrml97Warn(const Vrml97Node &node, const std::string &text);

#endif
