#include "ZylGltfFileWriter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <tiny_gltf.h>

namespace {

// A temporary file beside the target, removed unless it was renamed.
class ZylTemporaryFile {
public:
    explicit ZylTemporaryFile(const std::string &target) {
        std::vector<char> name(target.begin(), target.end());
        const std::string suffix = ".tmpXXXXXX";
        name.insert(name.end(), suffix.begin(), suffix.end());
        name.push_back('\0');
        const int fd = mkstemp(name.data());
        if (fd < 0) return;
        // Ordinary permissions (mkstemp makes the file private).
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        close(fd);
        path_ = name.data();
    }
    ~ZylTemporaryFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    ZylTemporaryFile(const ZylTemporaryFile &) = delete;
    ZylTemporaryFile &operator=(const ZylTemporaryFile &) = delete;

    const std::string &Path() const { return path_; }
    bool RenameTo(const std::string &target) {
        if (path_.empty() || std::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    std::string path_;
};

}  // namespace

namespace {

// A .glb states its length in 32 bits: a binary chunk that leaves less than
// this much room for the JSON chunk and the headers cannot be written.
constexpr uint64_t kGlbJsonRoom = 64u << 20;

bool FitsInGlb(const tinygltf::Model &model) {
    uint64_t bytes = 0;
    for (const tinygltf::Buffer &buffer : model.buffers) bytes += buffer.data.size();
    return bytes <= UINT32_MAX - kGlbJsonRoom;
}

}  // namespace

bool ZylGltfWriteFile(const tinygltf::Model &model, const std::string &path, bool binary) {
    if (path.empty()) return false;
    if (binary && !FitsInGlb(model)) return false;
    ZylTemporaryFile temporary(path);
    if (temporary.Path().empty()) return false;
    {
        std::ofstream stream(temporary.Path(), std::ios::binary | std::ios::trunc);
        if (!stream) return false;
        tinygltf::TinyGLTF writer;
        if (!writer.WriteGltfSceneToStream(&model, stream, !binary, binary)) return false;
        stream.flush();
        stream.close();
        if (stream.fail()) return false;
    }
    return temporary.RenameTo(path);
}
