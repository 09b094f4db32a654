/*
 * Builds the scene text level by level, each level relying on the one before it.
 */
#include "SharedLevels.h"

std::string TripleUseLevels(int levels, bool copies) {
    std::string body = "Separator {\n";
    std::string copy = "Separator { Cube { } }";  // level n written out
    body += "DEF L0 " + copy + "\n";
    for (int level = 1; level <= levels; ++level) {
        const std::string move = "Translation { translation 1 0 0 }";
        const std::string below = "USE L" + std::to_string(level - 1);
        if (copies) {
            // Each level triples the text as well as the cubes. The body keeps every level, so
            // `levels` 2 draws 1 + 3 + 9 = 13 cubes.
            copy = "Separator { " + move + " " + copy + " " + copy + " " + copy + " }";
            body += copy + "\n";
        } else {
            body += "DEF L" + std::to_string(level) + " Separator { " + move + " " + below + " " +
                    below + " " + below + " }\n";
        }
    }
    return body + "}";
}
