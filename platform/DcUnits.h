// Scaling between device units.
#pragma once

#include "platform/Export.h"

#include "WinTypes.h"

// number × numerator ÷ denominator in 64 bits, rounded to the nearest integer with halves away from zero;
// -1 when the denominator is 0 or the result does not fit in an int.
JK_PLATFORM_API int MulDiv(int number, int numerator, int denominator);
