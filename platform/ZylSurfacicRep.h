// Stand-in for the host platform's surfacic rep: a surface made of faces,
// each with its own attribute set, plus its sharp edges and further elements
// by kind (see ZylRepElements). Its faces carry their own vertices, or all
// index one shared vertex buffer that the rep holds.
//
// Every Add and Set of an object takes over the caller's reference. A null
// face is kept as a missing face (with its attribute set).
#ifndef ZYL_SURFACIC_REP_H
#define ZYL_SURFACIC_REP_H

#include "Zyl3DEdgeGP.h"
#include "Zyl3DFaceGP.h"
#include "ZylObjectList.h"
#include "ZylRep.h"
#include "ZylRepElements.h"
#include "ZylVertexBuffer.h"

#include <vector>

class ZylSurfacicRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(ZylSurfacicRep)
public:
    ZylSurfacicRep() = default;
    static ZylSurfacicRep *CreateRep() { return new ZylSurfacicRep(); }

    void AddFace(Zyl3DFaceGP *face, const ZylGraphicAttributeSet &attributes);
    int GetFaceCount() const { return _faces.Count(); }
    Zyl3DFaceGP *GetFace(int index) const { return _faces.Get(index); }
    // The face's attribute set; the default set for an index outside the list.
    const ZylGraphicAttributeSet &GetFaceAttributeSet(int index) const;
    // Replaces a face's attribute set; 0 for an index outside the list.
    int SetFaceAttributeSet(int index, const ZylGraphicAttributeSet &attributes);

    void AddEdge(Zyl3DEdgeGP *edge) { _edges.Add(edge); }
    int GetEdgeCount() const { return _edges.Count(); }
    Zyl3DEdgeGP *GetEdge(int index) const { return _edges.Get(index); }

    int AddElement(int kind, ZylGraphicPrimitive *element) { return _elements.Add(kind, element); }
    int GetElementCount(int kind) const { return _elements.Count(kind); }
    ZylGraphicPrimitive *GetElement(int kind, int index) const {
        return _elements.Get(kind, index);
    }

    // Null when the faces carry their own vertices.
    void SetVertexBuffer(ZylVertexBuffer *buffer);
    ZylVertexBuffer *GetVertexBuffer() const { return _buffer; }

    // How the rep's faces were edited: 0 faces on the shared buffer, 1 faces
    // with their own vertices. Kept for the reader.
    void SetEditMode(int mode) { _editMode = mode; }
    int GetEditMode() const { return _editMode; }

protected:
    ~ZylSurfacicRep() override;

private:
    ZylObjectList<Zyl3DFaceGP> _faces;
    std::vector<ZylGraphicAttributeSet> _faceAttributes;
    ZylObjectList<Zyl3DEdgeGP> _edges;
    ZylRepElements _elements;
    ZylVertexBuffer *_buffer = nullptr;
    int _editMode = 0;
};

#endif
