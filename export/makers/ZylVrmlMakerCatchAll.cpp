/*
 * Makers that write nothing: Make ignores the writer, discards what GetImpl returns and reports 1.
 */
#include "ZylVrmlMakerCatchAll.h"

namespace {

int WriteNothing(ZylProtocolVrmlMaker *maker) {
    (void)maker->GetImpl();
    return 1;
}

}  // namespace

ZYL_DEFINE_VRML_MAKER(ZylVrmlMakerGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMakerRep)

int ZylVrmlMakerGP::Make(ZylVrmlOptions *) { return WriteNothing(this); }

int ZylVrmlMakerRep::Make(ZylVrmlOptions *) { return WriteNothing(this); }
