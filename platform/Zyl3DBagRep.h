// Stand-in for the host platform's grouping reps.
//
// Zyl3DBagRep: an ordered list of child reps with an optional matrix that
//   places them. AddChild takes over the caller's reference; null entries are
//   kept in the list (a walk stops at them). A rep that would make the bag its
//   own descendant is refused (and the handed-over reference released).
// ZylLumRep: a bag whose children are loaded on demand: children added with
//   AddPendingChild are invisible until PrepareForWalk moves them into the
//   child list, as a walk must do first.
// Zyl3DLodRep: a level-of-detail bag; its children are the levels, finest
//   first, each with the sag (tolerance) it was made for.
#ifndef ZYL_3D_BAG_REP_H
#define ZYL_3D_BAG_REP_H

#include "Zyl4x4Matrix.h"
#include "ZylObjectList.h"
#include "ZylRep.h"

#include <memory>
#include <vector>

class Zyl3DBagRep : public ZylRep {
    ZYL_DECLARE_CLASS(Zyl3DBagRep)
public:
    Zyl3DBagRep() = default;
    static Zyl3DBagRep *CreateRep() { return new Zyl3DBagRep(); }

    // Null when the bag has no matrix.
    const Zyl4x4Matrix *GetMatrix() const { return _matrix.get(); }
    Zyl4x4Matrix *GetMatrix() { return _matrix.get(); }
    void SetMatrix(const Zyl4x4Matrix &matrix);
    void RemoveMatrix() { _matrix.reset(); }

    // 1 when added, 0 when refused (the child contains this bag).
    int AddChild(ZylRep *child);
    // Adds without the containment check, which walks the child's whole
    // subtree: for a builder that knows the child cannot contain this bag
    // (its subtree was complete before this bag existed). Takes over the
    // reference.
    void AddChildUnchecked(ZylRep *child) { _children.Add(child); }
    // Puts the child at `index` (one added earlier, possibly as a null entry
    // holding its place), without the containment check; 0 for an index
    // outside the list. Takes over the reference.
    int SetChildUnchecked(int index, ZylRep *child) { return _children.Set(index, child); }
    // Removes and releases the child at `index`; 0 for an index outside the
    // list.
    int RemoveChildAt(int index) { return _children.RemoveAt(index); }
    // Removes and releases the first occurrence; 1 when found.
    int RemoveChild(ZylRep *child) { return _children.Remove(child); }
    int GetChildCount() const { return _children.Count(); }
    // Null for an index outside the list (or a null entry).
    ZylRep *GetChild(int index) const { return _children.Get(index); }

    // 1 when `rep` is this bag or lies in its subtree (pending Lum children included).
    int Contains(const ZylRep *rep) const;

protected:
    ~Zyl3DBagRep() override = default;
    virtual int ContainsPending(const ZylRep *rep) const;

private:
    std::unique_ptr<Zyl4x4Matrix> _matrix;
    ZylObjectList<ZylRep> _children;
};

class ZylLumRep : public Zyl3DBagRep {
    ZYL_DECLARE_CLASS(ZylLumRep)
public:
    ZylLumRep() = default;
    static ZylLumRep *CreateRep() { return new ZylLumRep(); }

    // Takes over the reference; the child becomes visible with PrepareForWalk.
    int AddPendingChild(ZylRep *child);
    int GetPendingChildCount() const { return static_cast<int>(_pending.size()); }
    // Moves every pending child into the child list, in order; returns how many moved.
    int PrepareForWalk();

protected:
    ~ZylLumRep() override;
    int ContainsPending(const ZylRep *rep) const override;

private:
    std::vector<ZylRep *> _pending;
};

class Zyl3DLodRep : public Zyl3DBagRep {
    ZYL_DECLARE_CLASS(Zyl3DLodRep)
public:
    Zyl3DLodRep() = default;
    static Zyl3DLodRep *CreateRep() { return new Zyl3DLodRep(); }

    // Adds a level (taking over the reference) made for the given sag; 1 when added.
    int AddLevel(ZylRep *level, float sag);
    // The same without the containment check (see AddChildUnchecked).
    void AddLevelUnchecked(ZylRep *level, float sag);
    int GetLevelCount() const { return GetChildCount(); }
    ZylRep *GetLevel(int index) const { return GetChild(index); }
    // The sag of a level (0 for a child added with AddChild or an index outside the list).
    float GetLevelSag(int index) const;

protected:
    ~Zyl3DLodRep() override = default;

private:
    std::vector<float> _sags;
};

#endif
