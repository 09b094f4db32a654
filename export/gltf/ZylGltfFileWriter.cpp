#include "ZylGltfFileWriter.h"

#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include <tiny_gltf.h>

#include "ZylGltfBufferWriter.h"
#include "ZylReplacingFile.h"
#include "ZylStdioStreamBuffer.h"

namespace {

// A .glb states its length in 32 bits: a binary chunk that leaves less than
// this much room for the JSON chunk and the headers cannot be written (checked
// before the JSON is made; the exact total is checked once it is known).
constexpr uint64_t kGlbJsonRoom = 64u << 20;

void PutLittleEndian(uint32_t value, char *out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t GetLittleEndian(const char *in) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

// The model's JSON as tinygltf serialises it for a .glb. The model's buffer
// entry holds no bytes (they are the buffer writer's), so tinygltf writes no
// binary chunk and states the buffer's byteLength as 0: the real length is
// put in its place.
bool GlbJson(const tinygltf::Model &model, size_t binLength, std::string &json) {
    std::ostringstream glb;
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model, glb, false, true)) return false;
    json = glb.str();
    // The 12-byte header, then the JSON chunk's length and type.
    if (json.size() < 20) return false;
    const size_t chunk = GetLittleEndian(json.data() + 12);
    if (chunk > json.size() - 20) return false;
    json.erase(20 + chunk);
    json.erase(0, 20);
    while (!json.empty() && json.back() == ' ') json.pop_back();  // the chunk's padding
    if (model.buffers.empty()) return true;
    // The text cannot occur inside a JSON string (its quotes would be
    // escaped there), and no member of the model but its buffer list is
    // named "buffers": this is that list, with its one buffer.
    const std::string empty = "\"buffers\":[{\"byteLength\":0}]";
    const size_t at = json.find(empty);
    if (at == std::string::npos) return false;
    json.replace(at, empty.size(),
                 "\"buffers\":[{\"byteLength\":" + std::to_string(binLength) + "}]");
    return true;
}

// A .glb: the 12-byte header, the JSON chunk padded with spaces, the binary
// chunk (when the buffer has bytes) padded with zeros.
bool WriteGlb(const tinygltf::Model &model, const ZylGltfBufferWriter &buffers,
              std::ostream &stream) {
    const uint64_t binLength = buffers.ByteLength();
    if (binLength > UINT32_MAX - kGlbJsonRoom) return false;
    std::string json;
    if (!GlbJson(model, static_cast<size_t>(binLength), json)) return false;
    const uint64_t jsonPadding = (4 - json.size() % 4) % 4, binPadding = (4 - binLength % 4) % 4;
    const uint64_t total =
        12 + 8 + json.size() + jsonPadding + (binLength > 0 ? 8 + binLength + binPadding : 0);
    if (total > UINT32_MAX) return false;

    char header[20];
    std::memcpy(header, "glTF", 4);
    PutLittleEndian(2, header + 4);
    PutLittleEndian(static_cast<uint32_t>(total), header + 8);
    PutLittleEndian(static_cast<uint32_t>(json.size() + jsonPadding), header + 12);
    std::memcpy(header + 16, "JSON", 4);
    json.append(static_cast<size_t>(jsonPadding), ' ');
    stream.write(header, sizeof header);
    stream.write(json.data(), static_cast<std::streamsize>(json.size()));
    if (binLength == 0) return static_cast<bool>(stream);

    char chunk[8];
    PutLittleEndian(static_cast<uint32_t>(binLength + binPadding), chunk);
    std::memcpy(chunk + 4, "BIN\0", 4);
    stream.write(chunk, sizeof chunk);
    if (!buffers.WriteTo(stream)) return false;
    static const char zeros[3] = {0, 0, 0};
    stream.write(zeros, static_cast<std::streamsize>(binPadding));
    return static_cast<bool>(stream);
}

}  // namespace

bool ZylGltfWriteFile(tinygltf::Model &model, ZylGltfBufferWriter &buffers, const std::string &path,
                      bool binary) {
    if (path.empty()) return false;
    if (binary && buffers.ByteLength() > UINT32_MAX - kGlbJsonRoom) return false;
    ZylReplacingFile output(path);
    FILE *file = output.Stream();
    if (!file) return false;
    {
        // Through the replacing file's own stream: a standard output target
        // is written where it stands.
        ZylStdioStreamBuffer buffer(file);
        std::ostream stream(&buffer);
        if (binary) {
            if (!WriteGlb(model, buffers, stream)) return false;
        } else {
            buffers.MoveInto(model);
            tinygltf::TinyGLTF writer;
            if (!writer.WriteGltfSceneToStream(&model, stream, true, false)) return false;
        }
        stream.flush();
        if (stream.fail()) return false;
    }
    return output.Commit();
}
