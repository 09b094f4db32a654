// Attribute sets, the colour map, the viewer, strings, environment and path
// look-up, the hash table and the float array.
#include "ScratchPath.h"
#include "ZylColorMap.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylHashTable.h"
#include "ZylSystem.h"
#include "ZylTrivialArray.h"
#include "ZylUnicodeString.h"
#include "ZylViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Checks small platform types by comparing their results with exact expected values. Most tests go
// through tables of cases or repeat one sequence of calls, and each test builds its own objects,
// so no object passes from one test to the next. What reaches beyond a test is the process
// environment, which the environment test cleans up, and the scratch directory, whose path is
// resolved first. Expected words are compared whole, so a stray bit fails a test as surely as a
// wrong field.
TEST(AttributeSet, DefaultWordsAndTheirFields) {
    const ZylGraphicAttributeSet set;
    // The top byte of the flags word holds the colour index: 0xFD is 253. The colour word ends in
    // the alpha byte, so 0x000000FF is opaque black.
    EXPECT_EQ(set.GetFlags(), 0xFD040400u);
    EXPECT_EQ(set.GetColorWord(), 0x000000FFu);
    EXPECT_EQ(set.GetColorIndex(), 253u);
    EXPECT_FALSE(set.IsNoShow());
    EXPECT_FALSE(set.IsTransparent());
    EXPECT_EQ(set.GetShapeType(), 0u);
    EXPECT_EQ(set.GetAlpha(), 255u);
}

// Each row starts from a fresh default set and compares both words, so a setter that touches a
// neighbouring field is caught. The expected flags show the layout: no-show adds 0x08, transparent
// adds 0x80, and the shape type starts at bit 4, so type 3 adds 0x30 and type 1 adds 0x10. Index
// 0x103 keeps its low byte, 0x03.
TEST(AttributeSet, EachSetterChangesOnlyItsBits) {
    struct Case {
        const char *what;
        // A plain function pointer: the lambdas in the table convert to it only as long as they
        // capture nothing.
        void (*change)(ZylGraphicAttributeSet &);
        uint32_t flags, color;
    };
    const Case cases[] = {
        {"no-show", [](ZylGraphicAttributeSet &s) { s.SetNoShow(1); }, 0xFD040408u, 0xFFu},
        {"transparent", [](ZylGraphicAttributeSet &s) { s.SetTransparent(1); }, 0xFD040480u, 0xFFu},
        {"solid", [](ZylGraphicAttributeSet &s) { s.SetShapeType(3); }, 0xFD040430u, 0xFFu},
        {"shape bit 4 only", [](ZylGraphicAttributeSet &s) { s.SetShapeType(1); }, 0xFD040410u,
         0xFFu},
        {"explicit colour", [](ZylGraphicAttributeSet &s) { s.SetColorIndex(255); }, 0xFF040400u,
         0xFFu},
        {"index masked to a byte", [](ZylGraphicAttributeSet &s) { s.SetColorIndex(0x103); },
         0x03040400u, 0xFFu},
        {"rgba", [](ZylGraphicAttributeSet &s) { s.SetRGBA(255, 128, 0, 7); }, 0xFD040400u,
         0xFF800007u},
        {"visible again",
         [](ZylGraphicAttributeSet &s) {
             // Setting and then clearing must give back the default word, which shows that 0
             // really clears the bit.
             s.SetNoShow(1);
             s.SetNoShow(0);
         },
         0xFD040400u, 0xFFu},
    };
    for (const Case &c : cases) {
        ZylGraphicAttributeSet set;
        c.change(set);
        EXPECT_EQ(set.GetFlags(), c.flags) << c.what;
        EXPECT_EQ(set.GetColorWord(), c.color) << c.what;
    }
    // Red is the highest byte of the colour word: 0xFF800007 splits into 0xFF = 255, 0x80 = 128,
    // 0x00 = 0 and 0x07 = 7.
    const ZylGraphicAttributeSet orange(0xFF000000u, 0xFF800007u);
    EXPECT_EQ(orange.GetRed(), 255u);
    EXPECT_EQ(orange.GetGreen(), 128u);
    EXPECT_EQ(orange.GetBlue(), 0u);
    EXPECT_EQ(orange.GetAlpha(), 7u);
}

TEST(ColorMap, DefaultPaletteAndChanges) {
    ZylColorMap map;
    struct Case {
        unsigned int index;
        float r, g, b;
    };
    // From entry 8 the rows follow a cube, 8 + 36 r + 6 g + b, in steps of 0.2. Entry 8 + 6 * 3 +
    // 1 = 27 therefore has green 3 * 0.2 = 0.6 and blue 0.2.
    const Case cases[] = {{0, 0, 0, 0},
                          {2, 1, 0, 0},
                          {4, 0, 0, 1},
                          {8 + 36 * 5, 1, 0, 0},
                          {8 + 6 * 3 + 1, 0, 0.6f, 0.2f},
                          {249, 0.1f, 0.1f, 0.1f},
                          {253, 0.7f, 0.7f, 0.7f}};
    for (const Case &c : cases) {
        // No component can be -1, so an output the call leaves alone fails the comparison.
        float r = -1, g = -1, b = -1;
        EXPECT_EQ(map.GetColor(c.index, r, g, b), 1);
        EXPECT_FLOAT_EQ(r, c.r) << c.index;
        EXPECT_FLOAT_EQ(g, c.g) << c.index;
        EXPECT_FLOAT_EQ(b, c.b) << c.index;
    }
    // Every entry is a colour VRML accepts.
    for (unsigned int i = 0; i < 256; ++i) {
        float r, g, b;
        map.GetColor(i, r, g, b);
        EXPECT_TRUE(r >= 0 && r <= 1 && g >= 0 && g <= 1 && b >= 0 && b <= 1) << i;
    }
    // The components start at 1, so the zero sum below shows that the refused call for index 256
    // still writes its outputs.
    float r = 1, g = 1, b = 1;
    EXPECT_EQ(map.GetColor(256, r, g, b), 0);
    EXPECT_EQ(r + g + b, 0.0f);

    EXPECT_EQ(map.SetColor(3, 0, 0, 1), 1);
    EXPECT_EQ(map.SetColor(7, 2.0f, -1.0f, 0.5f), 1);  // clamped
    EXPECT_EQ(map.SetColor(300, 1, 1, 1), 0);
    map.GetColor(3, r, g, b);
    EXPECT_EQ(b, 1.0f);
    map.GetColor(7, r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.0f);
    map.Reset();
    map.GetColor(3, r, g, b);
    // Entry 3 was made blue above, with green 0; a green of 1 proves that the reset restored the
    // default.
    EXPECT_EQ(g, 1.0f);
}

TEST(Viewer, OwnsAColourMapAndAChangeableViewpoint) {
    ZylViewer viewer;
    ASSERT_NE(viewer.GetZylColormap(), nullptr);
    Zyl3DViewpoint *viewpoint = viewer.GetMain3DViewpoint();
    ASSERT_NE(viewpoint, nullptr);
    EXPECT_EQ(viewpoint->GetSightDirection(), ZylMathVectorf(0, 0, -1));
    EXPECT_EQ(viewpoint->GetUpDirection(), ZylMathVectorf(0, 1, 0));
    viewpoint->SetOrigin(ZylMathPointf(1000, 2000, 3000));
    viewpoint->SetFocusDistance(5000);
    viewpoint->SetAngle(30);
    // The viewpoint is fetched again from the viewer, so the changes must have reached the
    // viewer's own object and not a copy.
    EXPECT_EQ(viewer.GetMain3DViewpoint()->GetOrigin(), ZylMathPointf(1000, 2000, 3000));
    EXPECT_EQ(viewer.GetMain3DViewpoint()->GetFocusDistance(), 5000.0f);
    EXPECT_EQ(viewer.GetMain3DViewpoint()->GetAngle(), 30.0f);
}

TEST(System, StringsAndEnvironment) {
    // The two escaped bytes are one accented letter in UTF-8 and must come back unchanged. A hex
    // escape swallows every hex digit after it; here the dot ends the second one.
    EXPECT_STREQ(ZylUnicodeString("caf\xc3\xa9.wrl").ConvertToChar(), "caf\xc3\xa9.wrl");
    EXPECT_STREQ(ZylUnicodeString(static_cast<const char *>(nullptr)).ConvertToChar(), "");
    EXPECT_TRUE(ZylUnicodeString("ab") == "ab");

    // The last argument lets setenv replace a value already present. Removing the variable
    // afterwards cleans up and also sets up the unset case, which must give null.
    setenv("ZYL_PLATFORM_PROBE", "mm", 1);
    EXPECT_STREQ(ZylGetEnv("ZYL_PLATFORM_PROBE"), "mm");
    unsetenv("ZYL_PLATFORM_PROBE");
    EXPECT_EQ(ZylGetEnv("ZYL_PLATFORM_PROBE"), nullptr);
    EXPECT_EQ(ZylGetEnv(nullptr), nullptr);
}

TEST(System, RealPathOfExistingNewAndUnreachableFiles) {
    const std::string dir = ScratchDirectory();
    // The scratch path may itself contain symbolic links, so the expected strings are built from
    // its resolved form.
    char *resolvedDir = realpath(dir.c_str(), nullptr);
    ASSERT_NE(resolvedDir, nullptr);
    const std::string base(resolvedDir);
    std::free(resolvedDir);

    struct Case {
        std::string name;
        int result;
        std::string expected;  // empty: no string
    };
    const Case cases[] = {
        {dir + "/./zyl_realpath_new.wrl", ZylRealPathNewFile, base + "/zyl_realpath_new.wrl"},
        {dir, ZylRealPathResolved, base},
        {dir + "/no_such_directory/x.wrl", ZylRealPathUnresolved, ""},
        {"", ZylRealPathUnresolved, ""},
        {dir + "/", ZylRealPathResolved, base},
    };
    ZylUnicodeString sentinel;
    for (const Case &c : cases) {
        ZylUnicodeString *result = &sentinel;  // must be overwritten in every case
        EXPECT_EQ(ZylGetRealPath(ZylUnicodeString(c.name), &result, 0), c.result) << c.name;
        // This must come before the unique_ptr takes the pointer: a result still aimed at the
        // sentinel would make it delete an object on the stack.
        ASSERT_NE(result, &sentinel) << c.name;
        std::unique_ptr<ZylUnicodeString> owned(result);
        if (c.expected.empty()) {
            EXPECT_EQ(result, nullptr) << c.name;
        } else {
            ASSERT_NE(result, nullptr) << c.name;
            EXPECT_EQ(std::string(result->ConvertToChar()), c.expected) << c.name;
        }
    }

    // A relative name resolves against the working directory.
    char *cwd = getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    ZylUnicodeString *result = nullptr;
    ZylGetRealPath(ZylUnicodeString("zyl_relative_probe.wrl"), &result, 0);
    std::unique_ptr<ZylUnicodeString> owned(result);
    ASSERT_NE(result, nullptr);
    char *resolvedCwd = realpath(cwd, nullptr);
    EXPECT_EQ(std::string(result->ConvertToChar()),
              std::string(resolvedCwd) + "/zyl_relative_probe.wrl");
    std::free(resolvedCwd);
    std::free(cwd);
}

namespace {

// The shift drops the two low address bits, which are zero for four-byte aligned ints, so
// neighbouring items get consecutive keys. Narrowing to unsigned int may make keys collide; the
// comparison function tells such elements apart.
unsigned int AddressKey(void *p) {
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(p) >> 2);
}

// Zero means equal, as with strcmp; returning the plain result of the comparison would invert
// every match.
int SameAddress(void *a, void *b) { return a == b ? 0 : 1; }

// All keys equal: every element in one bucket, to exercise the comparison.
unsigned int ConstantKey(void *) { return 7; }

}  // namespace

// Runs the same sequence with spread keys and with one shared key, where only the comparison
// separates 2000 elements. The table starts at size 3, far below that number. A repeated insert
// returns 0 and leaves the size alone, a second removal returns 0, and a removed element can be
// inserted again.
TEST(HashTable, InsertsOnceFindsRemovesAndGrows) {
    int items[2000];
    for (auto keyFunction : {AddressKey, ConstantKey}) {
        ZylHashTable table(keyFunction, SameAddress, 3);
        for (int &item : items) EXPECT_NE(table.Insert(&item), 0);
        EXPECT_EQ(table.Size(), 2000);
        for (int &item : items) EXPECT_EQ(table.Insert(&item), 0);
        EXPECT_EQ(table.Size(), 2000);
        EXPECT_EQ(table.Locate(&items[1234]), &items[1234]);
        EXPECT_EQ(table.Remove(&items[1234]), 1);
        EXPECT_EQ(table.Remove(&items[1234]), 0);
        EXPECT_EQ(table.Locate(&items[1234]), nullptr);
        EXPECT_NE(table.Insert(&items[1234]), 0);
        EXPECT_EQ(table.Insert(nullptr), 0);
        table.RemoveAll();
        EXPECT_EQ(table.Size(), 0);
        EXPECT_EQ(table.Locate(&items[0]), nullptr);
    }
    // A requested size of 0 must still give a table that accepts elements.
    ZylHashTable zeroSized(AddressKey, SameAddress, 0);
    EXPECT_NE(zeroSized.Insert(&items[0]), 0);
}

// The float array keeps what it holds through growth, shrinking and moves,
// and a zeroed resize clears room that held floats before.
TEST(FloatArray, KeepsItsFloatsAndZeroesWhatItReuses) {
    ZylFloatArray array;
    for (int i = 0; i < 1000; ++i) {
        const float value = float(i);
        array.Append(&value, 1);
    }
    ASSERT_EQ(1000u, array.Size());
    array.Reserve(5000);
    array.Resize(4000);
    array.Resize(10);
    array.ShrinkToFit();
    ZylFloatArray moved(std::move(array));
    // The source is read after the move on purpose: it must be left empty.
    EXPECT_TRUE(array.Empty());
    ASSERT_EQ(10u, moved.Size());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(float(i), moved[static_cast<std::size_t>(i)]);

    moved.Clear();
    moved.ResizeZeroed(20);  // over the ten floats still in its room
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(0.0f, moved[i]);
    ZylFloatArray fresh;
    fresh.ResizeZeroed(3);
    const float three[] = {1, 2, 3};
    fresh.Append(three, 3);
    const ZylFloatArray copy(fresh.Data(), fresh.Size());
    ASSERT_EQ(6u, copy.Size());
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1, 2, 3}),
              std::vector<float>(copy.Data(), copy.Data() + copy.Size()));
}

// Arrays move between small blocks and large ones (mappings of their own)
// as they grow and shrink: every step keeps the values held, and a zeroed
// start or resize gives zeros at every size.
TEST(FloatArray, KeepsItsValuesAcrossSmallAndLargeBlocks) {
    const std::size_t large = ZylArrayStorage::LargeBlockBytes / sizeof(int);
    // The sizes fall on both sides of the threshold, with large - 1 and large next to each other,
    // and go down as well as up.
    const std::size_t sizes[] = {10, large - 1, large, 3 * large + 5, large / 2, 7, 2 * large};
    ZylIntArray array;
    // Counts the leading elements already written. Only those beyond it are filled, so after a
    // shrink the checks read values that had to survive the resize.
    std::size_t filled = 0;
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        array.Resize(size);
        for (std::size_t i = filled; i < size; ++i) array[i] = static_cast<int>(i * 7);
        filled = size;
        for (std::size_t i = 0; i < size; i += 997) ASSERT_EQ(static_cast<int>(i * 7), array[i]);
        // The stride of 997 can step over the last element, so it is checked separately.
        ASSERT_EQ(static_cast<int>((size - 1) * 7), array[size - 1]);
        array.ShrinkToFit();
        ASSERT_EQ(static_cast<int>((size - 1) * 7), array[size - 1]);
    }
    ZylIntArray moved(std::move(array));
    EXPECT_TRUE(array.Empty());
    EXPECT_EQ(static_cast<int>(7 * (2 * large - 1)), moved[2 * large - 1]);
    moved.Free();
    EXPECT_TRUE(moved.Empty());

    for (std::size_t size : {std::size_t(100), 2 * large}) {
        ZylIntArray zeroed;
        zeroed.ResizeZeroed(size);
        // A nonzero value at the old end would show through if the later resize cleared only the
        // newly added part.
        zeroed[size - 1] = 5;
        zeroed.Clear();
        zeroed.ResizeZeroed(size + large);  // over the value written, and past the block
        const std::vector<int> read(zeroed.Data(), zeroed.Data() + zeroed.Size());
        EXPECT_EQ(read.size(), static_cast<std::size_t>(std::count(read.begin(), read.end(), 0)));
    }
}
