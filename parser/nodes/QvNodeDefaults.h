#ifndef QV_NODE_DEFAULTS_H
#define QV_NODE_DEFAULTS_H

// Default values shared by several node classes.

// The float nearest to pi / 4 (bits 0x3F490FDB): the default camera height
// angle and spot light cut-off angle.
constexpr float qvQuarterPi = 0.785398163397448f;

#endif
