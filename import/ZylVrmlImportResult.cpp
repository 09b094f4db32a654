#include "ZylVrmlImport.h"

#include <utility>

ZylVrmlImportResult::~ZylVrmlImportResult() { SetRoot(nullptr); }

ZylVrmlImportResult::ZylVrmlImportResult(ZylVrmlImportResult &&other) noexcept
    : status(other.status), reason(std::move(other.reason)), messages(std::move(other.messages)),
      inlinedFiles(std::move(other.inlinedFiles)), textures(std::move(other.textures)),
      hasCamera(other.hasCamera), camera(other.camera), root_(other.TakeRoot()) {}

ZylVrmlImportResult &ZylVrmlImportResult::operator=(ZylVrmlImportResult &&other) noexcept {
    if (this == &other) return *this;
    status = other.status;
    reason = std::move(other.reason);
    messages = std::move(other.messages);
    inlinedFiles = std::move(other.inlinedFiles);
    textures = std::move(other.textures);
    hasCamera = other.hasCamera;
    camera = other.camera;
    SetRoot(nullptr);
    root_ = other.TakeRoot();
    return *this;
}

Zyl3DBagRep *ZylVrmlImportResult::TakeRoot() {
    Zyl3DBagRep *root = root_;
    root_ = nullptr;
    return root;
}

void ZylVrmlImportResult::SetRoot(Zyl3DBagRep *root) {
    if (root_ == root) return;
    if (root_) root_->Release();
    root_ = root;
}
