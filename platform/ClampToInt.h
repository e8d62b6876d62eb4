// Values from stored files can be anything: arithmetic on them is done in 64 bits and brought back
// into the range of int, so that absurd values give odd results instead of overflowing.
#pragma once

#include <climits>

constexpr int ClampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}
