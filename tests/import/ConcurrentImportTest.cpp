// Imports and exports on several threads at once give what each gives alone:
// every thread imports its files repeatedly while the others do the same,
// and each scene (counted, measured and fingerprinted down to the vertex
// bits and the colour words) and each thread's parser messages must equal
// those of the same import run alone. Run under ThreadSanitizer
// (`scripts/test.sh tsan`), the same loops also show any unguarded state.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CommaLocale.h"
#include "ImportTestSupport.h"
#include "QvMessageSink.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSceneSummary.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVertexBuffer.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

namespace {

// FNV-1a over everything a scene holds that the summary does not show.
class Fingerprint {
public:
    void Add(const void *data, size_t size) {
        const unsigned char *bytes = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < size; i++) value = (value ^ bytes[i]) * 0x100000001B3ull;
    }
    void AddWord(uint64_t word) { Add(&word, sizeof word); }
    void AddText(const char *text) { Add(text, std::strlen(text) + 1); }
    void AddRep(const ZylRep *rep);
    uint64_t value = 0xCBF29CE484222325ull;
};

// Pre-order over the tree as built: class, flags and colour of each rep, the
// matrix of each bag, the vertices, normals and faces of each surfacic rep.
void Fingerprint::AddRep(const ZylRep *rep) {
    if (!rep) return AddWord(0);
    AddText(rep->GetMetaObject()->GetName());
    AddWord(rep->GetRepFlags());
    AddWord(rep->GetGraphicAttributeSet().GetFlags());
    AddWord(rep->GetGraphicAttributeSet().GetColorWord());
    AddWord(rep->GetGraphicMaterial() != nullptr);
    if (const auto *bag = dynamic_cast<const Zyl3DBagRep *>(rep)) {
        if (const Zyl4x4Matrix *matrix = bag->GetMatrix())
            Add(matrix->GetCoefficients(), 16 * sizeof(float));
        AddWord(bag->GetChildCount());
        for (int i = 0; i < bag->GetChildCount(); i++) AddRep(bag->GetChild(i));
    }
    if (const auto *surface = dynamic_cast<const ZylSurfacicRep *>(rep)) {
        if (const ZylVertexBuffer *buffer = surface->GetVertexBuffer()) {
            if (buffer->GetVertices())
                Add(buffer->GetVertices(), 3 * sizeof(float) * buffer->GetVertexCount());
            if (buffer->GetNormals())
                Add(buffer->GetNormals(), 3 * sizeof(float) * buffer->GetNormalCount());
        }
        AddWord(surface->GetFaceCount());
        for (int i = 0; i < surface->GetFaceCount(); i++) {
            AddWord(surface->GetFaceAttributeSet(i).GetFlags());
            AddWord(surface->GetFaceAttributeSet(i).GetColorWord());
            if (const Zyl3DFaceGP *face = surface->GetFace(i)) {
                AddWord(face->GetTriangleCount());
                AddWord(face->GetStripCount());
                AddWord(face->GetFanCount());
            }
        }
    }
}

// What one import gave, compared whole.
struct ImportOutcome {
    bool imported = false;
    long long triangles = 0, bags = 0, surfacicReps = 0, lineReps = 0, pointReps = 0;
    long long solids = 0, texturedReps = 0;
    double area = 0.0, lineLength = 0.0;
    double bbox[6] = {0, 0, 0, 0, 0, 0};
    float rootMatrix[16] = {};
    uint64_t fingerprint = 0;
    std::string messages;

    bool operator==(const ImportOutcome &o) const {
        return imported == o.imported && triangles == o.triangles && bags == o.bags &&
               surfacicReps == o.surfacicReps && lineReps == o.lineReps &&
               pointReps == o.pointReps && solids == o.solids && texturedReps == o.texturedReps &&
               area == o.area && lineLength == o.lineLength &&
               std::memcmp(bbox, o.bbox, sizeof bbox) == 0 &&
               std::memcmp(rootMatrix, o.rootMatrix, sizeof rootMatrix) == 0 &&
               fingerprint == o.fingerprint && messages == o.messages;
    }
    std::string Describe() const {
        char text[256];
        std::snprintf(text, sizeof text, "imported %d, %lld triangles, %lld bags, fingerprint %llx",
                      imported, triangles, bags, static_cast<unsigned long long>(fingerprint));
        return text + std::string(", messages:\n") + messages;
    }
};

// The parser's messages, kept per posting thread (the sink runs on the
// thread that posts). The count of all messages is not guarded: posting
// reaches the sink one message at a time, whichever thread posts, so no
// increment is lost (and ThreadSanitizer sees no race).
thread_local std::string messagesOfThisThread;

class MessagesByThread {
public:
    MessagesByThread()
        : previous(QvSetMessageSink([this](const std::string &text) {
              messagesOfThisThread += text;
              posted++;
          })) {}
    ~MessagesByThread() { QvSetMessageSink(previous); }
    MessagesByThread(const MessagesByThread &) = delete;
    MessagesByThread &operator=(const MessagesByThread &) = delete;

    // What this thread posted since its last take.
    static std::string Take() {
        std::string taken;
        taken.swap(messagesOfThisThread);
        return taken;
    }
    long Posted() const { return posted; }

private:
    long posted = 0;
    QvMessageSink previous;
};

// With options, through ZylImportVrml; without, through ZylLoadVrml and the
// process-wide settings.
ImportOutcome Import(const std::string &path, const ZylVrmlImportOptions *options = nullptr) {
    ImportOutcome outcome;
    Zyl3DBagRep *root =
        options ? ZylImportVrml(path, *options).TakeRoot() : ZylLoadVrml(path.c_str());
    outcome.messages = MessagesByThread::Take();
    if (!root) return outcome;
    outcome.imported = true;
    ZylSceneSummary summary;
    ZylSummarizeScene(root, summary);
    outcome.triangles = summary.triangles;
    outcome.bags = summary.bags + summary.lodBags;
    outcome.surfacicReps = summary.surfacicReps;
    outcome.lineReps = summary.lineReps;
    outcome.pointReps = summary.pointReps;
    outcome.solids = summary.cones + summary.cylinders + summary.spheres;
    outcome.texturedReps = summary.texturedReps;
    outcome.area = summary.area;
    outcome.lineLength = summary.lineLength;
    std::memcpy(outcome.bbox, summary.bbox, sizeof outcome.bbox);
    if (const Zyl4x4Matrix *matrix = root->GetMatrix())
        std::memcpy(outcome.rootMatrix, matrix->GetCoefficients(), sizeof outcome.rootMatrix);
    Fingerprint fingerprint;
    fingerprint.AddRep(root);
    outcome.fingerprint = fingerprint.value;
    root->Release();
    return outcome;
}

// Shapes of every kind, shared definitions, per-face colours, transparency,
// both vertex orders and a crease angle.
const char *const kShapes = R"(
Separator {
  ShapeHints { vertexOrdering CLOCKWISE shapeType SOLID creaseAngle 0.8 }
  Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] transparency [ 0, 0.5, 0.25 ] }
  MaterialBinding { value PER_FACE }
  Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 0.5 0.5 1, 2 0 0, 2 1 0.5 ] }
  DEF Roof IndexedFaceSet { coordIndex [ 0, 1, 4, -1, 1, 2, 4, -1, 2, 3, 4, 3, 0, -1,
                                         1, 5, 6, 2, -1 ] }
  Translation { translation 3 0 0 }
  Rotation { rotation 0 0 1 0.7 }
  USE Roof
  IndexedLineSet { coordIndex [ 0, 1, 2, 3, -1, 4, 5 ] }
  PointSet { startIndex 1 numPoints 4 }
  Separator {
    ShapeHints { vertexOrdering COUNTERCLOCKWISE }
    Scale { scaleFactor 2 1 0.5 }
    Material { diffuseColor 0.2 0.3 0.4 emissiveColor 0.1 0.1 0 }
    Cone { height 2 }
    Transform { translation 0 3 0 rotation 1 0 0 0.3 }
    Sphere { radius 0.5 }
    Cylinder { }
    Cube { width 0.5 }
  }
}
)";

// Two top-level nodes (a warning from the reader), nested transforms, a
// level of detail and a switch.
const char *const kLevels = R"(
Separator {
  MatrixTransform { matrix 1 0 0 0  0 2 0 0  0 0 1 0  5 6 7 1 }
  LOD { range [ 10 ] Cube { } Sphere { } }
  Switch { whichChild 1 Cone { } Separator { Cylinder { radius 0.25 } } }
  TransformSeparator { Translation { translation 1 1 1 } Cube { height 3 } }
  Cube { depth 4 }
}
Separator { Sphere { radius 3 } }
)";

// The files of the runs: two written here and real files of the corpus (one
// with textures, a concave one for the tessellator, many
// transparent materials, and one that the reader refuses).
std::vector<std::string> ImportFiles() {
    const std::string corpus = ZYL_CORPUS_DIR;
    return {VrmlScratchFile(kShapes, "_shapes"),
            VrmlScratchFile(kLevels, "_levels"),
            corpus + "/lights_materials/vrml_1/transparent_materials.wrl",
            corpus + "/water/water_using_cubemap_reflections/castle_hall_for_water_demo.wrl",
            corpus + "/vrml_1/concave.wrl",
            corpus + "/fog/vrml_1/fog_linear.wrl"};
}

std::vector<ImportOutcome> ImportEachAlone(const std::vector<std::string> &files,
                                           const ZylVrmlImportOptions *options = nullptr) {
    std::vector<ImportOutcome> alone;
    for (const std::string &file : files) alone.push_back(Import(file, options));
    return alone;
}

// Options unlike the process-wide settings in every value that shapes the
// result: another unit scale, crease angle and rep budget, inlines followed.
ZylVrmlImportOptions OtherOptions() {
    ZylVrmlImportOptions options;
    options.unitScale = 10.0f;
    options.creaseAngle = 0.1f;
    options.repLimit = 5000000L;
    options.followInlines = true;
    return options;
}

// The first difference a thread saw, or nothing.
struct ThreadReport {
    int mismatches = 0;
    std::string first;
};

void Note(ThreadReport &report, const std::string &what) {
    if (report.mismatches++ == 0) report.first = what;
}

// Each thread imports every file `rounds` times, starting at its own file so
// that different files are being read at the same moment.
void ImportRounds(const std::vector<std::string> &files, const std::vector<ImportOutcome> &alone,
                  const ZylVrmlImportOptions *options, int start, int rounds,
                  ThreadReport &report) {
    for (int round = 0; round < rounds; round++)
        for (size_t k = 0; k < files.size(); k++) {
            const size_t which = (start + k) % files.size();
            const ImportOutcome together = Import(files[which], options);
            if (!(together == alone[which]))
                Note(report, files[which] + "\nalone: " + alone[which].Describe() +
                                 "\ntogether: " + together.Describe());
        }
}

int Count(const std::string &text, const std::string &part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        count++;
    return count;
}

TEST(ConcurrentImport, FourThreadsGiveWhatEachImportGivesAlone) {
    const std::vector<std::string> files = ImportFiles();
    MessagesByThread messages;
    testing::internal::CaptureStdout();
    const std::vector<ImportOutcome> alone = ImportEachAlone(files);
    const std::string aloneOut = testing::internal::GetCapturedStdout();
    const long postedAlone = messages.Posted();
    int refused = 0;
    for (const ImportOutcome &outcome : alone) refused += !outcome.imported;
    // The fixture holds what it should: scenes with content and a warning,
    // one refusal with its messages.
    ASSERT_EQ(refused, 1);
    ASSERT_EQ(Count(aloneOut, "Read was bad\n"), 1);
    EXPECT_GT(alone[0].triangles, 0);
    EXPECT_GT(alone[0].lineReps, 0);
    EXPECT_GT(alone[0].pointReps, 0);
    EXPECT_GT(alone[0].solids, 0);
    EXPECT_NE(alone[1].messages.find("more than one node"), std::string::npos);
    EXPECT_GT(alone[3].texturedReps, 0);
    EXPECT_NE(alone[5].messages.find("VRML read error"), std::string::npos);

    // The same files with other options, through the per-call import.
    const ZylVrmlImportOptions other = OtherOptions();
    const std::vector<ImportOutcome> aloneOther = ImportEachAlone(files, &other);
    const long postedOther = messages.Posted() - postedAlone;
    EXPECT_NE(aloneOther[0].rootMatrix[0], alone[0].rootMatrix[0]);

    // Even threads import with the settings, odd ones with the other options.
    const int threads = 4, rounds = 4;
    std::vector<ThreadReport> reports(threads);
    testing::internal::CaptureStdout();
    {
        std::vector<std::thread> running;
        for (int t = 0; t < threads; t++) {
            const bool withOther = t % 2 == 1;
            running.emplace_back(ImportRounds, std::cref(files),
                                 std::cref(withOther ? aloneOther : alone),
                                 withOther ? &other : nullptr, t, rounds, std::ref(reports[t]));
        }
        for (std::thread &thread : running) thread.join();
    }
    const std::string togetherOut = testing::internal::GetCapturedStdout();
    for (int t = 0; t < threads; t++)
        EXPECT_EQ(reports[t].mismatches, 0) << "thread " << t << ": " << reports[t].first;
    // Only ZylLoadVrml prints its line on standard output.
    EXPECT_EQ(Count(togetherOut, "Read was bad\n"), threads / 2 * rounds * refused);
    EXPECT_EQ(messages.Posted(),
              postedAlone + postedOther + threads / 2 * rounds * (postedAlone + postedOther));
}

// An export writes its numbers on one thread while imports run on others and
// a fourth thread formats numbers in the process's decimal-comma locale: the
// exported bytes are those of the export alone, every import gives what it
// gives alone, and the host's thread keeps its commas throughout and after.
TEST(ConcurrentImport, ExportAndImportsBesideAHostThreadWithADecimalComma) {
    const std::vector<std::string> files = ImportFiles();
    MessagesByThread messages;
    testing::internal::CaptureStdout();
    const std::vector<ImportOutcome> alone = ImportEachAlone(files);
    testing::internal::GetCapturedStdout();

    Zyl3DBagRep *scene = ZylLoadVrml(files[0].c_str());
    ASSERT_NE(scene, nullptr);
    MessagesByThread::Take();
    ZylRep *reps[1] = {scene};
    const std::string alonePath = ScratchPath("_alone.wrl");
    ASSERT_EQ(ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(alonePath.c_str()), 1), 0);
    const std::string aloneBytes = ReadFile(alonePath);
    ASSERT_NE(aloneBytes.find("0.5"), std::string::npos);  // decimal points to compare

    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ZYL_USE_COMMA_LOCALE_OR_SKIP();
    const std::string comma = std::setlocale(LC_NUMERIC, nullptr);

    const int rounds = 4;
    ThreadReport exporter, host;
    std::vector<ThreadReport> importers(2);
    testing::internal::CaptureStdout();
    {
        std::thread exporting([&] {
            const std::string path = ScratchPath("_together.wrl");
            for (int i = 0; i < 3 * rounds; i++) {
                if (ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path.c_str()), 1) != 0 ||
                    ReadFile(path) != aloneBytes)
                    Note(exporter, "export " + std::to_string(i) + " differs");
            }
        });
        std::thread formatting([&] {
            for (int i = 0; i < 20000; i++) {
                char text[16];
                std::snprintf(text, sizeof text, "%g", 0.5);
                if (std::strcmp(text, "0,5") != 0) Note(host, std::string("wrote ") + text);
            }
        });
        std::vector<std::thread> importing;
        for (int t = 0; t < 2; t++)
            importing.emplace_back(ImportRounds, std::cref(files), std::cref(alone), nullptr, 2 * t,
                                   rounds, std::ref(importers[t]));
        exporting.join();
        formatting.join();
        for (std::thread &thread : importing) thread.join();
    }
    testing::internal::GetCapturedStdout();
    const std::string after = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, before.c_str());
    scene->Release();

    EXPECT_EQ(exporter.mismatches, 0) << exporter.first;
    EXPECT_EQ(host.mismatches, 0) << host.first;
    for (const ThreadReport &report : importers) EXPECT_EQ(report.mismatches, 0) << report.first;
    EXPECT_EQ(after, comma);
}

}  // namespace
