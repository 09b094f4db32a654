#ifndef ZYL_VRML_INSTANCE_NAMES_H
#define ZYL_VRML_INSTANCE_NAMES_H

// The names under which one export defines and uses its reps and bags. Each
// object gets a number the first time its name is written, counting from 1,
// so that the same scene gives the same names (and the same file) on every
// run, whatever the addresses its reps live at. The name has the shape of a
// printed pointer, "0x" and lower-case hexadecimal digits, which the file's
// readers take as any other name.

#include <cstddef>
#include <unordered_map>

class ZylVrmlInstanceNames {
public:
    // The largest number of characters Format writes.
    static constexpr std::size_t MaxLength = 2 + 2 * sizeof(unsigned long long);

    // Writes the name of `object` at `out` (no terminating zero) and returns
    // the end of what it wrote. A new object takes the next number; throws
    // std::bad_alloc when memory runs out.
    char *Format(char *out, const void *object);

private:
    std::unordered_map<const void *, unsigned long long> numbers_;
};

#endif
