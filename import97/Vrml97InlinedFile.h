// A VRML97 file named by a VRML 1.0 WWWInline: read once by the VRML97
// reader, then converted in place, under one bag, by the VRML97 conversion,
// its own Inlines resolved with the VRML 1.0 chain of files ahead of it so
// that cycles and the chain's length are caught across both formats.
#ifndef VRML97_INLINED_FILE_H
#define VRML97_INLINED_FILE_H

#include <memory>
#include <string>

class QvFileAccess;
class QvInlineResolver;
class QvTraversalState;
class Vrml97InlinedFile;

// Whether the file's text begins with the VRML97 header.
bool Vrml97IsInlinedFileVrml97(const QvFileAccess &access, const std::string &identity);

// The file read with the leniency of `access`; null with the warning's
// words in `failure` when it cannot be opened or the reader refuses it.
std::shared_ptr<const Vrml97InlinedFile> Vrml97ReadInlinedFile(const QvFileAccess &access,
                                                               const std::string &identity,
                                                               std::string &failure);

// Converts the file (the one `resolver` entered last) where the WWWInline
// stands; what converts to nothing is counted in the state's findings.
void Vrml97ConvertInlinedFile(const Vrml97InlinedFile &file, QvTraversalState &state,
                              QvInlineResolver &resolver);

#endif
