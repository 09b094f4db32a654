#ifndef ZYL_TESTS_WRITER_FIXTURE_H
#define ZYL_TESTS_WRITER_FIXTURE_H

// A writer on a scratch file whose output can be taken piece by piece.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ScratchPath.h"
#include "ZylColorMap.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlOptions.h"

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

    // Everything written since the last call. The text is read from the
    // writer's open file: it reaches `path` only when the writer closes.
    std::string Take() {
        std::fflush(writer->file);
        std::string all = ReadFile("/proc/self/fd/" + std::to_string(fileno(writer->file)));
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
