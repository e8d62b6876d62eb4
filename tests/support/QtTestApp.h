// Painting text with Qt needs a Qt application: the raster tests and benchmarks make one offscreen
// application on first use.
#pragma once

namespace jktest
{
// Makes the application unless one exists; it lives until the process ends.
void EnsureGuiApp();
} // namespace jktest
