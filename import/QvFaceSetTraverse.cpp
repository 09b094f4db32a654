// Face, line and point sets: the shapes drawn on the current coordinates.
// An IndexedFaceSet becomes one surfacic rep assembled by the facet mapping
// service, an IndexedLineSet one line rep per segment, a PointSet one point
// rep per point; each goes under the service's current bag.
//
// A face or polyline whose closing -1 is missing at the end of its list is
// closed there, as if the -1 followed: writers often leave it out, and
// dropping the indices would silently lose the last face (or the only one).

#include "QvAttributeConversion.h"
#include "QvCoordinate3.h"
#include "QvFaceSetTextureCoordinates.h"
#include "QvIndexedFaceSet.h"
#include "QvIndexedLineSet.h"
#include "QvMaterialBinding.h"
#include "QvMessageCollector.h"
#include "QvMessageSink.h"
#include "QvNormal.h"
#include "QvNormalBinding.h"
#include "QvPointSet.h"
#include "QvShapeHints.h"
#include "QvShapeQueue.h"
#include "QvTexture2.h"
#include "QvTextureCoordinate2.h"
#include "QvTextureMaterial.h"
#include "QvTraversalState.h"
#include "Zyl3DLineRep.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylGraphicMaterial.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexTextureMapping.h"
#include "ZylVisMapping.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The symbol the point reps are drawn with.
const int kPointSymbol = 9;

template <class Node>
Node *TopNode(const QvTraversalState *state, int stack) {
    return state ? dynamic_cast<Node *>(state->getTopNode(stack)) : nullptr;
}

// The current MaterialBinding's value, OVERALL without one.
int MaterialBindingOf(const QvTraversalState *state) {
    const QvMaterialBinding *binding = TopNode<QvMaterialBinding>(state, QvStackMaterialBinding);
    return binding ? binding->value.value : QvMaterialBinding::OVERALL;
}

bool IsOverall(int binding) {
    return binding == QvMaterialBinding::DEFAULT || binding == QvMaterialBinding::OVERALL;
}

// Value `position` of an index list, or `fallback` past its end.
int IndexAt(const QvMFLong &list, long position, int fallback) {
    return position >= 0 && position < list.num ? list.values[position] : fallback;
}

// The floats of a list of triples, null when it is empty.
const float *FirstValue(const QvMFVec3f &list) {
    return list.num > 0 && list.values ? list.values[0] : nullptr;
}

// Point `index` of the list placed by the matrix (when there is one).
ZylMathPointf PlacedPoint(const QvMFVec3f &points, int index, const Zyl4x4Matrix *matrix) {
    const float *p = points.values[index];
    ZylMathPointf point(p[0], p[1], p[2]);
    if (matrix) matrix->multiply(point);
    return point;
}

// Hands a line or point rep, carrying a copy of the set, to the current bag.
void AddColoured(QvTraversalState &state, ZylRep *rep, const ZylGraphicAttributeSet &set) {
    if (!rep) return;
    rep->SetGraphicAttributeSet(set);
    state.budget.AddChild(*state.mapping, rep);
}

// The normal index of one face-set vertex, after the normal binding.
class NormalIndexRule {
public:
    NormalIndexRule(const QvIndexedFaceSet &set, int binding, int normalCount)
        : _set(set), _binding(binding), _normalCount(normalCount) {
        if (_binding == QvNormalBinding::OVERALL) _current = IndexAt(set.normalIndex, 0, -1);
    }

    // Vertex `position` of "coordIndex", the `corner`-th of face `face`.
    int At(long position, int corner, int face) {
        const bool perFace =
            _binding >= QvNormalBinding::PER_PART && _binding <= QvNormalBinding::PER_FACE_INDEXED;
        if (corner == 0 && perFace) {
            if (_binding == QvNormalBinding::PER_PART || _binding == QvNormalBinding::PER_FACE)
                _current = face < _normalCount ? face : -1;
            else
                _current = IndexAt(_set.normalIndex, face, -1);
        } else if (_binding == QvNormalBinding::PER_VERTEX) {
            const int coordinate = _set.coordIndex.values[position];
            _current = coordinate < _normalCount ? coordinate : -1;
        } else if (_binding == QvNormalBinding::DEFAULT ||
                   _binding == QvNormalBinding::PER_VERTEX_INDEXED) {
            _current = IndexAt(_set.normalIndex, position, -1);
        }
        return _current;
    }

private:
    const QvIndexedFaceSet &_set;
    int _binding;
    int _normalCount;
    int _current = -1;
};

void WarnAboutFan(const QvTraversalState &state, int face, int corners) {
    std::string text = "VRML face warning: face " + std::to_string(face) + " (" +
                       std::to_string(corners) +
                       " points) crosses itself too often to be tessellated; drawn as a fan "
                       "of its outline\n";
    if (state.messages) text += "\tIndexedFaceSet in " + state.messages->File() + "\n";
    QvPostMessage(text);
}

// Whether no face of the list (closed by -1, or by its end) has more than
// `most` corners.
bool FacesWithin(const QvMFLong &coordIndex, int most) {
    long corners = 0;
    for (long i = 0; i < coordIndex.num; ++i) {
        if (coordIndex.values[i] == -1)
            corners = 0;
        else if (++corners > most)
            return false;
    }
    return true;
}

// The face set's own texture coordinates, when the import lays textures by
// them and a Texture2 and a TextureCoordinate2 are current; null otherwise.
// Without textureCoordIndex (its default [-1]) the corners take the
// coordinates of their points' indices.
std::unique_ptr<QvFaceSetTextureCoordinates> OwnTextureCoordinates(const QvIndexedFaceSet &set,
                                                                   const QvTraversalState *state,
                                                                   const QvCoordinate3 &points) {
    if (!state->textureCoordinates || !TopNode<QvTexture2>(state, QvStackTexture2)) return nullptr;
    const QvTextureCoordinate2 *coordinates =
        TopNode<QvTextureCoordinate2>(state, QvStackTextureCoordinate2);
    if (!coordinates) return nullptr;
    const QvMFLong &given = set.textureCoordIndex;
    const bool byPoint = given.num == 0 || (given.num == 1 && given.values[0] == -1);
    const QvMFLong &texIndex = byPoint ? set.coordIndex : given;
    return std::make_unique<QvFaceSetTextureCoordinates>(
        FirstValue(points.point), points.point.num, set.coordIndex.values, texIndex.values,
        texIndex.num, set.coordIndex.num,
        coordinates->point.num > 0 && coordinates->point.values ? coordinates->point.values[0]
                                                                : nullptr,
        coordinates->point.num);
}

}  // namespace

void QvIndexedFaceSet::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping) return;

    float crease = 0.5f;
    currentVertexOrder = 1;
    currentObjectType = 2;
    if (const QvShapeHints *hints = TopNode<QvShapeHints>(state, QvStackShapeHints)) {
        currentObjectType = hints->shapeType.value != QvShapeHints::UNKNOWN_SHAPE_TYPE ? 3 : 2;
        switch (hints->vertexOrdering.value) {
        case QvShapeHints::CLOCKWISE:
            currentVertexOrder = 2;
            break;
        case QvShapeHints::COUNTERCLOCKWISE:
            currentVertexOrder = 1;
            break;
        default:
            currentVertexOrder = 0;
            break;
        }
        crease = hints->creaseAngle.value;
    }
    mapping->SetCreaseAngle(crease);
    const Zyl4x4Matrix *current = mapping->GetCurrentMatrix();
    const Zyl4x4Matrix placement = current ? *current : Zyl4x4Matrix();
    const QvCoordinate3 *coordinates = TopNode<QvCoordinate3>(state, QvStackCoordinate3);
    // Without a texture the rep needs nothing more of the traversal: a face
    // set of small faces is recorded and made beside it.
    const bool textured = TopNode<QvTexture2>(state, QvStackTexture2) != nullptr;
    std::unique_ptr<QvRecordedFacets> recorded;
    if (coordinates && !textured && state->shapes &&
        state->shapes->Accepts(*mapping, coordIndex.num) &&
        FacesWithin(coordIndex, QvRecordedFacets::kMostCorners)) {
        recorded = std::make_unique<QvRecordedFacets>();
        recorded->Reserve(coordIndex.num);
    } else {
        mapping->StartFacetList(currentVertexOrder);
    }

    // Without coordinates the list stays open; the next start discards it.
    if (!coordinates) return;
    const std::unique_ptr<QvFaceSetTextureCoordinates> own =
        OwnTextureCoordinates(*this, state, *coordinates);
    if (own)
        mapping->SetPointList(own->PointCount(), own->Points(), 1);
    else if (recorded)
        recorded->SetPoints(coordinates->point.num, FirstValue(coordinates->point));
    else
        mapping->SetPointList(coordinates->point.num, FirstValue(coordinates->point), 1);
    int normalCount = 0;
    if (const QvNormal *normals = TopNode<QvNormal>(state, QvStackNormal)) {
        if (recorded)
            recorded->SetNormals(normals->vector.num, FirstValue(normals->vector));
        else
            mapping->SetNormalList(normals->vector.num, FirstValue(normals->vector), 1);
        normalCount = normals->vector.num;
    }

    const QvNormalBinding *normalBinding = TopNode<QvNormalBinding>(state, QvStackNormalBinding);
    NormalIndexRule normalRule(*this,
                               normalBinding
                                   ? normalBinding->value.value
                                   : static_cast<int>(QvNormalBinding::PER_VERTEX_INDEXED),
                               normalCount);
    const int materialBinding = MaterialBindingOf(state);
    const bool oneColour = IsOverall(materialBinding) ||
                           materialBinding == QvMaterialBinding::PER_VERTEX ||
                           materialBinding == QvMaterialBinding::PER_VERTEX_INDEXED;
    if (oneColour) SetCurrentColor(state, 0, 0);

    // Without a normal list every corner takes a computed normal, which is
    // what a null list of normal indices says: none are worked out.
    const bool withNormals = normalCount > 0;
    std::vector<int> normalIndices;
    normalIndices.reserve(10);
    int face = 0;
    int corners = 0;  // of the face being read
    long faceStart = 0;
    const int *indices = own ? own->CoordIndex() : coordIndex.values;
    auto closeFace = [&](long end) {
        if (materialBinding == QvMaterialBinding::PER_PART_INDEXED ||
            materialBinding == QvMaterialBinding::PER_FACE_INDEXED)
            SetCurrentColor(state, IndexAt(materialIndex, face, 0), 0);
        else if (materialBinding == QvMaterialBinding::PER_PART ||
                 materialBinding == QvMaterialBinding::PER_FACE)
            SetCurrentColor(state, face, 0);
        const ZylRGBA colour{currentColor[0], currentColor[1], currentColor[2], currentColor[3]};
        // The service makes a fan of an outline that crosses itself too
        // often to be tessellated in bounded time, and says so.
        const int *faceNormals = withNormals ? normalIndices.data() : nullptr;
        if (recorded)
            recorded->AddPolygon(colour, corners, indices + faceStart, faceNormals);
        else if (mapping->AddPolygon(colour, corners, indices + faceStart, faceNormals, 1) < 0)
            WarnAboutFan(*state, face, corners);
        ++face;
        faceStart = end + 1;
        corners = 0;
        normalIndices.clear();
    };
    for (long i = 0; i < coordIndex.num; ++i) {
        if (indices[i] == -1) {
            closeFace(i);
            continue;
        }
        if (withNormals) normalIndices.push_back(normalRule.At(i, corners, face));
        ++corners;
    }
    if (corners > 0) closeFace(coordIndex.num);
    // The polygons hold their corners now: the parsed list of a face set that
    // no other place converts goes before the rep is made, the import's
    // largest need of memory.
    if (state->soleOwner) coordIndex.resizeValues(0);

    if (recorded) {
        state->shapes->Post(*mapping, std::move(recorded), currentVertexOrder, currentObjectType);
        return;
    }
    if (!textured && state->shapes && state->shapes->Take(*mapping, currentObjectType)) return;
    ZylSurfacicRep *rep = mapping->EndFacetList(currentObjectType);
    if (!rep) return;
    if (own) {
        if (ZylGraphicMaterial *material =
                CreateTextureMaterial(state, own->MappingFor(*rep, placement)))
            rep->SetGraphicMaterial(material);
    } else {
        ApplyTextureMaterial(*rep, state);
    }
    rep->SetEditMode(0);
    state->budget.AddChild(*mapping, rep);
}

// Colours of the line set by binding, kept apart as in the face set:
// OVERALL one colour; PER_PART material k of segment k (over the whole set);
// PER_PART_INDEXED "materialIndex" value k; PER_FACE material p of polyline
// p; PER_FACE_INDEXED "materialIndex" value p; PER_VERTEX the material of the
// segment's end point (its coordinate index); PER_VERTEX_INDEXED
// "materialIndex" at the end point's position in "coordIndex". An index past
// "materialIndex" takes material 0.
void QvIndexedLineSet::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping) return;
    const QvCoordinate3 *coordinates = TopNode<QvCoordinate3>(state, QvStackCoordinate3);
    if (!coordinates) return;
    const QvMFVec3f &points = coordinates->point;
    const Zyl4x4Matrix *matrix = mapping->GetCurrentMatrix();

    ZylGraphicAttributeSet set;
    set.SetDefault();
    const int binding = MaterialBindingOf(state);
    if (IsOverall(binding)) SetCurrentColor(state, 0, 1);

    auto valid = [&](int index) { return index >= 0 && index < points.num; };
    // The material of segment `segment` of polyline `polyline`, which ends at
    // position `end` of "coordIndex", on point `point`.
    auto materialOf = [&](long segment, int polyline, long end, int point) {
        switch (binding) {
        case QvMaterialBinding::PER_PART:
            return static_cast<int>(std::min<long>(segment, 0x7fffffff));
        case QvMaterialBinding::PER_PART_INDEXED:
            return IndexAt(materialIndex, segment, 0);
        case QvMaterialBinding::PER_FACE:
            return polyline;
        case QvMaterialBinding::PER_FACE_INDEXED:
            return IndexAt(materialIndex, polyline, 0);
        case QvMaterialBinding::PER_VERTEX:
            return point;
        case QvMaterialBinding::PER_VERTEX_INDEXED:
            return IndexAt(materialIndex, end, 0);
        default:
            return 0;
        }
    };
    long segment = 0;
    int polyline = 0;
    // The polyline of positions start..end-1 of "coordIndex".
    auto drawPolyline = [&](long start, long end) {
        for (long j = start + 1; j < end; ++j, ++segment) {
            const int a = coordIndex.values[j - 1], b = coordIndex.values[j];
            if (!valid(a) || !valid(b)) continue;
            if (!IsOverall(binding)) SetCurrentColor(state, materialOf(segment, polyline, j, b), 1);
            ApplyCurrentColor(set, currentObjectType);
            AddColoured(*state,
                        Zyl3DLineRep::CreateRep(PlacedPoint(points, a, matrix),
                                                PlacedPoint(points, b, matrix)),
                        set);
            if (state->budget.Exceeded()) return false;
        }
        ++polyline;
        return true;
    };
    long start = 0;
    for (long i = 0; i < coordIndex.num; ++i) {
        if (coordIndex.values[i] != -1) continue;
        if (!drawPolyline(start, i)) return;
        start = i + 1;
    }
    if (start < coordIndex.num) drawPolyline(start, coordIndex.num);
}

void QvPointSet::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping) return;
    const QvCoordinate3 *coordinates = TopNode<QvCoordinate3>(state, QvStackCoordinate3);
    if (!coordinates) return;
    const QvMFVec3f &points = coordinates->point;
    const long count = points.num;
    const Zyl4x4Matrix *matrix = mapping->GetCurrentMatrix();

    ZylGraphicAttributeSet set;
    set.SetDefault();
    const int binding = MaterialBindingOf(state);
    if (IsOverall(binding)) {
        SetCurrentColor(state, 0, 1);
        ApplyCurrentColor(set, currentObjectType);
    }
    const long first = std::clamp<long>(startIndex.value, 0, count);
    const long end = numPoints.value == -1 ? count : std::min<long>(first + numPoints.value, count);
    for (long q = first; q < end; ++q) {
        if (!IsOverall(binding)) {
            SetCurrentColor(state, static_cast<int>(q), 1);
            ApplyCurrentColor(set, currentObjectType);
        }
        AddColoured(*state,
                    Zyl3DPointRep::CreateRep(PlacedPoint(points, static_cast<int>(q), matrix),
                                             kPointSymbol),
                    set);
        if (state->budget.Exceeded()) return;
    }
}
