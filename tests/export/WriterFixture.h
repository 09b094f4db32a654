#ifndef ZYL_TESTS_WRITER_FIXTURE_H
#define ZYL_TESTS_WRITER_FIXTURE_H

// A writer on a scratch file whose output can be taken piece by piece.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ZylColorMap.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlOptions.h"

inline std::string ScratchDirectory() {
    const char *dir = std::getenv("ZYL_TEST_TMP");
    return dir != nullptr && dir[0] != '\0' ? dir : "/tmp";
}

// A file name unique to the running test.
inline std::string ScratchPath(const std::string &suffix = ".wrl") {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char &c : name)
        if (c == '/') c = '_';
    return ScratchDirectory() + "/" + name + suffix;
}

inline std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override { Open(0); }

    void TearDown() override {
        writer.reset();
        std::remove(path.c_str());
    }

    // (Re)creates the writer with the given edge flag; the header is taken.
    void Open(int saveEdges) {
        writer.reset();
        path = ScratchPath();
        writer =
            std::make_unique<ZylVrmlOptions>(&colorMap, ZylUnicodeString(path.c_str()), saveEdges);
        ASSERT_EQ(writer->IsFileNameCorrect(), 0) << path;
        taken = 0;
        ASSERT_EQ(Take(), "#VRML V1.0 ascii\nSeparator{\n");
    }

    // Everything written since the last call.
    std::string Take() {
        std::fflush(writer->file);
        std::string all = ReadFile(path);
        std::string piece = all.substr(taken);
        taken = all.size();
        return piece;
    }

    ZylColorMap colorMap;
    std::unique_ptr<ZylVrmlOptions> writer;
    std::string path;
    size_t taken = 0;
};

#endif
