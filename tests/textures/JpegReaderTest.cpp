#include "ScratchPath.h"
#include "ZylJPEGReader.h"
#include "ZylPixelImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

std::string Scratch(const std::string &name) { return ScratchDirectory() + "/jpeg_reader_" + name; }

// Writes a JPEG of width x height pixels at full quality without chroma
// subsampling; `pixel` gives the components of (x, y), y counted from the
// top as the file stores the rows.
template <class Pixel>
std::vector<unsigned char> EncodeJpeg(int width, int height, int components, J_COLOR_SPACE space,
                                      Pixel pixel) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width * components));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[static_cast<std::size_t>(x * components + c)] =
                    pixel(x, static_cast<int>(info.next_scanline), c);
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::string WriteFile(const std::string &name, const std::vector<unsigned char> &bytes) {
    const std::string path = Scratch(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct Image {
    ZylPixelImage *image;
    explicit Image(const std::string &path) : image(ReadJPEGPixelImage(path.c_str(), 0)) {}
    ~Image() {
        if (image) image->Release();
    }
};

// Four flat 8 x 8 quadrants, so that the lossy coding keeps their colours.
const unsigned char Quadrant[4][3] = {{250, 10, 10},
                                      {10, 10, 250},  // top left red, top right blue
                                      {10, 250, 10},
                                      {250, 250, 250}};  // bottom left green, bottom right white

std::vector<unsigned char> QuadrantJpeg() {
    return EncodeJpeg(16, 16, 3, JCS_RGB, [](int x, int y, int c) {
        return Quadrant[(y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0)][c];
    });
}

TEST(JpegReader, ColourImageComesBottomRowFirst) {
    const Image read(WriteFile("quadrants.jpg", QuadrantJpeg()));
    ASSERT_NE(nullptr, read.image);
    const ZylPixelImage &image = *read.image;
    EXPECT_EQ(16, image.GetWidth());
    EXPECT_EQ(16, image.GetHeight());
    EXPECT_EQ(2, image.GetFormat());
    ASSERT_EQ(16u * 16u * 3u, image.GetByteCount());
    for (int y = 0; y < 16; ++y)  // y from the bottom
        for (int x = 0; x < 16; ++x) {
            const unsigned char *expected = Quadrant[(y < 8 ? 2 : 0) + (x >= 8 ? 1 : 0)];
            const unsigned char *got = image.GetPixels() + 3 * (16 * y + x);
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(expected[c], got[c], 6) << x << "," << y;
        }
}

TEST(JpegReader, GreyImageHasOneComponent) {
    const Image read(WriteFile("grey.jpg", EncodeJpeg(8, 16, 1, JCS_GRAYSCALE, [](int, int y, int) {
                                   return static_cast<unsigned char>(y < 8 ? 40 : 200);
                               })));
    ASSERT_NE(nullptr, read.image);
    EXPECT_EQ(0, read.image->GetFormat());
    EXPECT_EQ(8, read.image->GetWidth());
    EXPECT_EQ(16, read.image->GetHeight());
    EXPECT_NEAR(200, read.image->GetPixels()[0], 4);      // bottom row
    EXPECT_NEAR(40, read.image->GetPixels()[8 * 15], 4);  // top row
}

// Patches the frame header's height and width (big-endian, after the SOF0
// marker's length and precision bytes).
std::vector<unsigned char> WithSize(std::vector<unsigned char> bytes, int width, int height) {
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = static_cast<unsigned char>(height >> 8);
            bytes[i + 6] = static_cast<unsigned char>(height & 0xFF);
            bytes[i + 7] = static_cast<unsigned char>(width >> 8);
            bytes[i + 8] = static_cast<unsigned char>(width & 0xFF);
            return bytes;
        }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

// Whatever the file holds, the reader returns null (and the process goes on).
TEST(JpegReader, UnreadableFilesGiveNull) {
    const std::vector<unsigned char> good = QuadrantJpeg();
    std::vector<unsigned char> damaged = good;
    for (std::size_t i = damaged.size() / 3; i < damaged.size() - 2; i += 7) damaged[i] = 0xFF;
    const struct {
        std::string name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'#', 'V', 'R', 'M', 'L', ' ', 'V', '1', '.', '0'}},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 20)},
        {"cut short", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2)},
        {"zero width", WithSize(good, 0, 16)},
        {"over 2^28 pixels", WithSize(good, 65535, 65535)},
        {"2^28 pixels, data for 256", WithSize(good, 16384, 16384)},
        {"CMYK", EncodeJpeg(8, 8, 4, JCS_CMYK,
                            [](int, int, int c) { return static_cast<unsigned char>(60 * c); })},
    };
    // libjpeg's messages are not printed: the caller reports the failure.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Image read(WriteFile("bad.jpg", c.bytes));
        EXPECT_EQ(nullptr, read.image);
    }
    // Damaged entropy data still decodes to an image of the right size.
    const Image noisy(WriteFile("noisy.jpg", damaged));
    if (noisy.image) {
        EXPECT_EQ(16 * 16 * 3u, noisy.image->GetByteCount());
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ("", printed);
    EXPECT_EQ("", shown);
    const Image missing(Scratch("no such file.jpg"));
    EXPECT_EQ(nullptr, missing.image);
}

// Mutated files (bytes overwritten, cut at random places): each read ends
// with null or with an image of the size the header gives, never a crash.
TEST(JpegReader, MutatedFilesNeverBreakTheReader) {
    const std::vector<unsigned char> good = QuadrantJpeg();
    unsigned state = 2024;
    auto next = [&state](std::size_t range) {
        state = state * 1103515245u + 12345u;
        return static_cast<std::size_t>(state >> 8) % range;
    };
    int images = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bytes = good;
        for (int k = 0; k < 1 + round % 4; ++k)
            bytes[next(bytes.size())] = static_cast<unsigned char>(next(256));
        if (round % 3 == 0) bytes.resize(next(bytes.size()));
        const Image read(WriteFile("mutated.jpg", bytes));
        if (!read.image) continue;
        ++images;
        EXPECT_GT(read.image->GetWidth(), 0);
        EXPECT_GT(read.image->GetHeight(), 0);
        // Every byte the image claims is there (the sanitizer build checks).
        const unsigned char *pixels = read.image->GetPixels();
        ASSERT_NE(nullptr, pixels);
        unsigned long sum = 0;
        for (std::size_t i = 0; i < read.image->GetByteCount(); ++i) sum += pixels[i];
        volatile unsigned long kept = sum;  // the reads stay in the program
        (void)kept;
    }
    EXPECT_GT(images, 0);  // some mutations only touch the pixels
}

}  // namespace
