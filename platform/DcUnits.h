// Scaling between device units.
#pragma once

#include "WinTypes.h"

// number × numerator ÷ denominator in 64 bits, rounded to the nearest integer with halves away from zero;
// -1 when the denominator is 0 or the result does not fit in an int.
int MulDiv(int number, int numerator, int denominator);
