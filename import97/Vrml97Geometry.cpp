/*
 * Picks the converter for a geometry node by finding its type name in a fixed table, and words the
 * warnings that converters post about a node. A type that is not in the table posts nothing here:
 * the caller learns of it from the false result.
 */
#include "Vrml97Geometry.h"

#include "QvMessageSink.h"
#include "Vrml97Node.h"

#include <cstdio>
#include <map>

namespace {

using Conversion = void (*)(const Vrml97Node &, const Vrml97Look &, QvTraversalState &);

// Built on the first call and shared by later ones. A new geometry type needs its entry here,
// under the exact type name.
const std::map<std::string, Conversion> &Conversions() {
    static const std::map<std::string, Conversion> conversions = {
        {"IndexedFaceSet", Vrml97ConvertIndexedFaceSet},
        {"ElevationGrid", Vrml97ConvertElevationGrid},
        {"Extrusion", Vrml97ConvertExtrusion},
        {"Box", Vrml97ConvertBox},
        {"Cone", Vrml97ConvertCone},
        {"Cylinder", Vrml97ConvertCylinder},
        {"Sphere", Vrml97ConvertSphere},
        {"IndexedLineSet", Vrml97ConvertIndexedLineSet},
        {"PointSet", Vrml97ConvertPointSet},
    };
    return conversions;
}

}  // namespace

bool Vrml97ConvertGeometry(const Vrml97Node &geometry, const Vrml97Look &look,
                           QvTraversalState &state) {
    const auto found = Conversions().find(geometry.type);
    if (found == Conversions().end()) return false;
    found->second(geometry, look, state);
    return true;
}

void Vrml97Warn(const Vrml97Node &node, const std::string &text) {
    char line[32];
    std::snprintf(line, sizeof line, "%3d", node.line);
    QvPostMessage("VRML conversion warning: " + text + "\n\t" + node.type + " at line " + line +
                  " of " + node.File() + "\n");
}
