// The import for host programs: one call reads a VRML file with the options
// given for that call and returns everything it found out, so that a host
// can tell why an import failed, show the file's warnings with their lines,
// and run several imports at once on different threads.
//
//   ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
//   options.followInlines = true;
//   ZylVrmlImportResult result = ZylImportVrml("part.wrl", options);
//   if (result.status != ZylVrmlImportStatus::Imported) {
//       std::cerr << result.reason << "\n";      // "cannot open: No such file or directory"
//   }
//   for (const ZylVrmlMessage &m : result.messages)
//       std::cerr << m.file << ":" << m.line << ": " << m.text;
//   Zyl3DBagRep *scene = result.TakeRoot();  // the caller's reference, or null
//
// The messages of an import also go to the parser's message sink as they
// are posted (QvMessageSink.h), so a host that installed one sees them there
// too. Nothing is printed on standard output.
#ifndef ZYL_VRML_IMPORT_H
#define ZYL_VRML_IMPORT_H

#include "Zyl3DBagRep.h"
#include "ZylVrmlExport.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ZylRep;

// Serves the bytes of a file the import wants to read: the imported file,
// the files its inlines name and its texture files. Returns true with the
// whole content in `bytes`, or false with the reason in `reason` (the text
// the system would give, for instance "No such file or directory").
// A gzip-compressed content is inflated as a file's would be.
using ZylVrmlFileReader =
    std::function<bool(const std::string &path, std::string &bytes, std::string &reason)>;

struct ZylVrmlImportOptions {
    // Scene units per file unit: the root bag's matrix is this scale.
    float unitScale = 1000.0f;
    // Normals of neighbouring faces meeting at a smaller angle (radians) are
    // smoothed.
    float creaseAngle = 0.5f;
    // The most reps the import may create; past it the import stops with
    // TooLarge. Values below 1 count as 1.
    long repLimit = 10000000L;
    // The most bytes the reps of an import may take, by an estimate from
    // their faces, triangles and vertices as they are made (1.5 GB); past it
    // the import stops with TooLarge. A file of a few kilobytes can describe
    // millions of distinct shapes. Values below 1 count as 1.
    long long maxImportBytes = 1500000000LL;
    // Read the files that inline nodes name; otherwise they convert to nothing.
    bool followInlines = false;
    // When not empty, only inlined files whose real path lies in this folder
    // are read.
    std::string inlineRoot;
    // Where files are read; empty: the file system.
    ZylVrmlFileReader readFile;
    // Skip what the reader does not know (fields, node types, enum values)
    // with a warning, instead of refusing the file.
    bool lenient = false;
    // The most bytes a gzip-compressed file may inflate to (4 GiB); past it
    // the file is not read, with a message saying so. A few megabytes of
    // compressed blanks can inflate to terabytes.
    unsigned long long maxInflatedBytes = 4ULL << 30;
    // Tell texture formats (JPEG, PNG, GIF) by their first bytes, look
    // texture files up beside the file that names them first, and lay
    // textures by the face sets' own coordinates (TextureCoordinate2 with
    // textureCoordIndex); otherwise only names ending in "jpg" are read, as
    // JPEG, and every texture takes the default mapping.
    bool texturesByContent = false;
    // The most pixels of one texture picture, and the most bytes that the
    // decoded textures of an import may take together. Past either, the
    // shapes go without that texture, with a warning.
    long long texturePixelLimit = 1LL << 26;
    long long textureByteBudget = 1LL << 30;
    // The threads the import may use, its caller's included: 0, one per
    // hardware thread; 1, the caller's alone. The scene is the same for
    // every count.
    unsigned threads = 0;
};

enum class ZylVrmlImportStatus {
    Imported,        // the root bag holds the scene (possibly empty)
    CannotOpen,      // the file could not be opened or read
    NotVrml,         // not a VRML file, or a version this module does not read
    ReadFailed,      // the parser refused the file
    TooLarge,        // the scene needs more reps than the rep limit
    BudgetExceeded,  // a walk or output budget was used up
    OutOfMemory,     // memory ran out during the read or the conversion
};

struct ZylVrmlMessage {
    enum class Kind { Warning, Error };
    Kind kind = Kind::Warning;
    std::string file;  // the file the message is about, as the import reached it
    int line = 0;      // 1-based; 0 when the message is about no line
    std::string text;  // the message as posted to the message sink
};

// A texture file that a shape named.
struct ZylVrmlTextureFile {
    std::string path;    // as resolved
    bool read = false;   // false: it could not be used (see reason)
    std::string reason;  // why not
};

// The first camera of the file in file order (depth first), placed where it
// stands. `placement` (sixteen floats, row-vector convention as
// Zyl4x4Matrix) takes the camera's own coordinates to scene coordinates:
// the transformations in force where it stands, then the unit scale.
struct ZylVrmlCamera {
    bool perspective = true;
    float position[3] = {0, 0, 1};
    float axis[3] = {0, 0, 1};  // orientation: counter-clockwise by angle about axis
    float angle = 0;
    float size = 0.785398f;  // heightAngle (perspective) or height (orthographic)
    float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// A DirectionalLight, PointLight or SpotLight of the file (VRML 1.0 or
// VRML97), placed where it stands as the camera is: `placement` takes the
// light's own coordinates to scene coordinates.
struct ZylVrmlLight {
    enum class Kind { Directional, Point, Spot };
    Kind kind = Kind::Directional;
    std::string name;  // its DEF name, empty when not named
    bool on = true;
    float color[3] = {1, 1, 1};
    float intensity = 1;
    float location[3] = {0, 0, 0};    // point and spot lights
    float direction[3] = {0, 0, -1};  // directional and spot lights
    // Spot lights: the angle (radians) from the axis where the light ends,
    // and where it begins to fall off (the cut-off angle itself when the
    // file gives no such angle).
    float cutOffAngle = 0.785398f;
    float beamWidth = 0.785398f;
    float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The outcome of one import. Move-only; it holds one reference to the root
// bag until TakeRoot hands it over (or the result goes).
class ZYL_VRML_API ZylVrmlImportResult {
public:
    ZylVrmlImportStatus status = ZylVrmlImportStatus::CannotOpen;
    // For a failure, why: "cannot open: <system reason>", "not a VRML file",
    // "read failed", "scene too large: more than N reps", ...; empty when imported.
    std::string reason;
    std::vector<ZylVrmlMessage> messages;      // warnings and errors, in the order posted
    std::vector<std::string> inlinedFiles;     // distinct files read for inline nodes
    std::vector<ZylVrmlTextureFile> textures;  // distinct texture files named
    bool hasCamera = false;
    ZylVrmlCamera camera;
    // The format read: "VRML 1.0" or "VRML97"; empty when none was.
    std::string format;
    // What the file holds that the import left out, by node type or by
    // "Node.field", with how often: {"AsciiText": 2, "Material.reflSpecular": 3}.
    // Lights and cameras make no rep and are counted here, also when they
    // are recorded below.
    std::map<std::string, long> skipped;
    // The file's lights, in file order (depth first).
    std::vector<ZylVrmlLight> lights;
    // The DEF names of the nodes the reps were made for (a bag for a named
    // grouping node, a rep for a named shape), by rep; the pointers are
    // valid as long as the reps live.
    std::unordered_map<const ZylRep *, std::string> repNames;

    ZylVrmlImportResult() = default;
    ~ZylVrmlImportResult();
    ZylVrmlImportResult(ZylVrmlImportResult &&other) noexcept;
    ZylVrmlImportResult &operator=(ZylVrmlImportResult &&other) noexcept;
    ZylVrmlImportResult(const ZylVrmlImportResult &) = delete;
    ZylVrmlImportResult &operator=(const ZylVrmlImportResult &) = delete;

    // The root bag (borrowed), null unless imported.
    Zyl3DBagRep *Root() const { return root_.Get(); }
    // Hands the root bag to the caller, who releases it; the result keeps none.
    Zyl3DBagRep *TakeRoot();
    // Gives the result the reference to `root` (releasing any it held).
    void SetRoot(Zyl3DBagRep *root);

private:
    // One reference to the root bag, released when it goes; a move hands it
    // over, so the result's moves can be the members' own.
    class RootReference {
    public:
        RootReference() = default;
        RootReference(RootReference &&other) noexcept : bag_(other.bag_) { other.bag_ = nullptr; }
        RootReference &operator=(RootReference &&other) noexcept {
            if (this != &other) {
                Reset(other.bag_);
                other.bag_ = nullptr;
            }
            return *this;
        }
        ~RootReference() { Reset(nullptr); }
        Zyl3DBagRep *Get() const { return bag_; }
        Zyl3DBagRep *Take() {
            Zyl3DBagRep *bag = bag_;
            bag_ = nullptr;
            return bag;
        }
        // Holds `bag` (its reference given over), releasing the one held.
        void Reset(Zyl3DBagRep *bag) {
            if (bag_ == bag) return;
            if (bag_) bag_->Release();
            bag_ = bag;
        }

    private:
        Zyl3DBagRep *bag_ = nullptr;
    };
    RootReference root_;
};

// The options as the process-wide settings give them: the platform's import
// unit (1: 10, 2: 1000, else 1) and crease angle, the environment variable
// "ZylVrmlUnit" (exactly "mm": scale 1), and the module's settings below.
ZYL_VRML_API ZylVrmlImportOptions ZylVrmlImportOptionsFromSettings();

// Imports the VRML file at `path` with `options`. Safe to call from several
// threads at once; each call uses only its own options and state.
ZYL_VRML_API ZylVrmlImportResult ZylImportVrml(const std::string &path,
                                               const ZylVrmlImportOptions &options);

// The module's process-wide settings, read by ZylVrmlImportOptionsFromSettings
// (and so by ZylLoadVrml). A host sets them before an import.
extern "C" {
ZYL_VRML_API long ZylGetVrmlImportRepLimit();
// A limit below 1 is taken as 1.
ZYL_VRML_API void ZylSetVrmlImportRepLimit(long limit);
ZYL_VRML_API int ZylGetVrmlImportFollowInlines();
ZYL_VRML_API void ZylSetVrmlImportFollowInlines(int follow);
// "" when unset; the text is valid until the next call of the setter.
ZYL_VRML_API const char *ZylGetVrmlImportInlineRoot();
// Null or "" unsets the root.
ZYL_VRML_API void ZylSetVrmlImportInlineRoot(const char *folder);
}

#endif
