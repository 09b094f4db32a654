#ifndef ZYL_VRML_OPTIONS_H
#define ZYL_VRML_OPTIONS_H

#include <cstdio>

#include "ZylDitoTable.h"
#include "ZylFloatList.h"
#include "ZylVrmlExport.h"

class ZylColorMap;
class ZylGraphicAttributeSet;
class ZylRep;
class Zyl3DViewpoint;
class Zyl4x4Matrix;
class ZylUnicodeString;
class ZylReplacingFile;
class ZylVrmlSharedBags;
class ZylVrmlInstanceNames;
class ZylVrmlPieceWriter;
class ZylVrmlFaceTriangles;

// The state of one VRML 1.0 export: the output file, the transform stack, the
// bookkeeping for instancing, colour inheritance, face attributes and triangle
// assembly, and every operation that writes VRML text. ZylSaveVrml creates one
// on the heap per export; the makers drive it.
//
// Typical use by a face maker:
//   InitGL(...); Strip(...)... Reset(); Fan(...)... Reset();
//   Triangle(...)... Reset(); Free();
//
// Every block of text goes to the file with one stdio call (large blocks in
// chunks of a few hundred kilobytes); numbers are written exactly as the printf
// conversions "%g", "%f" and "%d" would write them in the "C" locale. The
// long lists of a large face set (points, normals, index triples) are
// formatted on several threads (SetThreads), with the same text for every
// count.
class ZYL_VRML_API ZylVrmlOptions {
public:
    // Opens the output for `fileName` and writes the file header. The text
    // goes to a new file beside the target, which replaces the target only
    // once it is complete (see Close), so that a failed export leaves no
    // partial file and an existing target as it was. When the output cannot
    // be opened, `file` stays null and IsFileNameCorrect returns 1.
    ZylVrmlOptions(ZylColorMap *colorMap, const ZylUnicodeString &fileName, int saveEdges);
    // Writes the trailer and closes the file when Close has not done so.
    virtual ~ZylVrmlOptions();

    ZylVrmlOptions(const ZylVrmlOptions &) = delete;
    ZylVrmlOptions &operator=(const ZylVrmlOptions &) = delete;

    // --- lifecycle and structure -------------------------------------------
    // The deepest nesting of nodes that the module's reader takes: a file
    // nesting deeper would be refused, so the writer never writes one (see
    // Close).
    static constexpr int maxNestingDepth = 1000;

    // 1 when the file could not be opened, 0 when it is open.
    int IsFileNameCorrect();
    // Writes the trailer, flushes and closes the file and puts it in place of
    // the target. Returns 0 when every write, the flush, the close and the
    // rename succeeded; 1 otherwise (also when the file was never opened),
    // and then the new text is removed and the target left as it was; 2,
    // the same way, when the scene nests its separators deeper than
    // maxNestingDepth allows (writing stopped there). A second call returns
    // 1 and does nothing.
    int Close();
    void OpenSeparator();
    void CloseLevel();
    // Writes `matrix` as a MatrixTransform (nothing for null) and keeps its
    // determinant for the orientation.
    void PushMatrix(const Zyl4x4Matrix *matrix);
    void PopMatrix();
    // The threads that format the long lists, the caller's included: 0 (the
    // default), one per hardware thread; 1, the caller's alone. Short lists
    // never start a thread. Takes effect for the lists written after it.
    void SetThreads(unsigned threads);

    // --- surface output -----------------------------------------------------
    void InitGLForRep(const float *vertices, int vertexCount, const float *normals,
                      int normalCount);
    // Counts are float counts (3 per vertex). Returns 1 when ready for the
    // face's triangles, 0 when the index arrays could not be allocated.
    int InitGL(const float *vertices, int vertexCount, const float *normals, int normalCount,
               int capacity);
    // The assembly's triangles go to the index arrays. Throws std::bad_alloc
    // when the face's normal indices, which take no array while they are its
    // coordinate indices or all zero, stop being so and their array cannot be
    // had.
    void Strip(int coordIndex, int normalIndex);
    void Fan(int coordIndex, int normalIndex);
    void Triangle(int coordIndex, int normalIndex);
    void Reset();
    // Writes the face set of the collected triangles and frees the index arrays.
    void Free();
    // The face makers' way for a face whose triangles are known in advance:
    // after InitGL with a capacity of 0, writes the face set that feeding
    // them to the assembly and Free would write, with the face's normal
    // indices its vertices' or (singleNormal) all 0, without collecting the
    // indices; a large face's lists are formatted on several threads.
    void WriteFaceSet(const ZylVrmlFaceTriangles &triangles, bool singleNormal);
    void SetShapeType(const ZylUnicodeString &shapeType);

    // --- colours and materials ---------------------------------------------
    void SetColor(unsigned int colorIndex, int transparent, ZylGraphicAttributeSet *attributes,
                  int emissive);
    void SetInheritanceMode(int mode);
    int GetInheritanceMode() const;
    void SetSurfacicRepAttrinbute(ZylGraphicAttributeSet *attributes, int count);
    void UnSetSurfacicRepAttrinbute();
    // 0: the face's colour was handled, 1: the face is marked not to be shown,
    // 2: the bound array is exhausted and has been unbound.
    int WriteFaceGpAttribute();
    void SetEditMode(int mode);

    // --- instancing -----------------------------------------------------------
    // 1 when a "DEF" line was written (the caller writes the body next), 0 when
    // a "USE" line was written.
    int IsDitoDefined(ZylRep *rep);
    // Finds the bags that writing `reps` meets more than once; call before
    // writing them. Throws std::bad_alloc when memory runs out.
    void FindSharedBags(ZylRep *const *reps, int count);
    // For a bag about to be written: 1 when its body is to be written next
    // (a bag met once, or the first sighting of a shared one in this
    // orientation and colour inheritance, after its "DEF" line), 0 when a
    // "USE" line was written in its place.
    int IsBagDefined(ZylRep *bag);
    // Gives the export up: the new text is removed, the target left as it
    // was, and nothing more is written.
    void Abandon();

    // --- wire, point, cylinder and viewpoint output ----------------------------
    void Make3DEdgeGP(const float *vertices, const int *offsets, int count);
    void Make3DLineGP(const float *points, int pointCount, int lineType);
    void Make3DPolyLineGP(const float *points, int pointCount);
    void Make3DMarkerGP(const float *points, int pointCount);
    void Make3DCylinderGP(const float *axis, const float *secondDirection,
                          const float *thirdDirection, float height, float radius,
                          const float *centre);
    void SaveCylinderRay(float radius);
    // A Cone between its base centre and apex (a MatrixTransform, then the
    // Cone), and a Sphere (a Translation, then the Sphere). Nothing is
    // written for a value that is not finite.
    void Make3DConeRep(const float *bottom, const float *top, float radius);
    void Make3DSphereRep(const float *centre, float radius);
    float GetCylinderRay() const;
    int EdgeToSave() const;
    void InsertViewpoint(Zyl3DViewpoint *viewpoint);

    // --- state, in this order ------------------------------------------------
    FILE *file;                              // the output, null when it could not be opened
    ZylUnicodeString *fileName;              // the resolved target path (owned)
    ZylColorMap *colorMap;                   // turns colour indices into RGB (not owned)
    int saveEdges;                           // the export's edge flag
    int orientation;                         // +1, or -1 under an odd number of mirrors
    ZylFloatList determinants;               // one per PushMatrix (1.0 for a null matrix)
    int inheritanceMode;                     // non-zero: SetColor writes nothing
    ZylGraphicAttributeSet *faceAttributes;  // per-face sets (not owned), or null
    int faceAttributeIndex;                  // next entry of faceAttributes
    int faceAttributeCount;                  // entries in faceAttributes
    int *normalIndices;  // 3 per collected triangle (owned), or null (also while they follow
                         // a rule: see normalRule)
    int normalIndexCount;
    int lastNormal;  // triangle assembly state; -1 = none
    int previousNormal;
    int centreNormal;
    int lastVertex;
    int previousVertex;
    int centreVertex;
    int stripParity;    // 0 or 1: winding alternation in a strip
    int *coordIndices;  // 3 per collected triangle (owned), or null
    int coordIndexCount;
    int vertexFloatCount;              // floats of the current face's vertex array
    int normalFloatCount;              // floats of the current face's normal array
    int triangleCapacity;              // triangles the index arrays can hold
    ZylDitoTable definedReps;          // reps defined while orientation was +1
    ZylDitoTable definedMirroredReps;  // reps defined while orientation was -1
    float cylinderRay;                 // kept by SaveCylinderRay
    int editMode;                      // 0: faces index the rep's vertices, 1: own vertices

private:
    // Appends one triangle when the index arrays have room for it.
    void EmitTriangle(int v0, int v1, int v2, int n0, int n1, int n2);
    // Gives the normal indices their array, filled by the rule so far.
    void ListNormalIndices();
    // The DEF/USE names of this export, made on first use.
    ZylVrmlInstanceNames &Names();
    // The formatter of long lists, made on first use; null when it cannot
    // be had (the lists are then formatted on the calling thread).
    ZylVrmlPieceWriter *Pieces();

    ZylReplacingFile *output;       // the new file behind `file` (owned), or null
    ZylVrmlSharedBags *sharedBags;  // bags met more than once (owned), or null
    int separatorDepth = 1;         // open separators, the file's own included
    bool tooDeep = false;           // a separator's children went past maxNestingDepth
    ZylVrmlInstanceNames *instanceNames = nullptr;  // numbers of the named reps (owned)
    unsigned threads = 0;                           // see SetThreads
    // What the current face's normal indices are: not known before its first
    // triangle, its coordinate indices, all zero, or in normalIndices.
    enum class NormalRule { Unknown, FollowCoords, Zero, Listed };
    NormalRule normalRule = NormalRule::Unknown;
    ZylVrmlPieceWriter *pieceWriter = nullptr;  // (owned), or null
};

#endif
