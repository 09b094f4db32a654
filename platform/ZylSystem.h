// Stand-in for the host platform's system services: environment look-up and
// path resolution.
#ifndef ZYL_SYSTEM_H
#define ZYL_SYSTEM_H

class ZylUnicodeString;

// The value of an environment variable, or null when it is not set. The text
// belongs to the environment: valid until the variable changes.
const char *ZylGetEnv(const char *name);

// Results of ZylGetRealPath.
enum ZylRealPathResult {
    ZylRealPathResolved = 0,   // the path exists; *result is its absolute, resolved form
    ZylRealPathNewFile = 1,    // the directory exists but the file does not; *result is the
                               // resolved directory followed by the file name
    ZylRealPathUnresolved = 2  // the directory does not exist (or the name is empty); no string
};

// Resolves a path name (symbolic links, ".", ".." and relative names) to an
// absolute one. When a string is produced it is new, handed over to the caller
// through *result (who deletes it); otherwise *result is set to null. `flags`
// must be 0 (no other resolution mode is offered). Returns a ZylRealPathResult.
int ZylGetRealPath(const ZylUnicodeString &name, ZylUnicodeString **result, int flags);

#endif
