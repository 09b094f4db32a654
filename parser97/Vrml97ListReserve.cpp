#include "Vrml97ListReserve.h"

#include "QvInput.h"

Vrml97ListReserve::Vrml97ListReserve(const QvInput &listInput, long long bytes)
    : input(listInput), streamBytes(bytes), start(listInput.getBytesConsumed()),
      estimated(bytes < 0) {}

std::size_t Vrml97ListReserve::Estimate(std::size_t count) const {
    const long long now = input.getBytesConsumed();
    if (now <= start || now > streamBytes) return 0;
    // The values to come at the rate so far, and an eighth more: falling
    // short by a little would cost one more doubling, the copy this saves.
    const double perValue = static_cast<double>(now - start) / static_cast<double>(count);
    const double more = static_cast<double>(streamBytes - now) / perValue;
    return count + static_cast<std::size_t>(more * 1.125);
}
