// Reading the files of a VRML97 import through the import's file access:
// telling a file's format by its header line and reading a VRML97 file
// (plain or gzip-compressed, from the file system or the host's reader).
#ifndef VRML97_SOURCE_FILES_H
#define VRML97_SOURCE_FILES_H

#include "Vrml97Reader.h"

#include <string>

class QvFileAccess;

enum class Vrml97SourceFormat { Vrml97, Other };

// Vrml97 when the file's text begins with the VRML97 header; Other for any
// other text and for a file that cannot be read (its own read then says why).
Vrml97SourceFormat Vrml97FormatOf(const QvFileAccess &files, const std::string &path);

// Where a url named in `fromFile` leads: the path (relative to that file's
// folder) and the file's identity, when it may be read: no URL scheme
// (nothing is fetched), a usable inline root that holds it, a regular file
// with content. False with the text of the warning in `problem`.
bool Vrml97ResolveLocal(const QvFileAccess &files, const std::string &url,
                        const std::string &fromFile, std::string &path, std::string &identity,
                        std::string &problem);

// The reader's options of an import: its leniency, its rep limit as the node
// limit, and EXTERNPROTO files found as inlined files are (relative to the
// naming file, inside the inline root, regular files, gzip or plain).
Vrml97ReadOptions Vrml97ImportReadOptions(bool lenient, long repLimit, const QvFileAccess &files);

// Reads the VRML97 file into `scene`; false when it cannot be opened
// (`opened` false, the reason in `failure`) or the reader refuses it.
bool Vrml97ReadSource(const QvFileAccess &files, const std::string &path,
                      const Vrml97ReadOptions &options, Vrml97Scene &scene, bool &opened,
                      std::string &failure);

#endif
