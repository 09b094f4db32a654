// The three writers (VRML, glTF, PNG) under the file size limit: each
// reports the failure and leaves neither a partial target nor its temporary
// file, and an existing target keeps its content.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylPngFile.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

namespace {

// The limit is far below what each writer writes for its scene.
constexpr rlim_t kFileSizeLimit = 1024;

// Runs `write` in a child process whose files may not grow past the limit
// (SIGXFSZ ignored, so that the write fails with EFBIG rather than killing
// the child). The child's exit status: 0 when the writer said it wrote the
// file, 1 when it reported a failure; -1 when the child did not exit.
int StatusUnderSizeLimit(const std::function<bool()> &write) {
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {kFileSizeLimit, kFileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

ZylRenderImage Noise(int width, int height) {
    ZylRenderImage image;
    image.width = width, image.height = height;
    unsigned state = 12345;
    for (int i = 0; i < width * height * 3; ++i) {
        state = state * 1103515245u + 12345u;
        image.rgb.push_back(static_cast<unsigned char>(state >> 16));
    }
    return image;
}

class WriterFailure : public ::testing::Test {
protected:
    void SetUp() override {
        root = ZylLoadVrml(ZYL_SOURCE_DIR "/examples/sample/sample.wrl");
        ASSERT_NE(nullptr, root);
    }
    void TearDown() override {
        if (root) root->Release();
    }

    // Each writer with the name suffix it writes; true when it wrote.
    std::vector<std::pair<std::string, std::function<bool(const std::string &)>>> Writers() {
        ZylRep *rep = root;
        return {
            {"vrml.wrl",
             [rep](const std::string &path) {
                 ZylRep *reps[] = {rep};
                 return ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path.c_str()), 0) == 0;
             }},
            {"binary.glb",
             [rep](const std::string &path) {
                 ZylRep *reps[] = {rep};
                 return ZylSaveGltf(reps, 1, ZylUnicodeString(path.c_str()), 1) == 0;
             }},
            {"text.gltf",
             [rep](const std::string &path) {
                 ZylRep *reps[] = {rep};
                 return ZylSaveGltf(reps, 1, ZylUnicodeString(path.c_str()), 0) == 0;
             }},
            {"picture.png",
             [](const std::string &path) {
                 std::string error;
                 return ZylPngFile::Write(path, Noise(64, 64), error);
             }},
        };
    }

    Zyl3DBagRep *root = nullptr;
};

TEST_F(WriterFailure, SizeLimitLeavesNoFileAndKeepsAnExistingTarget) {
    for (const auto &writer : Writers()) {
        const std::string &name = writer.first;
        const auto &write = writer.second;
        SCOPED_TRACE(name);
        // Without the limit the file is written and stands alone in its folder.
        const std::string written = EmptyScratchFolder("_written_" + name);
        ASSERT_TRUE(write(written + "/" + name));
        struct stat status;
        ASSERT_EQ(0, stat((written + "/" + name).c_str(), &status));
        EXPECT_GT(status.st_size, static_cast<off_t>(kFileSizeLimit));
        EXPECT_EQ(std::vector<std::string>{name}, FolderEntries(written));

        const std::string fresh = EmptyScratchFolder("_fresh_" + name);
        EXPECT_EQ(1, StatusUnderSizeLimit([&] { return write(fresh + "/" + name); }));
        EXPECT_TRUE(FolderEntries(fresh).empty());

        const std::string existing = EmptyScratchFolder("_existing_" + name);
        const std::string target = existing + "/" + name;
        FILE *file = fopen(target.c_str(), "w");
        ASSERT_NE(nullptr, file);
        fputs("the older file", file);
        fclose(file);
        EXPECT_EQ(1, StatusUnderSizeLimit([&] { return write(target); }));
        EXPECT_EQ("the older file", ReadFile(target));
        EXPECT_EQ(std::vector<std::string>{name}, FolderEntries(existing));
    }
}

}  // namespace
