#include "ZylVisMapping.h"

#include "Zyl3DBagRep.h"
#include "ZylSurfacicRep.h"

#include <utility>

namespace {

// Per thread: each thread's import registers its own service (plain
// thread-local data in the initial-exec model: one load per shape).
__thread __attribute__((tls_model("initial-exec"))) ZylVisMapping *currentMapping = nullptr;

// The level-of-detail bag behind a bag pointer, or null.
Zyl3DLodRep *AsLod(Zyl3DBagRep *bag) {
    if (bag && bag->GetMetaObject()->IsAKindOf(Zyl3DLodRep::MetaObject()))
        return static_cast<Zyl3DLodRep *>(bag);
    return nullptr;
}

}  // namespace

ZylVisMapping::ZylVisMapping() = default;

ZylVisMapping::~ZylVisMapping() {
    if (currentMapping == this) currentMapping = nullptr;
}

void ZylVisMapping::SetCurrentMapping(ZylVisMapping *mapping) { currentMapping = mapping; }

ZylVisMapping *ZylVisMapping::GetCurrentMapping() { return currentMapping; }

void ZylVisMapping::SetBagRepRoot(Zyl3DBagRep *root) {
    _contexts.clear();
    if (root) _contexts.push_back(BagContext{root, Zyl4x4Matrix()});
}

Zyl3DBagRep *ZylVisMapping::GetCurrentBag() const {
    return _contexts.empty() ? nullptr : _contexts.back().bag;
}

Zyl4x4Matrix *ZylVisMapping::GetCurrentMatrix() {
    return _contexts.empty() ? nullptr : &_contexts.back().matrix;
}

Zyl3DBagRep *ZylVisMapping::Push(Zyl3DBagRep *bag) {
    if (_contexts.empty()) {
        bag->Release();
        return nullptr;
    }
    const Zyl4x4Matrix parentMatrix = _contexts.back().matrix;
    // The parent holds the bag's one reference; the context borrows it.
    AddToCurrentBag(bag);
    _contexts.push_back(BagContext{bag, parentMatrix});
    return bag;
}

Zyl3DBagRep *ZylVisMapping::PushBag() { return Push(Zyl3DBagRep::CreateRep()); }

Zyl3DBagRep *ZylVisMapping::PushLoDBag() {
    if (!_levelOfDetail) return PushBag();
    return Push(Zyl3DLodRep::CreateRep());
}

void ZylVisMapping::PopBag() {
    if (_contexts.size() > 1) _contexts.pop_back();
}

void ZylVisMapping::AddChildToCurrentBag(ZylRep *rep) {
    if (!rep) return;
    if (_contexts.empty()) {
        rep->Release();
        return;
    }
    // An open bag (the current one or one around it) would become its own
    // descendant; such a tree could never be released.
    if (rep->GetMetaObject()->IsAKindOf(Zyl3DBagRep::MetaObject()))
        for (const BagContext &context : _contexts)
            if (context.bag == rep) {
                rep->Release();
                return;
            }
    AddToCurrentBag(rep);
}

void ZylVisMapping::AddToCurrentBag(ZylRep *rep) {
    // The bag's own containment check walks the child's whole subtree (as a
    // tree: exponential on deeply shared parts) and is not needed here. A
    // rep can contain the current bag only by containing one of the open
    // bags, and the service never adds an open bag anywhere: PushBag adds a
    // new bag, AddChildToCurrentBag refuses open ones.
    Zyl3DBagRep *bag = _contexts.back().bag;
    if (Zyl3DLodRep *lod = AsLod(bag))
        lod->AddLevelUnchecked(rep, _lodSag);
    else
        bag->AddChildUnchecked(rep);
}

std::unique_ptr<ZylFacetList> ZylVisMapping::NewFacetList(int vertexOrder) const {
    const Zyl4x4Matrix placement = _contexts.empty() ? Zyl4x4Matrix() : _contexts.back().matrix;
    auto list = std::make_unique<ZylFacetList>(vertexOrder, _creaseAngle, placement);
    list->SetParallelism(_facetParallelism);
    return list;
}

void ZylVisMapping::StartFacetList(int vertexOrder) {
    _facetList = NewFacetList(vertexOrder);
    _facetListSize = FacetListSize();
}

void ZylVisMapping::SetPointList(int count, const float *xyz, int) {
    if (_facetList) _facetList->SetPointList(count, xyz);
}

void ZylVisMapping::SetNormalList(int count, const float *xyz, int) {
    if (_facetList) _facetList->SetNormalList(count, xyz);
}

int ZylVisMapping::AddPolygon(ZylRGBA colour, int count, const int *coordIndices,
                              const int *normalIndices, int) {
    if (!_facetList) return 0;
    const int made = _facetList->AddPolygon(colour, count, coordIndices, normalIndices);
    _facetListSize.corners += count > 0 ? count : 0;
    ++_facetListSize.polygons;
    _facetListSize.triangles += made < 0 ? -static_cast<long long>(made) : made;
    return made;
}

ZylSurfacicRep *ZylVisMapping::EndFacetList(int objectType) {
    if (!_facetList) return nullptr;
    ZylSurfacicRep *rep = _facetList->End(objectType);
    _facetList.reset();
    _facetListSize = FacetListSize();
    return rep;
}

std::unique_ptr<ZylFacetList> ZylVisMapping::TakeFacetList() {
    _facetListSize = FacetListSize();
    return std::move(_facetList);
}

ZylVisMapping::ChildSlot ZylVisMapping::ReserveChild() {
    ChildSlot slot;
    if (_contexts.empty()) return slot;
    Zyl3DBagRep *bag = _contexts.back().bag;
    slot.bag = bag;
    slot.index = bag->GetChildCount();
    AddToCurrentBag(nullptr);
    return slot;
}

bool ZylVisMapping::CurrentBagIsLoD() const { return AsLod(GetCurrentBag()) != nullptr; }

void ZylVisMapping::DropChild(const ChildSlot &slot) {
    if (slot.bag) slot.bag->RemoveChildAt(slot.index);
}

void ZylVisMapping::FillChild(const ChildSlot &slot, ZylRep *rep) {
    if (!slot.bag) {
        if (rep) rep->Release();
        return;
    }
    slot.bag->SetChildUnchecked(slot.index, rep);
}
