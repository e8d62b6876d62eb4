// The raster device's text needs a Qt application; the tests make one offscreen application on first use.
#pragma once

namespace jktest
{
void EnsureGuiApp();
}
