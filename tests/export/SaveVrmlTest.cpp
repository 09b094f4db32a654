// The export entry point: file frame, unit transform, camera, dispatch of the
// reps, failures and the caller's numeric locale.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "CommaLocale.h"
#include "WriterFixture.h"
#include "Zyl3DBagRep.h"
#include "ZylProtocolVrmlMaker.h"
#include "ZylRep.h"
#include "ZylViewer.h"
#include "ZylVrml.h"

// A rep class of the tests' own, with a maker that writes one marker whose x
// is the rep's tag, so that the order and number of dispatches show.
class TaggedRep : public ZylRep {
    ZYL_DECLARE_CLASS(TaggedRep)
public:
    explicit TaggedRep(float rep_tag) : tag(rep_tag) {}
    float tag;

protected:
    ~TaggedRep() override = default;
};
ZYL_IMPLEMENT_CLASS(TaggedRep, ZylRep)

namespace {

int liveTaggedMakers = 0;
std::string halfAsMakersPrintIt;
ZylColorMap *colorMapSeenByMakers = nullptr;
int edgeFlagSeenByMakers = -1;

class TaggedRepMaker : public ZylProtocolVrmlMaker {
public:
    TaggedRepMaker() { ++liveTaggedMakers; }
    ~TaggedRepMaker() override { --liveTaggedMakers; }
    int Make(ZylVrmlOptions *writer) override {
        auto *rep = static_cast<TaggedRep *>(GetImpl());
        // What printf-style output writes on the makers' thread.
        char half[16];
        std::snprintf(half, sizeof half, "%g", 0.5);
        halfAsMakersPrintIt = half;
        colorMapSeenByMakers = writer->colorMap;
        edgeFlagSeenByMakers = writer->EdgeToSave();
        const float point[3] = {rep->tag, 0, 0};
        writer->Make3DMarkerGP(point, 1);
        return 1;
    }
    static ZylVizBaseCodeExtension *Create() { return new TaggedRepMaker; }
};

ZylVizBaseCodeExtensionID taggedRepMakerID("TestMakerTaggedRep", "TaggedRep",
                                           "ZylProtocolVrmlMaker", &TaggedRepMaker::Create);

std::string Marker(const char *x) {
    return std::string("Coordinate3 {\n\tpoint\t[\n\t\t ") + x +
           " 0 0,\n\t\t]}\nPointSet {\n\tstartIndex 0\n\tnumPoints 1\n}\n";
}

const char kHeader[] = "#VRML V1.0 ascii\nSeparator{\n";
const char kMetreUnit[] =
    "\nMatrixTransform { matrix\n 0.001 0 0 0\n0 0.001 0 0\n 0 0 0.001 0\n 0 0 0 1\n}\n";
const char kMillimetreUnit[] =
    "\nMatrixTransform { matrix\n 1 0 0 0\n0 1 0 0\n 0 0 1 0\n 0 0 0 1\n}\n";
const char kTrailer[] = "\n}\n";

// Sets or removes "ZylVrmlUnit" for one test and puts the old value back.
class UnitVariable {
public:
    explicit UnitVariable(const char *value) {
        if (const char *old = std::getenv("ZylVrmlUnit")) saved_ = old;
        if (value != nullptr)
            setenv("ZylVrmlUnit", value, 1);
        else
            unsetenv("ZylVrmlUnit");
    }
    ~UnitVariable() {
        if (saved_)
            setenv("ZylVrmlUnit", saved_->c_str(), 1);
        else
            unsetenv("ZylVrmlUnit");
    }

private:
    std::optional<std::string> saved_;
};

class SaveVrmlTest : public ::testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }
    int Save(ZylRep **reps, int count, ZylViewer *viewer = nullptr) {
        return ZylSaveVrml(reps, count, viewer, ZylUnicodeString(path.c_str()), 0);
    }
    std::string path = ScratchPath();
};

TEST_F(SaveVrmlTest, EmptySceneIsTheFrameAndTheUnitTransform) {
    UnitVariable unit(nullptr);
    EXPECT_EQ(Save(nullptr, 0), 0);
    EXPECT_EQ(ReadFile(path), std::string(kHeader) + kMetreUnit + kTrailer);
    ZylRep *none[3] = {nullptr, nullptr, nullptr};
    EXPECT_EQ(Save(none, 3), 0);
    EXPECT_EQ(ReadFile(path), std::string(kHeader) + kMetreUnit + kTrailer);
}

TEST_F(SaveVrmlTest, OnlyExactlyMmKeepsMillimetres) {
    struct Case {
        const char *value;
        const char *unitBlock;
    };
    const Case cases[] = {{nullptr, kMetreUnit}, {"MM", kMetreUnit}, {"mm ", kMetreUnit},
                          {"", kMetreUnit},      {"m", kMetreUnit},  {"mm", kMillimetreUnit}};
    for (const Case &c : cases) {
        UnitVariable unit(c.value);
        EXPECT_EQ(Save(nullptr, 0), 0);
        EXPECT_EQ(ReadFile(path), std::string(kHeader) + c.unitBlock + kTrailer)
            << "ZylVrmlUnit=" << (c.value ? c.value : "(unset)");
    }
}

TEST_F(SaveVrmlTest, CameraPrecedesTheUnitTransform) {
    UnitVariable unit(nullptr);
    ZylViewer viewer;
    EXPECT_EQ(Save(nullptr, 0, &viewer), 0);
    EXPECT_EQ(ReadFile(path), std::string(kHeader) +
                                  "DEF PerspectiveCamera0 PerspectiveCamera\n{\n"
                                  " position      0.000000 0.000000 10.000000\n"
                                  " orientation   1.000000 0.000000 0.000000 0.000000\n"
                                  " focalDistance 10.000000 \n"
                                  " heightAngle   0.785375 \n}\n" +
                                  kMetreUnit + kTrailer);
}

TEST_F(SaveVrmlTest, RepsAreWrittenInOrderThroughTheirMakers) {
    UnitVariable unit(nullptr);
    auto *first = new TaggedRep(1);
    auto *second = new TaggedRep(2.5f);
    ZylRep *reps[4] = {first, nullptr, second, first};
    EXPECT_EQ(Save(reps, 4), 0);
    EXPECT_EQ(ReadFile(path), std::string(kHeader) + kMetreUnit + Marker("1") + Marker("2.5") +
                                  Marker("1") + kTrailer);
    EXPECT_EQ(liveTaggedMakers, 0);  // every maker was released
    first->Release();
    second->Release();
}

TEST_F(SaveVrmlTest, MakersGetTheViewersColourMapAndTheEdgeFlag) {
    auto *rep = new TaggedRep(1);
    ZylRep *reps[1] = {rep};
    ZylViewer viewer;
    EXPECT_EQ(ZylSaveVrml(reps, 1, &viewer, ZylUnicodeString(path.c_str()), 1), 0);
    EXPECT_EQ(colorMapSeenByMakers, viewer.GetZylColormap());
    EXPECT_EQ(edgeFlagSeenByMakers, 1);
    colorMapSeenByMakers = nullptr;
    EXPECT_EQ(ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path.c_str()), 0), 0);
    EXPECT_NE(colorMapSeenByMakers, nullptr);  // a default map of the export's own
    EXPECT_EQ(edgeFlagSeenByMakers, 0);
    rep->Release();
}

TEST_F(SaveVrmlTest, LumRepsArePreparedBeforeTheWalk) {
    ZylLumRep *lum = ZylLumRep::CreateRep();
    lum->AddPendingChild(new TaggedRep(3));
    ZylRep *reps[1] = {lum};
    EXPECT_EQ(Save(reps, 1), 0);
    EXPECT_EQ(lum->GetPendingChildCount(), 0);
    EXPECT_EQ(lum->GetChildCount(), 1);
    lum->Release();
}

TEST_F(SaveVrmlTest, MissingDirectoryWritesNothing) {
    path = ScratchDirectory() + "/missing directory/scene.wrl";
    auto *rep = new TaggedRep(1);
    ZylRep *reps[1] = {rep};
    EXPECT_EQ(Save(reps, 1), 1);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    rep->Release();
}

TEST_F(SaveVrmlTest, FullDiskIsAFailure) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
    path = "/dev/full";
    auto *rep = new TaggedRep(1);
    ZylRep *reps[1] = {rep};
    EXPECT_EQ(ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString("/dev/full"), 0), 1);
    rep->Release();
    path.clear();  // nothing to remove
}

TEST_F(SaveVrmlTest, CallersDecimalCommaLocaleIsKept) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ZYL_USE_COMMA_LOCALE_OR_SKIP();
    const std::string comma = std::setlocale(LC_NUMERIC, nullptr);
    auto *rep = new TaggedRep(0.5f);
    ZylRep *reps[1] = {rep};

    halfAsMakersPrintIt.clear();
    EXPECT_EQ(Save(reps, 1), 0);
    EXPECT_EQ(halfAsMakersPrintIt, "0.5");  // the makers write in the "C" locale
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), comma);
    EXPECT_NE(ReadFile(path).find(Marker("0.5")), std::string::npos);
    char text[16];
    std::snprintf(text, sizeof text, "%g", 0.5);
    EXPECT_STREQ(text, "0,5");

    // Also after a failed export.
    path = ScratchDirectory() + "/missing directory/scene.wrl";
    EXPECT_EQ(Save(reps, 1), 1);
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), comma);

    std::setlocale(LC_NUMERIC, before.c_str());
    rep->Release();
}

}  // namespace
