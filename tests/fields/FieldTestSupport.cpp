/*
 * Turns expected errors and the values of fields into plain text, so that the tests can compare
 * whole results as strings. For a field, the dynamic type is found by a chain of casts, and the
 * matching branch formats the value with the small helpers above it; list fields run the same
 * helpers once per element. Nothing is kept between calls. A new field type needs its own branch,
 * since a field that no cast matches comes out as "?".
 */
#include "FieldTestSupport.h"

#include <cstring>

#include "QvMFColor.h"
#include "QvMFFloat.h"
#include "QvMFLong.h"
#include "QvMFString.h"
#include "QvMFVec2f.h"
#include "QvMFVec3f.h"
#include "QvSFBitMask.h"
#include "QvSFBool.h"
#include "QvSFColor.h"
#include "QvSFEnum.h"
#include "QvSFFloat.h"
#include "QvSFImage.h"
#include "QvSFLong.h"
#include "QvSFMatrix.h"
#include "QvSFRotation.h"
#include "QvSFString.h"
#include "QvSFVec2f.h"
#include "QvSFVec3f.h"

std::string postedErrors(const std::vector<std::pair<std::string, int>> &messages) {
    std::string out;
    char location[64];
    for (const auto &m : messages) {
        std::snprintf(location, sizeof location, "\tOccurred at line %3d", m.second);
        out += "VRML read error: " + m.first + "\n" + location + "\n";
    }
    return out;
}

namespace {

// Six significant digits are kept, so floats that differ beyond those print alike. Three zeros
// give "0 0 0", without a blank at the end.
std::string numbers(const float *values, int count) {
    std::string out;
    char buf[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, "%s%g", i ? " " : "", values[i]);
        out += buf;
    }
    return out;
}

std::string integer(long v) { return std::to_string(v); }

// The callback gets the index and not the value, which lets a caller format one number or a whole
// vector per element. A field with num 0 gives an empty string.
template <class F, class Element>
std::string list(const F &field, Element element) {
    std::string out;
    for (int i = 0; i < field.num; ++i) out += (i ? ", " : "") + element(i);
    return out;
}

}  // namespace

// The order matters for related classes: an object is taken by the first cast that fits, so a
// derived class that needs its own form must be tested before its base.
std::string fieldText(const QvField &f) {
    if (auto p = dynamic_cast<const QvSFBool *>(&f)) return integer(p->value);
    if (auto p = dynamic_cast<const QvSFEnum *>(&f)) return integer(p->value);  // and SFBitMask
    if (auto p = dynamic_cast<const QvSFLong *>(&f)) return integer(p->value);
    if (auto p = dynamic_cast<const QvSFFloat *>(&f)) return numbers(&p->value, 1);
    if (auto p = dynamic_cast<const QvSFVec2f *>(&f)) return numbers(p->value, 2);
    if (auto p = dynamic_cast<const QvSFVec3f *>(&f)) return numbers(p->value, 3);
    if (auto p = dynamic_cast<const QvSFColor *>(&f)) return numbers(p->value, 3);
    if (auto p = dynamic_cast<const QvSFRotation *>(&f))
        return numbers(p->axis, 3) + " " + numbers(&p->angle, 1);
    if (auto p = dynamic_cast<const QvSFMatrix *>(&f)) return numbers(&p->value[0][0], 16);
    if (auto p = dynamic_cast<const QvSFString *>(&f)) return p->value.getString();
    if (auto p = dynamic_cast<const QvSFImage *>(&f)) {
        std::string out =
            integer(p->width) + " " + integer(p->height) + " " + integer(p->components) + ":";
        char buf[8];
        // The width is made long first so that the product is formed in that type. An image 1
        // wide, 2 high, with one component and the pixels 0 and 16 prints as "1 2 1: 00 10".
        for (long i = 0; i < long(p->width) * p->height * p->components; ++i) {
            std::snprintf(buf, sizeof buf, " %02x", p->pixels[i]);
            out += buf;
        }
        return out;
    }
    if (auto p = dynamic_cast<const QvMFFloat *>(&f))
        return list(*p, [p](int i) { return numbers(&p->values[i], 1); });
    if (auto p = dynamic_cast<const QvMFLong *>(&f))
        return list(*p, [p](int i) { return integer(p->values[i]); });
    if (auto p = dynamic_cast<const QvMFVec2f *>(&f))
        return list(*p, [p](int i) { return numbers(p->values[i], 2); });
    if (auto p = dynamic_cast<const QvMFVec3f *>(&f))
        return list(*p, [p](int i) { return numbers(p->values[i], 3); });
    if (auto p = dynamic_cast<const QvMFColor *>(&f))
        return list(*p, [p](int i) { return numbers(p->values[i], 3); });
    if (auto p = dynamic_cast<const QvMFString *>(&f))
        return list(*p, [p](int i) { return std::string(p->values[i]->getString()); });
    return "?";
}
