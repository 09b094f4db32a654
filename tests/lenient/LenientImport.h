#ifndef ZYL_TEST_LENIENT_IMPORT_H
#define ZYL_TEST_LENIENT_IMPORT_H

// Imports of VRML 1.0 text held in memory, strict or lenient, with what the
// tests compare: the status, the scene as drawn, the messages and the
// skipped content.

#include <map>
#include <string>
#include <vector>

#include "ZylSceneSummary.h"
#include "ZylVrmlImport.h"

struct LenientOutcome {
    ZylVrmlImportStatus status = ZylVrmlImportStatus::CannotOpen;
    ZylSceneSummary scene;              // as drawn, when imported
    std::vector<std::string> warnings;  // the texts of the warning messages
    std::vector<std::string> errors;    // the texts of the error messages
    std::map<std::string, long> skipped;
    bool hasCamera = false;
};

// "#VRML V1.0 ascii\n" and the body: the body's first line is line 2.
std::string VrmlText(const std::string &body);

// Imports `files["top.wrl"]` (each file a complete text) with inlines
// followed, from memory, without unit scale.
LenientOutcome ImportFiles(const std::map<std::string, std::string> &files, bool lenient);

// ImportFiles of one file holding VrmlText(body).
LenientOutcome ImportBody(const std::string &body, bool lenient);

// A quadrilateral face set on the unit square of the XY plane (2 triangles).
extern const char kQuad[];

#endif
