/*
 * Runs a node script over a written file through a shell pipe, reads the leading counts from its
 * output, and checks them together with a tinygltf load of the same file.
 */
#include "GltfValidator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "GltfReadBack.h"

GltfValidation ValidateGltf(const std::string &path) {
    GltfValidation result;
    const std::string command = std::string("node '") + ZYL_GLTF_VALIDATE_SCRIPT + "' '" +
                                ZYL_GLTF_VALIDATOR_DIR + "' '" + path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        result.report.append(buffer, n);
    // Releasing first keeps the unique_ptr from closing the stream a second time.
    const int status = pclose(pipe.release());
    std::istringstream first(result.report);
    // The output has to start with two integers: "0 2" gives no errors and two warnings. Since
    // stderr is merged in, a leading message leaves `ran` false.
    if (status == 0 && (first >> result.errors >> result.warnings)) result.ran = true;
    return result;
}

bool ExpectValidAndLoad(const std::string &path, tinygltf::Model &model) {
    const GltfValidation validation = ValidateGltf(path);
    EXPECT_TRUE(validation.ran) << validation.report;
    EXPECT_EQ(0, validation.errors) << validation.report;
    EXPECT_EQ(0, validation.warnings) << validation.report;
    std::string error;
    const bool loaded = LoadGltf(path, model, error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
}
