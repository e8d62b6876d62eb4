// The design view repaints every element often: one Draw of the default element into a 300 x 300 image,
// and the same into the recorder to show what the drawing costs without the painting.
#include "platform/RecordingDC.h"
#include "platform/qt/RasterDC.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/QtTestApp.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_DrawDefaultOnRaster(benchmark::State& state)
{
    jktest::EnsureGuiApp();
    auto element = jktest::NewElement();
    CRasterDC raster(300, 300);
    RECT rect{0, 0, 300, 300};
    for (auto _ : state)
    {
        element->Draw(raster.GetSafeHdc(), &rect);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawDefaultOnRaster);

void BM_DrawDefaultOnRecorder(benchmark::State& state)
{
    auto element = jktest::NewElement();
    RECT rect{0, 0, 300, 300};
    for (auto _ : state)
    {
        CRecordingDC dc;
        element->Draw(&dc, &rect);
        benchmark::DoNotOptimize(dc.calls.data());
    }
}
BENCHMARK(BM_DrawDefaultOnRecorder);
} // namespace
