#ifndef ZYL_TEST_COIN_INLINES_H
#define ZYL_TEST_COIN_INLINES_H

// Coin reads no inlined file by itself: this finds the WWWInline nodes of a
// scene Coin has read, reads each named file relative to the folder of the
// file naming it (and, in turn, the inlines of that file) and hands it to
// its node with setChildData. A name with a URL scheme, a file Coin cannot
// read and a file already on the chain of files being read are left out, so
// the node draws nothing, as the import does.

#include <string>

class SoNode;

// `file` is the path the scene was read from.
void ReadCoinInlines(SoNode *scene, const std::string &file);

#endif
