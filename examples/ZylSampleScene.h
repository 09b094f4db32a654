#ifndef ZYL_SAMPLE_SCENE_H
#define ZYL_SAMPLE_SCENE_H

// A small scene of the platform stand-in that uses every rep and primitive
// the export writes: nested bags (one with a mirroring matrix), a surfacic rep
// shared by several bags (written once, then referred to), planar and curved
// faces with their own colours and a hidden face, a face with one normal for
// the whole face, colour inheritance, a custom
// rep with markers, lines, a face and texts, a wire rep, cylinders, a curve, a
// pipe, a level-of-detail rep, a rep loaded on demand and a camera.
//
// Header only, so that the example host program and the tests build the same
// scene. Units are millimetres.

#include <cmath>
#include <vector>

#include "Zyl2DGeometricTextGP.h"
#include "Zyl2DLineGP.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DCurveRep.h"
#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DCustomRep.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DEdgeGP.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineRep.h"
#include "ZylFont.h"
#include "ZylMonoWireRep.h"
#include "ZylSurfacicRep.h"
#include "ZylViewer.h"

namespace zyl_sample {

inline ZylGraphicAttributeSet Colour(unsigned int index) {
    ZylGraphicAttributeSet set;
    set.SetColorIndex(index);
    return set;
}

inline ZylGraphicAttributeSet Rgb(unsigned int r, unsigned int g, unsigned int b,
                                  bool transparent = false) {
    ZylGraphicAttributeSet set;
    set.SetColorIndex(ZylGraphicAttributeSet::ExplicitColorIndex);
    set.SetRGBA(r, g, b, 255);
    set.SetTransparent(transparent);
    return set;
}

inline Zyl4x4Matrix Translation(float x, float y, float z) {
    return Zyl4x4Matrix(ZylMathVectorf(x, y, z));
}

// A closed box of 20 x 20 x 20 mm on one shared vertex buffer: the bottom and
// top are planar fans, the four sides one curved strip (per-vertex normals),
// plus a hidden planar face. Its sharp top edges, a smooth edge, a marker and
// a construction line are written under the edge flag.
inline ZylSurfacicRep *MakeBox() {
    const float s = 10.0f;
    const float vertices[] = {-s, -s, -s, s, -s, -s, s, s, -s, -s, s, -s,
                              -s, -s, s,  s, -s, s,  s, s, s,  -s, s, s};
    float normals[24];
    for (int i = 0; i < 24; ++i) normals[i] = vertices[i] / (s * std::sqrt(3.0f));
    ZylVertexBuffer *buffer = new ZylVertexBuffer(vertices, 8, normals, 8);

    ZylSurfacicRep *box = ZylSurfacicRep::CreateRep();
    const float down[] = {0, 0, -1}, up[] = {0, 0, 1};
    const int bottom[] = {0, 9, 6, 3}, top[] = {12, 15, 18, 21}, fanOfFour[] = {4};
    const int band[] = {0, 12, 3, 15, 6, 18, 9, 21, 0, 12}, bandLength[] = {10};
    const int hiddenTriangle[] = {0, 3, 6};

    ZylGraphicAttributeSet solid = Colour(2);  // red, and both shape bits: a closed solid
    solid.SetShapeType(3);
    box->AddFace(
        new Zyl3DPlanarFaceGP(buffer, down, nullptr, 0, nullptr, 0, nullptr, bottom, 1, fanOfFour),
        solid);
    box->AddFace(new Zyl3DFaceGP(buffer, nullptr, 0, band, 1, bandLength, nullptr, 0, nullptr),
                 Rgb(255, 128, 0));
    box->AddFace(
        new Zyl3DPlanarFaceGP(buffer, up, nullptr, 0, nullptr, 0, nullptr, top, 1, fanOfFour),
        Rgb(0, 128, 255, true));
    ZylGraphicAttributeSet hidden = Colour(5);
    hidden.SetNoShow(1);
    box->AddFace(new Zyl3DPlanarFaceGP(buffer, down, hiddenTriangle, 1, nullptr, 0, nullptr,
                                       nullptr, 0, nullptr),
                 hidden);
    box->SetVertexBuffer(buffer);

    const int topLoop[] = {12, 15, 18, 21, 12};
    box->AddEdge(new Zyl3DEdgeGP(nullptr, nullptr, vertices, 24, topLoop, 5));
    const int seam[] = {0, 12};
    box->AddEdge(new Zyl3DInternalSmoothEdgeGP(nullptr, nullptr, vertices, 24, seam, 2));
    box->AddElement(ZylElementPoint, new Zyl3DMarkerGP(ZylMathPointf(0, 0, 0), 1));
    const float diagonal[] = {-s, -s, -s, s, s, s};
    box->AddElement(ZylElementLine, new Zyl3DPolylineGP(diagonal, 2));
    return box;
}

// A curved quad with its own vertices (separate faces), and beside it a flat
// quad whose one normal serves the whole face (written with a NormalBinding),
// coloured as a whole by their rep: the faces' own colours give way to the rep's.
inline ZylSurfacicRep *MakeInheritingSheet() {
    const float vertices[] = {0, 0, 0, 10, 0, 2, 0, 10, 2, 10, 10, 0};
    const float normals[] = {0, 0, 1, 0.2f, 0, 1, 0, 0.2f, 1, 0, 0, 1};
    const int strip[] = {0, 3, 6, 9}, four[] = {4};
    ZylSurfacicRep *sheet = ZylSurfacicRep::CreateRep();
    sheet->AddFace(
        new Zyl3DFaceGP(vertices, 12, normals, 12, nullptr, 0, strip, 1, four, nullptr, 0, nullptr),
        Colour(3));
    const float flat[] = {10, 0, 0, 20, 0, 0, 20, 10, 0, 10, 10, 0};
    const float up[] = {0, 0, 1};  // a normal count of 0: one normal for the whole face
    const int fan[] = {0, 3, 6, 9};
    sheet->AddFace(new Zyl3DFaceGP(flat, 12, up, 0, nullptr, 0, nullptr, 0, nullptr, fan, 1, four),
                   Colour(4));
    sheet->SetRepFlags(ZylRep::InheritColorFlag);
    sheet->SetGraphicAttributeSet(Colour(6));
    return sheet;
}

// Markers, lines, a planar face, a flat line and a text, each with its own colour.
inline Zyl3DCustomRep *MakeAnnotations() {
    Zyl3DCustomRep *custom = Zyl3DCustomRep::CreateRep();
    const float markers[] = {0, 0, 0, 5, 0, 0, 10, 0, 0};
    custom->AddGP(new Zyl3DMarkerGP(markers, 3, 2), Colour(4));
    const float zigzag[] = {0, 0, 0, 5, 5, 0, 10, 0, 0, 15, 5, 0};
    custom->AddGP(new Zyl3DLineGP(zigzag, 4, Zyl3DLineGP::Segments), Colour(2));
    custom->AddGP(new Zyl3DLineGP(zigzag, 4, Zyl3DLineGP::ClosedLoop), Colour(3));
    custom->AddGP(new Zyl3DPolylineGP(zigzag, 4), Colour(7));
    const float triangle[] = {0, 0, 0, 10, 0, 0, 0, 10, 0};
    const int corners[] = {0, 3, 6};
    custom->AddGP(new Zyl3DPlanarFaceGP(triangle, 9, nullptr, corners, 1, nullptr, 0, nullptr,
                                        nullptr, 0, nullptr, nullptr, 0, 0, nullptr, nullptr),
                  Rgb(40, 200, 40));
    const float flat[] = {0, -5, 20, -5, 20, -10};
    custom->AddGP(new Zyl2DLineGP(flat, 3), Colour(1));
    ZylTextAttributes text;
    text.height = 5;
    custom->AddGP(new Zyl2DGeometricTextGP(ZylUnicodeString("VRML 1.0"), 0, 15, text, new ZylFont),
                  Colour(0));
    return custom;
}

// A wire rep of free edges and a construction polyline, coloured by its rep.
inline ZylMonoWireRep *MakeWireFrame() {
    ZylMonoWireRep *wire = ZylMonoWireRep::CreateRep();
    const float square[] = {0, 0, 0, 20, 0, 0, 20, 20, 0, 0, 20, 0};
    const int loop[] = {0, 3, 6, 9, 0};
    wire->AddElement(ZylElementFreeEdge, new Zyl3DEdgeGP(nullptr, nullptr, square, 12, loop, 5));
    wire->AddElement(ZylElementLine, new Zyl3DPolylineGP(square, 3));
    wire->SetRepFlags(ZylRep::InheritColorFlag);
    wire->SetGraphicAttributeSet(Colour(5));
    return wire;
}

struct SampleScene {
    std::vector<ZylRep *> reps;  // one reference each
    ZylViewer *viewer = nullptr;

    SampleScene() = default;
    SampleScene(const SampleScene &) = delete;
    SampleScene &operator=(const SampleScene &) = delete;
    ~SampleScene() {
        for (ZylRep *rep : reps)
            if (rep) rep->Release();
        delete viewer;
    }
};

inline void MakeSampleScene(SampleScene &scene) {
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    root->SetMatrix(Translation(0, 0, -50));

    // The box, placed three times: plainly, again (a USE), and mirrored.
    ZylSurfacicRep *box = MakeBox();
    Zyl3DBagRep *left = Zyl3DBagRep::CreateRep();
    left->SetMatrix(Translation(-40, 0, 0));
    box->AddRef();
    left->AddChild(box);
    Zyl3DBagRep *right = Zyl3DBagRep::CreateRep();
    right->SetMatrix(Translation(40, 0, 0));
    box->AddRef();
    right->AddChild(box);
    Zyl3DBagRep *mirrored = Zyl3DBagRep::CreateRep();
    mirrored->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0),
                                     ZylMathVectorf(0, 0, 1), ZylMathVectorf(0, 40, 0)));
    mirrored->AddChild(box);
    // A cylinder inside the mirrored bag, and one outside it.
    mirrored->AddChild(
        Zyl3DCylinderRep::CreateRep(ZylMathPointf(10, 0, 0), ZylMathPointf(30, 10, 0), 3, nullptr));
    root->AddChild(left);
    root->AddChild(right);
    root->AddChild(mirrored);

    // A bag that imposes its colour on a line and a point.
    Zyl3DBagRep *tinted = Zyl3DBagRep::CreateRep();
    tinted->SetRepFlags(ZylRep::InheritColorFlag);
    tinted->SetGraphicAttributeSet(Colour(7));
    tinted->SetMatrix(Translation(0, -40, 0));
    tinted->AddChild(Zyl3DLineRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(20, 0, 0)));
    tinted->AddChild(Zyl3DPointRep::CreateRep(ZylMathPointf(0, 5, 0), 1));
    tinted->AddChild(MakeInheritingSheet());
    root->AddChild(tinted);

    root->AddChild(MakeAnnotations());
    root->AddChild(MakeWireFrame());

    Zyl3DCylinderRep *post = Zyl3DCylinderRep::CreateRep(ZylMathPointf(60, -40, 0),
                                                         ZylMathPointf(60, -40, 30), 4, nullptr);
    root->AddChild(post);

    const float path[] = {-60, -40, 0, -50, -30, 5, -40, -40, 10};
    Zyl3DCurveRep *curve = Zyl3DCurveRep::CreateRep();
    curve->AddGP(new Zyl3DPolylineGP(path, 3));
    curve->SetGraphicAttributeSet(Colour(6));
    root->AddChild(curve);
    Zyl3DCurvedPipeRep *pipe = Zyl3DCurvedPipeRep::CreateRep();
    pipe->AddGP(Zyl3DCurvedPipeGP::CreateAlong(path, 3, 2, 8));
    pipe->SetGraphicAttributeSet(Colour(3));
    root->AddChild(pipe);

    // Only the finest level of detail is written.
    Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
    Zyl3DBagRep *fine = Zyl3DBagRep::CreateRep();
    fine->SetMatrix(Translation(0, 60, 0));
    fine->AddChild(
        Zyl3DCylinderRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(0, 0, 20), 5, nullptr));
    lod->AddLevel(fine, 0.1f);
    lod->AddLevel(Zyl3DLineRep::CreateRep(ZylMathPointf(0, 60, 0), ZylMathPointf(0, 60, 20)), 1.0f);
    root->AddChild(lod);

    // A part loaded on demand: its children appear when the export walks it.
    ZylLumRep *part = ZylLumRep::CreateRep();
    part->SetMatrix(Translation(-60, 60, 0));
    box->AddRef();
    part->AddPendingChild(box);

    scene.reps = {root, part};
    scene.viewer = new ZylViewer;
    Zyl3DViewpoint *camera = scene.viewer->GetMain3DViewpoint();
    camera->SetOrigin(ZylMathPointf(0, 0, 300));
    camera->SetFocusDistance(300);
    camera->SetAngle(30);
}

}  // namespace zyl_sample

#endif
