#ifndef ZYL_TEST_GLTF_VALIDATOR_H
#define ZYL_TEST_GLTF_VALIDATOR_H

// The Khronos glTF validator (npm package gltf-validator, installed into the
// build tree by the test setup), run with node on written files.

#include <string>

struct GltfValidation {
    bool ran = false;  // false when node or the validator could not be run
    int errors = -1;
    int warnings = -1;
    std::string report;  // the validator's output, for failure messages
};

GltfValidation ValidateGltf(const std::string &path);

namespace tinygltf {
class Model;
}

// Test expectations: the validator ran and found no error and no warning in
// the file, and tinygltf reads it into `model`. Returns whether it was read.
bool ExpectValidAndLoad(const std::string &path, tinygltf::Model &model);

#endif
