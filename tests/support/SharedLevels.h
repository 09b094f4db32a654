#ifndef ZYL_TEST_SHARED_LEVELS_H
#define ZYL_TEST_SHARED_LEVELS_H

// A small file whose scene is huge: a part used three times per level, each
// level moved on. Levels 0 to `levels`, level 0 a Separator around a Cube,
// each further one "DEF Ln Separator { Translation { translation 1 0 0 }
// USE Ln-1 USE Ln-1 USE Ln-1 }", all in one Separator (the VRML body, without
// the header line). Drawn as a tree, level n holds 3^n cubes. With `copies`,
// the same scene written out without DEF/USE (small levels only).

#include <string>

std::string TripleUseLevels(int levels, bool copies = false);

#endif
