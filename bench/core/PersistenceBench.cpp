// Saving and loading an element's block as its playlist grows: the cost per track must stay flat.
#include "tests/support/ModuleFixture.h"

#include <benchmark/benchmark.h>

namespace
{
// Twelve consecutive tracks share an album folder and a cover, while number and title differ for
// each: track 25 lies in Album 2 and names cover2.jpg.
jktest::ElementPtr ElementWithTracks(int64_t count)
{
    auto e = jktest::NewElement();
    // Drops whatever a new element starts with, so the list holds exactly count entries.
    e->m_arrTracks.RemoveAll();
    for (int64_t i = 0; i < count; ++i)
    {
        CString entry;
        entry.Format(L"C:\\Music\\Album %lld\\Track %lld.mp3|Song %lld - Performer|C:\\Pics\\cover%lld.jpg|",
                     (long long)(i / 12), (long long)i, (long long)i, (long long)(i / 12));
        e->m_arrTracks.Add(entry);
    }
    return e;
}

std::vector<BYTE> Save(CQuillsiteExtension& e)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    e.Serialize(ar);
    // Closing flushes what the archive still buffers; reading the file's data before this could
    // miss the end of the block.
    ar.Close();
    return file.Data();
}

void BM_Save(benchmark::State& state)
{
    auto e = ElementWithTracks(state.range(0));
    size_t bytes = 0;
    for (auto _ : state)
    {
        auto block = Save(*e);
        bytes = block.size();
        benchmark::DoNotOptimize(block.data());
    }
    // The inverted rate gives seconds per track: 1000 tracks saved in 2 ms show as 2 µs.
    state.counters["per_track"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}

void BM_Load(benchmark::State& state)
{
    auto source = ElementWithTracks(state.range(0));
    auto block = Save(*source);
    // One element takes every load, so from the second iteration on Serialize meets the tracks of
    // the load before.
    auto e = jktest::NewElement();
    for (auto _ : state)
    {
        // A new file each time starts reading at the block's first byte.
        CMemFile file(block.data(), block.size());
        CArchive ar(&file, CArchive::load);
        e->Serialize(ar);
        benchmark::DoNotOptimize(e->m_arrTracks.GetSize());
    }
    state.counters["per_track"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(int64_t(block.size()) * state.iterations());
}
} // namespace

// With tenfold steps, linear cost keeps per_track level, while quadratic cost would raise it about
// tenfold each step.
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
