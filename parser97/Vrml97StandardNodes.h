#ifndef VRML97_STANDARD_NODES_H
#define VRML97_STANDARD_NODES_H

// The standard's node types with their interfaces and defaults.

#include <string>
#include <vector>

#include "Vrml97Syntax.h"

namespace Vrml97StandardNodes {

// The type of that name, or null.
const Vrml97NodeType *Find(const std::string &name);
// Every type's name, in name order.
std::vector<std::string> Names();

}  // namespace Vrml97StandardNodes

#endif
