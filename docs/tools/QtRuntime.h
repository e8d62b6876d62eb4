// The offscreen Qt set-up both documentation tools share.
#pragma once

#include "platform/qt/QtRuntime.h"

#include <cstdlib>

namespace jkdocs
{
// Offscreen drawing, and a private runtime folder when the session has none (Qt would warn on
// every build otherwise).
inline void PrepareOffscreenQt()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PrepareQtRuntime();
}
} // namespace jkdocs
