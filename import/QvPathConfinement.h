// Where the import may read files when the host confines it to a folder (the
// inline root setting, for untrusted input): inlined files and texture files
// alike must then lie inside that folder once every link and ".." is
// resolved.
#ifndef QV_PATH_CONFINEMENT_H
#define QV_PATH_CONFINEMENT_H

#include <filesystem>

// Whether `file` lies inside `folder`, both real paths: compared component by
// component, so that "/up/loads2" is not taken for a place inside "/up/loads".
bool QvLiesInside(const std::filesystem::path &file, const std::filesystem::path &folder);

#endif
