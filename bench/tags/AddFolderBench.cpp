// add-folder of many tagged files through the built qshost: time per file, and the project's loads and
// saves per run, counted by watching its folder (an open of the project file is a load, a rename onto
// it a save). Also the tags reader alone on one file.
#include "tags/TagReader.h"
#include "tests/host/QshostRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Every folder the program made, removed when it ends.
struct MadeFolders
{
    ~MadeFolders()
    {
        std::error_code error;
        for (const fs::path& folder : folders)
            fs::remove_all(folder, error);
    }
    std::vector<fs::path> folders;
};
MadeFolders g_made;

fs::path MakeTemp(const char* what)
{
    std::string pattern = std::string("/tmp/jk-bench-") + what + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    g_made.folders.push_back(pattern);
    return pattern;
}

// The tagged files of the test script, made once per run of the program.
const fs::path& Fixtures()
{
    static const fs::path folder = []
    {
        fs::path made = MakeTemp("fixtures");
        std::string command = std::string("bash '") + FIXTURE_SCRIPT + "' '" + made.string() + "' >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("the fixture script failed");
        return made;
    }();
    return folder;
}

// A folder of count copies of a tagged MP3 with a JPEG cover (one album: the cover is shared).
const fs::path& Album(int count)
{
    static std::map<int, fs::path> albums;
    auto found = albums.find(count);
    if (found != albums.end())
        return found->second;
    fs::path folder = MakeTemp("album");
    for (int i = 0; i < count; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "track%04d.mp3", i);
        fs::copy_file(Fixtures() / "id3v2.mp3", folder / name);
    }
    return albums.emplace(count, folder).first->second;
}

// Opens of and renames onto one file in a folder, while watched.
class ProjectWatch
{
public:
    ProjectWatch(const fs::path& folder, std::string name) : m_name(std::move(name))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0 || inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_MOVED_TO) < 0)
            throw std::runtime_error("inotify failed");
    }
    ~ProjectWatch() { ::close(m_fd); }
    void Count(int& opens, int& renames)
    {
        alignas(inotify_event) char buffer[65536];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0)
            for (char* at = buffer; at < buffer + length;)
            {
                auto* event = reinterpret_cast<inotify_event*>(at);
                if (event->len > 0 && m_name == event->name)
                {
                    opens += (event->mask & IN_OPEN) != 0;
                    renames += (event->mask & IN_MOVED_TO) != 0;
                }
                at += sizeof(inotify_event) + event->len;
            }
    }

private:
    int m_fd = -1;
    std::string m_name;
};

void BM_ReadTrackTags(benchmark::State& state)
{
    CString path = FromUtf8((Fixtures() / "id3v2.mp3").string());
    for (auto _ : state)
    {
        tags::TrackTags tags = tags::ReadTrackTags(path.GetString());
        benchmark::DoNotOptimize(tags.title.GetLength());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadTrackTags)->Unit(benchmark::kMicrosecond);

// Large files: a sparse 2 GiB .mp3 of zeros (a pre-allocated download), judged no audio from its start,
// and a real MP3 of about 190 MB (the fixture's frames again and again), read in full as audio.
void BM_ReadLargeFile(benchmark::State& state)
{
    const bool real = state.range(0) != 0;
    static fs::path folder = MakeTemp("large");
    fs::path file = folder / (real ? "real.mp3" : "zeros.mp3");
    if (!fs::exists(file))
    {
        if (real)
        {
            std::ifstream in(Fixtures() / "id3v2.mp3", std::ios::binary);
            std::string mp3((std::istreambuf_iterator<char>(in)), {});
            size_t tagEnd = 10 + ((size_t(uint8_t(mp3[6])) << 21) | (size_t(uint8_t(mp3[7])) << 14) |
                                  (size_t(uint8_t(mp3[8])) << 7) | size_t(uint8_t(mp3[9])));
            std::string frames = mp3.substr(tagEnd);
            std::ofstream out(file, std::ios::binary);
            out << mp3;
            for (size_t size = mp3.size(); size < (190u << 20); size += frames.size())
                out << frames;
        }
        else
        {
            std::ofstream{file};
            fs::resize_file(file, uintmax_t(2) << 30);
        }
    }
    CString path = FromUtf8(file.string());
    for (auto _ : state)
    {
        tags::TrackTags tags = tags::ReadTrackTags(path.GetString());
        if ((tags.status == tags::TrackTags::Status::Audio) != real)
            state.SkipWithError("judged wrongly");
    }
    state.SetLabel(real ? "real MP3, 190 MB" : "zeros, 2 GiB sparse");
}
BENCHMARK(BM_ReadLargeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AddFolder(benchmark::State& state)
{
    const int count = int(state.range(0));
    const fs::path& album = Album(count);
    fs::path work = MakeTemp("project");
    std::string project = (work / "song.qsp").string();
    int loads = 0, saves = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        fs::remove_all(work / "covers");
        fs::remove(project);
        jktest::RunQshost({"new", project});
        ProjectWatch watch(work, "song.qsp");
        state.ResumeTiming();
        jktest::RunResult r = jktest::RunQshost({"tracks", project, "0", "add-folder", album.string()});
        state.PauseTiming();
        if (r.status != 0)
            state.SkipWithError(r.err.c_str());
        watch.Count(loads, saves);
        state.ResumeTiming();
    }
    fs::remove_all(work);
    double runs = double(state.iterations());
    state.counters["per_file"] =
        benchmark::Counter(double(count) * runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["loads_per_run"] = loads / runs;
    state.counters["saves_per_run"] = saves / runs;
}
BENCHMARK(BM_AddFolder)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
