// Texture files as the import reads them: formats told by content whatever
// the name says, alpha kept, the original rule by name, files that cannot be
// used (each a warning and an entry of the result), each picture decoded once
// and shared, within the pixel limit and the byte budget, and JPEG decoding
// bounded.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MessageCapture.h"
#include "PictureFiles.h"
#include "QvPictureDecoding.h"
#include "ScratchPath.h"
#include "ZylEncodedTextureImage.h"
#include "ZylGraphicMaterial.h"
#include "ZylPixelImage.h"
#include "ZylRepWalk.h"
#include "ZylSurfacicRep.h"
#include "ZylTexturePixelImage.h"
#include "ZylVrmlImport.h"

namespace {

// 2 x 2 pixels, top row first: red, green; blue, white.
const std::vector<unsigned char> kRgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// The name goes between quotes unescaped, so it must not hold a quote itself. The shape's own
// Separator keeps its Texture2 from reaching the shapes that follow, so each square in a world
// shows only the picture it names.
std::string Square(const std::string &texture) {
    return "Separator { Texture2 { filename \"" + texture +
           "\" } Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
           "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] } }\n";
}

// The texture images of the surfacic reps, in drawing order (null for an
// untextured one).
struct TextureCollector : ZylRepVisitor {
    // Borrowed pointers: no reference is taken, so they are good only while the import's result
    // is.
    std::vector<const ZylTexturePixelImage *> textures;
    // Adds one entry for each surfacic rep and nothing for other reps, so the size of the list
    // counts the shapes drawn. A rep without a material and one whose material has no image both
    // give null.
    bool Visit(const ZylRep &rep, const Zyl4x4Matrix &, int) override {
        if (rep.IsAKindOf(ZylSurfacicRep::MetaObject())) {
            const ZylGraphicMaterial *material = rep.GetGraphicMaterial();
            textures.push_back(material ? material->GetTextureImage() : nullptr);
        }
        // True keeps the walk going, so that later shapes are collected too.
        return true;
    }
};

// The result travels with the pointers because they take no reference of their own: keep the whole
// struct while textures is in use.
struct Imported {
    ZylVrmlImportResult result;
    std::vector<const ZylTexturePixelImage *> textures;
    std::string messages;
};

// Runs one import with its messages captured, then walks the finished tree for the textures. The
// capture is in place before the import starts and is read before the walk, so messages holds what
// the import itself wrote.
Imported Import(const std::string &path, const ZylVrmlImportOptions &options) {
    MessageCapture capture;
    Imported imported;
    imported.result = ZylImportVrml(path, options);
    imported.messages = capture.take();
    TextureCollector collector;
    ZylWalkRepTree(imported.result.Root(), collector);
    imported.textures = collector.textures;
    return imported;
}

// Options that differ from the library's defaults only in the scale and in how pictures are told
// apart; passing false asks for the rule by name. The pixel limit and byte budget stay at their
// defaults unless a test sets them.
ZylVrmlImportOptions ByContent(bool on = true) {
    ZylVrmlImportOptions options;
    options.unitScale = 1;
    options.texturesByContent = on;
    return options;
}

// A folder of the test with `world.wrl` holding `body`.
std::string World(const std::string &body, const std::string &suffix = "_world") {
    const std::string folder = EmptyScratchFolder(suffix);
    WriteBytes(folder + "/world.wrl", "#VRML V1.0 ascii\nSeparator {\n" + body + "}\n");
    return folder;
}

// Each case imports one square and checks three things: the decoded pixels, the encoded form kept
// beside them, and the entry in the result. Names and contents disagree on purpose in some cases,
// such as a PNG called png-inside.jpg.
TEST(TextureFile, FormatsAreToldByTheirBytesWhateverTheName) {
    // Two of the four pixels have alpha 0, and the bottom-left one, blue, is opaque: the second
    // row starts at byte 8 with 0, 0, 255, 255.
    const std::vector<unsigned char> rgba = {255, 0, 0,   255, 0,   255, 0,   0,
                                             0,   0, 255, 255, 255, 255, 255, 0};
    // Top row 0, 80 and bottom row 160, 255, which is why the grey JPEG cases expect 160 at the
    // bottom left.
    const std::vector<unsigned char> grey = {0, 80, 160, 255};
    const struct {
        const char *name;
        std::string bytes;
        // As the cases show, 0 is grey, 1 grey with alpha, 2 RGB and 3 RGBA, so a pixel takes
        // format + 1 bytes.
        int format;  // ZylPixelImage's
        ZylEncodedTextureImage::Encoding encoding;
        // The GIF cases use a red and green palette with rows 0 1 and 1 0, so the bottom-left
        // pixel is index 1, green. Where index 1 is also the transparent one, the same pixel
        // becomes 0, 255, 0, 0 and the format goes from 2 to 3.
        std::vector<unsigned char> bottomLeft;  // the pixel at S, T = 0
    } cases[] = {
        {"t.png", PngBytes(2, 2, 3, kRgb), 2, ZylEncodedTextureImage::Encoding::Png, {0, 0, 255}},
        {"t.jpeg", JpegBytes(2, 2, 1, grey), 0, ZylEncodedTextureImage::Encoding::Jpeg, {160}},
        {"t.JPG", JpegBytes(2, 2, 1, grey), 0, ZylEncodedTextureImage::Encoding::Jpeg, {160}},
        {"t.gif",
         GifBytes(2, 2, {255, 0, 0, 0, 255, 0}, {0, 1, 1, 0}),
         2,
         ZylEncodedTextureImage::Encoding::Gif,
         {0, 255, 0}},
        {"alpha.png",
         PngBytes(2, 2, 4, rgba),
         3,
         ZylEncodedTextureImage::Encoding::Png,
         {0, 0, 255, 255}},
        {"grey-alpha.png",
         PngBytes(2, 2, 2, {0, 0, 80, 255, 160, 128, 255, 255}),
         1,
         ZylEncodedTextureImage::Encoding::Png,
         {160, 128}},
        {"png-inside.jpg",
         PngBytes(2, 2, 3, kRgb),
         2,
         ZylEncodedTextureImage::Encoding::Png,
         {0, 0, 255}},
        {"transparent.gif",
         GifBytes(2, 2, {255, 0, 0, 0, 255, 0}, {0, 1, 1, 0}, 1),
         3,
         ZylEncodedTextureImage::Encoding::Gif,
         {0, 255, 0, 0}},
        {"no-suffix", JpegBytes(2, 2, 1, grey), 0, ZylEncodedTextureImage::Encoding::Jpeg, {160}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = World(Square(c.name));
        // The picture can only be written after World, which makes the folder and starts it empty.
        WriteBytes(folder + "/" + c.name, c.bytes);
        const Imported imported = Import(folder + "/world.wrl", ByContent());
        // A name that does not fit the content is not even warned about.
        EXPECT_EQ("", imported.messages);
        ASSERT_EQ(1u, imported.textures.size());
        const ZylTexturePixelImage *texture = imported.textures[0];
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(2, texture->GetWidth());
        EXPECT_EQ(c.format, texture->GetFormat());
        const ZylPixelImage &pixels = *texture->GetPixelImage();
        // Rows from the bottom up: the file's second row comes first.
        // JPEG is lossy: its values within a few steps.
        const int tolerance = c.encoding == ZylEncodedTextureImage::Encoding::Jpeg ? 8 : 0;
        // Only the first pixel of the buffer is compared, component by component. With the rows
        // bottom up that is the pixel at the lower left, so a picture stored upside down would
        // fail here.
        for (size_t k = 0; k < c.bottomLeft.size(); ++k)
            EXPECT_NEAR(c.bottomLeft[k], pixels.GetPixels()[k], tolerance) << "component " << k;
        const ZylEncodedTextureImage *encoded = ZylEncodedTextureImage::Of(texture);
        ASSERT_NE(nullptr, encoded);
        EXPECT_EQ(c.encoding, encoded->GetEncoding());
        // The PNG and JPEG files must be kept byte for byte. For a GIF only the encoding is
        // checked, not the bytes.
        if (c.encoding != ZylEncodedTextureImage::Encoding::Gif) {
            EXPECT_EQ(c.bytes, encoded->GetBytes());
        }
        ASSERT_EQ(1u, imported.result.textures.size());
        EXPECT_TRUE(imported.result.textures[0].read);
        // A name found beside the world file is recorded with that file's folder in front.
        EXPECT_EQ(folder + "/" + c.name, imported.result.textures[0].path);
    }
}

// The library's default keeps the original rule: names ending in "jpg", JPEG bytes.
TEST(TextureFile, TheOriginalRuleReadsOnlyJpegNamesAndBytes) {
    // Two checks are told apart here. The name comes first and its case matters, so t.JPG is
    // refused although its bytes are a JPEG; png-inside.jpg passes the name check and fails on its
    // bytes.
    const struct {
        const char *name;
        std::string bytes;
        std::string reason;  // "" when textured
    } cases[] = {
        {"t.jpg", JpegBytes(2, 2, 3, kRgb), ""},
        {"t.png", PngBytes(2, 2, 3, kRgb), "only JPEG files (names ending in \"jpg\") are read"},
        {"t.JPG", JpegBytes(2, 2, 3, kRgb), "only JPEG files (names ending in \"jpg\") are read"},
        {"png-inside.jpg", PngBytes(2, 2, 3, kRgb), "not a JPEG picture that can be decoded"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = World(Square(c.name));
        WriteBytes(folder + "/" + c.name, c.bytes);
        const Imported imported = Import(folder + "/world.wrl", ByContent(false));
        ASSERT_EQ(1u, imported.textures.size());
        // The one field drives both expectations: an empty reason means that the shape has a
        // texture and that the entry of the result gives no reason.
        EXPECT_EQ(c.reason.empty(), imported.textures[0] != nullptr);
        ASSERT_EQ(1u, imported.result.textures.size());
        EXPECT_EQ(c.reason, imported.result.textures[0].reason);
    }
}

// Relative names: beside the naming file first, then as written.
TEST(TextureFile, RelativeNamesAreLookedForBesideTheNamingFileFirst) {
    // The two pictures called t.png differ in width, 2 beside the world file and 3 in the working
    // directory, so the width tells which one was read.
    const std::string folder = World(Square("t.png"));
    const std::string elsewhere = EmptyScratchFolder("_cwd");
    WriteBytes(folder + "/t.png", PngBytes(2, 2, 3, kRgb));
    WriteBytes(elsewhere + "/t.png", PngBytes(3, 1, 3, Filled(3, 1, {1, 2, 3})));
    const auto saved = std::filesystem::current_path();
    // The working directory belongs to the whole process. It is restored before the first
    // assertion, since a failing ASSERT returns at once and would leave later tests in the scratch
    // folder. The world file is opened after the change, so its folder must be an absolute path.
    std::filesystem::current_path(elsewhere);
    const Imported beside = Import(folder + "/world.wrl", ByContent());
    // With the nearer picture gone, the same world file has to fall back to the name as written.
    std::filesystem::remove(folder + "/t.png");
    const Imported written = Import(folder + "/world.wrl", ByContent());
    std::filesystem::current_path(saved);
    ASSERT_NE(nullptr, beside.textures.at(0));
    EXPECT_EQ(2, beside.textures[0]->GetWidth());
    ASSERT_NE(nullptr, written.textures.at(0));
    EXPECT_EQ(3, written.textures[0]->GetWidth());
    // The fallback is recorded as the bare name, without the world file's folder.
    EXPECT_EQ("t.png", written.result.textures.at(0).path);
}

TEST(TextureFile, FilesThatCannotBeUsedAreWarnedAboutOnceAndRecorded) {
    const std::string folder = EmptyScratchFolder("_files");
    WriteBytes(folder + "/text.png", "not a picture at all");
    const std::string png = PngBytes(2, 2, 3, kRgb);
    // Half of the file still holds the PNG signature, so it is recognised as a PNG and fails
    // later, in the decoder. text.png fails earlier, when no known format is found.
    WriteBytes(folder + "/cut.png", png.substr(0, png.size() / 2));
    std::filesystem::create_directory(folder + "/folder.png");
    const struct {
        std::string name;
        // Compared as the start of the recorded reason, because the text after a decoder's prefix
        // comes from the library.
        std::string reason;
    } cases[] = {
        {"missing.png", "No such file or directory"},
        {"text.png", "not a JPEG, PNG or GIF picture"},
        {"cut.png", "PNG decoding error: "},  // the rest is libpng's
        {"folder.png", "Is a directory"},
        {"/dev/null", "not a regular file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Two shapes name the file: one warning.
        WriteBytes(folder + "/world.wrl",
                   "#VRML V1.0 ascii\nSeparator {\n" + Square(c.name) + Square(c.name) + "}\n");
        const Imported imported = Import(folder + "/world.wrl", ByContent());
        // A picture that cannot be used costs the shape its texture, not the import its success.
        ASSERT_EQ(ZylVrmlImportStatus::Imported, imported.result.status);
        EXPECT_EQ((std::vector<const ZylTexturePixelImage *>{nullptr, nullptr}), imported.textures);
        ASSERT_EQ(1u, imported.result.textures.size());
        const ZylVrmlTextureFile &texture = imported.result.textures[0];
        EXPECT_FALSE(texture.read);
        EXPECT_EQ(0u, texture.reason.find(c.reason)) << texture.reason;
        // An absolute name such as /dev/null is used as it stands; the others are looked for in
        // the world file's folder.
        const std::string path = c.name[0] == '/' ? c.name : folder + "/" + c.name;
        EXPECT_EQ("VRML texture warning: cannot use \"" + path + "\": " + texture.reason +
                      "\n\tTexture2 at line   3 of " + folder + "/world.wrl\n",
                  imported.messages);
    }
}

// A FIFO is never opened: opening it would block the import until a writer came.
TEST(TextureFile, AFifoIsNotOpened) {
    const std::string folder = World(Square("pipe.png"));
    const std::string fifo = folder + "/pipe.png";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // Shared between the test and the watchdog thread, hence atomic.
    std::atomic<bool> done{false}, opened{false};
    // Unblocks an import that opened the FIFO for reading (and says so).
    std::thread watchdog([&] {
        while (!done) {
            // Opening a FIFO for writing without blocking succeeds only while some process has it
            // open for reading; otherwise it fails at once. A valid descriptor therefore proves
            // that the import opened the pipe, and the same call releases an open that was
            // blocked.
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const Imported imported = Import(folder + "/world.wrl", ByContent());
    done = true;
    // Joined before any assertion that can return early: destroying a thread that is still
    // joinable ends the program.
    watchdog.join();
    EXPECT_FALSE(opened);
    ASSERT_EQ(1u, imported.result.textures.size());
    EXPECT_EQ("not a regular file", imported.result.textures[0].reason);
}

// One picture, named by five shapes under two names, is decoded once: every
// shape shows the same image.
TEST(TextureFile, EachPictureIsDecodedOnceAndShared) {
    // Four squares spell the name t.png and the fifth ./t.png, so sharing has to go by the file
    // and not by the spelling.
    std::string body;
    for (int i = 0; i < 4; ++i) body += Square("t.png");
    body += Square("./t.png");
    const std::string folder = World(body);
    WriteBytes(folder + "/t.png", PngBytes(2, 2, 3, kRgb));
    // An inline image used again (DEF and USE) is shared in the same way.
    WriteBytes(folder + "/inline.wrl",
               "#VRML V1.0 ascii\nSeparator { DEF T Texture2 { image 1 1 3 0xFF0000 } Cube { } "
               "Separator { USE T Cube { } } Separator { USE T Coordinate3 { point [ 0 0 0, "
               "1 0 0, 0 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 2 ] } "
               "IndexedFaceSet { coordIndex [ 0, 2, 1 ] } } }\n");
    for (const char *file : {"/world.wrl", "/inline.wrl"}) {
        SCOPED_TRACE(file);
        const Imported imported = Import(folder + file, ByContent());
        // At least two shapes are needed for sharing to mean anything; one shape alone would give
        // a single pointer in any case.
        ASSERT_GE(imported.textures.size(), 2u);
        const std::set<const ZylTexturePixelImage *> distinct(imported.textures.begin(),
                                                              imported.textures.end());
        // The set holds addresses, so one element that is not null means that all shapes have a
        // texture and that it is the same object. An untextured shape would add null as a second
        // element.
        EXPECT_EQ(1u, distinct.size());
        EXPECT_NE(nullptr, *distinct.begin());
    }
}

TEST(TextureFile, PixelLimitAndByteBudget) {
    // An inline picture of 11 x 10 one-component pixels has 110 values, ten over the limit of 100
    // set below.
    std::string inlineImage = "Separator { Texture2 { image 11 10 1";
    for (int i = 0; i < 110; ++i) inlineImage += " 0x80";
    inlineImage += " } Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } "
                   "IndexedFaceSet { coordIndex [ 0, 1, 2 ] } }\n";
    const std::string folder =
        World(Square("big.png") + Square("a.png") + Square("b.png") + inlineImage);
    WriteBytes(folder + "/big.png", PngBytes(16, 16, 3, Filled(16, 16, {9, 9, 9})));
    WriteBytes(folder + "/a.png", PngBytes(4, 4, 3, Filled(4, 4, {1, 1, 1})));
    WriteBytes(folder + "/b.png", PngBytes(4, 4, 3, Filled(4, 4, {2, 2, 2})));
    ZylVrmlImportOptions options = ByContent();
    // The limit counts pixels, not bytes: big.png has 256 and is refused, a.png and b.png have 16
    // each. The budget that follows is exactly what a.png needs, so a.png also shows that the
    // refused big.png was charged nothing and that reaching the budget exactly is allowed.
    options.texturePixelLimit = 100;
    // a.png takes its 48 pixel bytes and its file; b.png no longer fits.
    options.textureByteBudget = 48 + static_cast<long long>(ReadFile(folder + "/a.png").size());
    const Imported imported = Import(folder + "/world.wrl", options);
    ASSERT_EQ(4u, imported.textures.size());
    EXPECT_EQ(nullptr, imported.textures[0]);
    EXPECT_NE(nullptr, imported.textures[1]);
    EXPECT_EQ(nullptr, imported.textures[2]);
    EXPECT_EQ(nullptr, imported.textures[3]);
    EXPECT_NE(std::string::npos,
              imported.messages.find("VRML texture warning: cannot use \"inline image of 11 x 10 "
                                     "pixels\": larger than the limit of 100 pixels\n"))
        << imported.messages;
    // Only files get an entry, so there are three for four shapes and index 2 is b.png. The
    // refused inline image shows up in the messages alone.
    ASSERT_EQ(3u, imported.result.textures.size());
    EXPECT_EQ("a 16 x 16 picture is larger than the limit of 100 pixels",
              imported.result.textures[0].reason);
    EXPECT_EQ("the import's textures would take more than " +
                  std::to_string(options.textureByteBudget) + " bytes",
              imported.result.textures[2].reason);
}

// A progressive JPEG whose first AC scan is repeated 10,000 times: libjpeg
// warns of a bogus progression at the first repeat, which ends the decode.
TEST(TextureFile, ARepeatedScanJpegEndsAtOnceWithAWarning) {
    // The file stays under 1 MiB although it holds thousands of scans: the cost lies in decoding
    // them, not in reading the file.
    const std::string bomb = RepeatedScanJpeg(2048, 10000);
    EXPECT_LT(bomb.size(), 1u << 20);
    // Named twice, so the time limit below covers the second shape as well, and the single entry
    // shows that the failure is recorded once.
    const std::string folder = World(Square("bomb.jpg") + Square("bomb.jpg"));
    WriteBytes(folder + "/bomb.jpg", bomb);
    const auto start = std::chrono::steady_clock::now();
    const Imported imported = Import(folder + "/world.wrl", ByContent());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Wall-clock time for the whole import, measured with a clock that is never set back.
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(nullptr, imported.textures.at(0));
    ASSERT_EQ(1u, imported.result.textures.size());
    EXPECT_EQ(0u, imported.result.textures[0].reason.find("corrupt JPEG data: "))
        << imported.result.textures[0].reason;
}

// An interlaced GIF's rows come back in picture order (bottom row first).
TEST(PictureDecoding, InterlacedGifRowsComeBackInOrder) {
    // Palette entry y has red 20 * y and row y uses index y, so a pixel's red names the row it
    // came from. The largest value, 200, still fits a byte. Eleven rows give each of the four
    // interlacing passes something to carry: rows 0 and 8, then 4, then 2, 6 and 10, then the odd
    // ones.
    std::vector<unsigned char> palette, indices;
    for (int y = 0; y < 11; ++y) {
        palette.insert(palette.end(), {static_cast<unsigned char>(20 * y), 0, 0});
        indices.push_back(static_cast<unsigned char>(y));
    }
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "progressive");
        // The -1 asks for no transparent index, which keeps the pixels at three bytes; the check
        // below relies on that when it steps by 3 * row.
        const std::string gif = GifBytes(1, 11, palette, indices, -1, interlaced);
        std::string failure;
        ZylPixelImage *image =
            QvDecodePicture(gif, QvPictureFormat::Gif, QvPictureLimits(), failure);
        ASSERT_NE(nullptr, image) << failure;
        // Row 0 of the buffer is the bottom of the picture: it must have red 200, and row 10 must
        // have 0.
        for (int row = 0; row < 11; ++row)
            EXPECT_EQ(20 * (10 - row), image->GetPixels()[3 * row]) << "row " << row;
        // A decoded image comes with a reference that the caller has to release.
        image->Release();
    }
}

// The decoder's own bounds: scans, and pixels before any is allocated.
TEST(PictureDecoding, BoundsOnScansAndPixels) {
    const std::string progressive = JpegBytes(16, 16, 1, Filled(16, 16, {77}), true);
    QvPictureLimits limits;
    std::string failure;
    // Decoded first under the default limits, so that the refusal that follows can only come from
    // the lowered scan bound.
    ZylPixelImage *image = QvDecodePicture(progressive, QvPictureFormat::Jpeg, limits, failure);
    ASSERT_NE(nullptr, image) << failure;
    image->Release();
    limits.maxJpegScans = 3;
    EXPECT_EQ(nullptr, QvDecodePicture(progressive, QvPictureFormat::Jpeg, limits, failure));
    EXPECT_EQ(0u, failure.find("the JPEG picture has more scans than the decoder's bound"))
        << failure;
    // Back to the defaults, so that the scan bound cannot be what refuses the JPEG below.
    limits = QvPictureLimits();
    // One less than the 16 x 16 = 256 pixels of each picture.
    limits.maxPixels = 255;
    for (const std::string &bytes : {progressive, PngBytes(16, 16, 1, Filled(16, 16, {1})),
                                     GifBytes(16, 16, {0, 0, 0, 9, 9, 9}, Filled(16, 16, {1}))}) {
        EXPECT_EQ(nullptr, QvDecodePicture(bytes, QvSniffPictureFormat(bytes), limits, failure));
        // The text is the same for the three formats and is compared whole, so each call must
        // replace what the previous one left in failure.
        EXPECT_EQ("a 16 x 16 picture is larger than the limit of 255 pixels", failure);
    }
}

}  // namespace
