// PNG output: what is written reads back the same, and a file that cannot
// be written leaves nothing behind.

#include <gtest/gtest.h>

#include "ScratchPath.h"
#include "ZylPngFile.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Each byte depends on its position, so swapped rows, columns or channels would show in the
// comparison. The casts keep the low eight bits: at x = 39, 273 is stored as 17.
ZylRenderImage Gradient(int width, int height) {
    ZylRenderImage image;
    image.width = width, image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgb.insert(image.rgb.end(),
                             {static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 13),
                              static_cast<unsigned char>(x ^ y)});
    return image;
}

TEST(PngFile, WrittenPictureReadsBackAndReplacesAnOlderFile) {
    const std::string dir = EmptyScratchFolder("_roundtrip");
    const std::string path = dir + "/picture.png";
    std::string error;
    ASSERT_TRUE(ZylPngFile::Write(path, Gradient(40, 30), error)) << error;
    // Smaller than the first picture, so a size or pixels left over from the older file would be
    // noticed.
    const ZylRenderImage small = Gradient(5, 3);
    ASSERT_TRUE(ZylPngFile::Write(path, small, error)) << error;
    ZylRenderImage back;
    ASSERT_TRUE(ZylPngFile::Read(path, back, error)) << error;
    EXPECT_EQ(5, back.width);
    EXPECT_EQ(3, back.height);
    EXPECT_EQ(small.rgb, back.rgb);
    // The exact listing also catches a helper file left beside the picture.
    EXPECT_EQ(std::vector<std::string>{"picture.png"}, FolderEntries(dir));
}

TEST(PngFile, UnwritableTargetFailsAndLeavesNoFile) {
    const std::string dir = EmptyScratchFolder("_unwritable");
    std::string error;
    // A missing folder, and a target that is a folder.
    const std::string missing = dir + "/no/such/folder/picture.png";
    EXPECT_FALSE(ZylPngFile::Write(missing, Gradient(4, 4), error));
    // The message has to name the path that failed, not just report a failure.
    EXPECT_NE(std::string::npos, error.find(missing)) << error;
    const std::string folder = dir + "/taken";
    // With a folder already holding the target's name, the write has to fail without replacing it
    // or, as the last check shows, putting anything inside it.
    mkdir(folder.c_str(), 0777);
    EXPECT_FALSE(ZylPngFile::Write(folder, Gradient(4, 4), error));
    EXPECT_NE(std::string::npos, error.find(folder)) << error;
    EXPECT_EQ(std::vector<std::string>{"taken"}, FolderEntries(dir));
    EXPECT_TRUE(FolderEntries(folder).empty());
}

}  // namespace
