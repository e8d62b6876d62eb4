// The web output as the playlist grows: the markup's cost per track must stay flat from 10 to
// 10,000 tracks (the text is built in one pass into reserved room); the sheets for scale.
#include "tests/support/ModuleFixture.h"

#include <benchmark/benchmark.h>

namespace
{
// Local files through sub-folders and a shared prefix, the costlier path, or web addresses.
jktest::ElementPtr ElementWithTracks(int64_t count, bool local)
{
    auto e = jktest::NewElement();
    e->m_arrTracks.RemoveAll();
    for (int64_t i = 0; i < count; ++i)
    {
        CString entry;
        if (local)
            entry.Format(
                L"C:\\Music\\Album %lld\\Track %lld.mp3|Song %lld - Performer|C:\\Pics\\cover%lld.jpg|",
                (long long)(i / 12), (long long)i, (long long)i, (long long)(i / 12));
        else
            entry.Format(L"https://media.example.com/audio/track-%lld.mp3|Song %lld - Performer|"
                         L"https://media.example.com/covers/%lld.jpg|",
                         (long long)i, (long long)i, (long long)(i / 12));
        e->m_arrTracks.Add(entry);
    }
    CStringArray folders;
    folders.Add(L"mp3|media");
    folders.Add(L"jpg|images");
    folders.Add(L"js|scripts");
    e->SetPublishFolders(folders);
    e->SetSharedFolder(L"assets/");
    return e;
}

void PerTrack(benchmark::State& state, size_t chars)
{
    state.counters["per_track"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["chars"] = double(chars);
}

// Markup of an element whose tracks are local files (folders and file names worked out) or web addresses.
void Markup(benchmark::State& state, bool local)
{
    auto e = ElementWithTracks(state.range(0), local);
    size_t chars = 0;
    for (auto _ : state)
    {
        CString html = e->GetHtml(L"");
        chars = size_t(html.GetLength());
        benchmark::DoNotOptimize(html.GetString());
    }
    PerTrack(state, chars);
}

void BM_MarkupLocal(benchmark::State& state)
{
    Markup(state, true);
}

void BM_MarkupRemote(benchmark::State& state)
{
    Markup(state, false);
}

void BM_StyleSheet(benchmark::State& state)
{
    auto e = jktest::NewElement();
    e->m_bCoverBackground = int(state.range(0));
    size_t chars = 0;
    for (auto _ : state)
    {
        CString css = e->GetCSS();
        chars = size_t(css.GetLength());
        benchmark::DoNotOptimize(css.GetString());
    }
    state.counters["chars"] = double(chars);
}

void BM_BreakpointOverrides(benchmark::State& state)
{
    auto e = jktest::NewElement();
    e->m_mapBreakpoints.SetAt(L"768", L"12|1|2|3|4|5|6|7|8");
    for (auto _ : state)
    {
        CString css = e->GetBreakPointCSS(0, 0, 768, 0);
        benchmark::DoNotOptimize(css.GetString());
    }
}
} // namespace

BENCHMARK(BM_MarkupLocal)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkupRemote)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StyleSheet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BreakpointOverrides)->Unit(benchmark::kMicrosecond);
