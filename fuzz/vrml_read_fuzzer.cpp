// libFuzzer target: arbitrary bytes as a VRML 1.0 file, read with QvDB::read
// through an in-memory stream; the tree is then released.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "QvDB.h"
#include "QvInput.h"
#include "QvNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;  // fmemopen needs a buffer
    std::vector<char> bytes(data, data + size);
    FILE *stream = fmemopen(bytes.data(), bytes.size(), "r");
    if (!stream) return 0;

    QvDB::init();
    QvInput *input = new QvInput;
    input->setFilePointer(stream);
    QvNode *root = nullptr;
    QvDB::read(input, root);
    delete input;
    delete root;
    fclose(stream);
    return 0;
}
