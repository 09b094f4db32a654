// Lifecycle and structure of the writer: the file, its header and trailer,
// separators and the transform stack.

#include "ZylVrmlOptions.h"

#include <new>

#include "Zyl4x4Matrix.h"
#include "ZylReplacingFile.h"
#include "ZylSystem.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlInstanceNames.h"
#include "ZylVrmlPieceWriter.h"
#include "ZylVrmlSharedBags.h"
#include "ZylVrmlTextBlock.h"

ZylVrmlOptions::ZylVrmlOptions(ZylColorMap *map, const ZylUnicodeString &name, int edges)
    : file(nullptr), fileName(nullptr), colorMap(map), saveEdges(edges), orientation(1),
      inheritanceMode(0), faceAttributes(nullptr), faceAttributeIndex(0), faceAttributeCount(0),
      normalIndices(nullptr), normalIndexCount(0), lastNormal(-1), previousNormal(-1),
      centreNormal(-1), lastVertex(-1), previousVertex(-1), centreVertex(-1), stripParity(0),
      coordIndices(nullptr), coordIndexCount(0), vertexFloatCount(0), normalFloatCount(0),
      triangleCapacity(0), cylinderRay(0.0f), editMode(0), output(nullptr), sharedBags(nullptr) {
    ZylUnicodeString *resolved = nullptr;
    ZylGetRealPath(name, &resolved, 0);
    fileName = resolved != nullptr ? resolved : new ZylUnicodeString(name);

    const char *path = fileName->ConvertToChar();
    if (path != nullptr && path[0] != '\0') output = new (std::nothrow) ZylReplacingFile(path);
    if (output != nullptr) file = output->Stream();
    if (file == nullptr) {
        delete output;
        output = nullptr;
    } else {
        ZylVrmlTextBlock out(file);
        out.Literal("#VRML V1.0 ascii\nSeparator{\n");
    }
}

ZylVrmlOptions::~ZylVrmlOptions() {
    if (file != nullptr) Close();
    delete output;
    output = nullptr;
    delete sharedBags;
    sharedBags = nullptr;
    delete instanceNames;
    instanceNames = nullptr;
    delete pieceWriter;
    pieceWriter = nullptr;
    delete fileName;
    fileName = nullptr;
    // Index arrays of a face that was started but never freed.
    delete[] coordIndices;
    delete[] normalIndices;
    coordIndices = nullptr;
    normalIndices = nullptr;
    faceAttributes = nullptr;
    colorMap = nullptr;
}

int ZylVrmlOptions::Close() {
    if (tooDeep) {
        // What was written goes; the target stays as it was.
        tooDeep = false;
        delete output;
        output = nullptr;
        return 2;
    }
    if (file == nullptr) return 1;
    {
        ZylVrmlTextBlock out(file);
        out.Literal("\n}\n");
    }
    // A full disk, the file size limit or an I/O error may show at any
    // write, at the flush or only at the close; each counts as a failed
    // export, and then the target is left as it was.
    file = nullptr;
    const int failed = output->Commit() ? 0 : 1;
    delete output;
    output = nullptr;
    return failed;
}

void ZylVrmlOptions::Abandon() {
    file = nullptr;
    delete output;  // removes what was written
    output = nullptr;
}

int ZylVrmlOptions::IsFileNameCorrect() { return file == nullptr ? 1 : 0; }

void ZylVrmlOptions::OpenSeparator() {
    ++separatorDepth;
    // The separator's children lie one level further in than it does. Past
    // the limit nothing more is written: the file will not be kept.
    if (separatorDepth + 1 > maxNestingDepth && file != nullptr) {
        tooDeep = true;
        file = nullptr;
    }
    if (file != nullptr) std::fputs("Separator {\n", file);
}

void ZylVrmlOptions::CloseLevel() {
    if (separatorDepth > 0) --separatorDepth;
    if (file != nullptr) std::fputs("}\n", file);
}

void ZylVrmlOptions::PushMatrix(const Zyl4x4Matrix *matrix) {
    if (matrix == nullptr) {
        determinants.PushFloat(1.0f);
        return;
    }
    const float determinant = static_cast<float>(matrix->GetDeterminant());
    if (file != nullptr) {
        const float *m = matrix->GetCoefficients();
        ZylVrmlTextBlock out(file);
        out.Literal("\nMatrixTransform { matrix\n ");
        // Rows: the images of X, Y and Z, then the translation; a blank leads the
        // first, third and fourth rows but not the second.
        static const char *const kAfter[16] = {" ", " ", " ", "\n",  " ", " ", " ", "\n ",
                                               " ", " ", " ", "\n ", " ", " ", " ", "\n}\n"};
        for (int i = 0; i < 16; ++i) {
            out.FiniteGeneral(m[i]);
            out.Text(kAfter[i]);
        }
    }
    if (determinant < 0.0f) orientation = -orientation;
    determinants.PushFloat(determinant);
}

void ZylVrmlOptions::PopMatrix() {
    if (determinants.PopFloat() < 0.0f) orientation = -orientation;
}

void ZylVrmlOptions::SetThreads(unsigned count) {
    threads = count;
    delete pieceWriter;  // the next long list makes one for the new count
    pieceWriter = nullptr;
}

ZylVrmlPieceWriter *ZylVrmlOptions::Pieces() {
    if (pieceWriter == nullptr) pieceWriter = new (std::nothrow) ZylVrmlPieceWriter(threads);
    return pieceWriter;
}
