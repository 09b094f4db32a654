#include "ZylVrmlMakerBase.h"

ZylVrmlMakerFor::ZylVrmlMakerFor(ZylBaseUnknown *object) : maker_(nullptr) {
    if (!object) return;
    ZylVizBaseCodeExtension *extension =
        ZylVizBaseCodeExtension::GetExt(ZylProtocolVrmlMaker::ClassID(), object);
    maker_ = dynamic_cast<ZylProtocolVrmlMaker *>(extension);
    // Something registered under the protocol that is not a maker is not used.
    if (!maker_ && extension) extension->Release();
}

ZylVrmlMakerFor::~ZylVrmlMakerFor() {
    if (maker_) maker_->Release();
}

void ZylVrmlMakerFor::Make(ZylVrmlOptions *writer) {
    if (maker_) maker_->Make(writer);
}

void ZylVrmlDispatch(ZylBaseUnknown *object, ZylVrmlOptions *writer) {
    ZylVrmlMakerFor(object).Make(writer);
}
