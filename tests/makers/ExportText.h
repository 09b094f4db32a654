#ifndef ZYL_TEST_EXPORT_TEXT_H
#define ZYL_TEST_EXPORT_TEXT_H

// Exports reps with ZylSaveVrml into the test's scratch folder and gives back
// the written text, or just the part the reps wrote (between the unit
// transform and the trailer).

#include <functional>
#include <string>
#include <vector>

class ZylBaseUnknown;
class ZylRep;
class ZylViewer;
class ZylVrmlOptions;

// The whole file; fails the current test when the export does not return 0.
std::string ExportFile(const std::vector<ZylRep *> &reps, int saveEdges = 0,
                       ZylViewer *viewer = nullptr);

// What the reps wrote: the file without its header, unit transform and
// trailer (the test fails when those are not exactly in place). Without a
// viewer and with the default unit.
std::string ExportBody(const std::vector<ZylRep *> &reps, int saveEdges = 0);

// What one object's maker writes through a fresh writer (default colour map),
// without the file's header and trailer. `prepare` runs on the writer first.
std::string MakeText(ZylBaseUnknown *object,
                     const std::function<void(ZylVrmlOptions &)> &prepare = nullptr,
                     int saveEdges = 0);

// The name a DEF or USE line of one export gives the rep named `number`-th
// (from 1): "_0x" and the number in hexadecimal.
std::string DefName(unsigned number);

#endif
