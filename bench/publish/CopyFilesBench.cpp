// Publishing 200 MB of audio: the element's CopyFiles (the kernel's in-place copy where the file system
// offers it) against cp of the same files into the same folders, in one run on one file system.
//   bench_publish [--benchmark_filter=...]       data in $JK_BENCH_DIR, else $TMPDIR, else /tmp
// The data are made at start-up from the demo tracks and removed at exit.
#include "tests/support/ModuleFixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
constexpr size_t kTotalBytes = size_t(200) << 20;

// One set of audio files of equal size, adding up to 200 MB.
class AudioSet
{
public:
    AudioSet(int files) : m_count(files)
    {
        const char* base = std::getenv("JK_BENCH_DIR");
        if (!base)
            base = std::getenv("TMPDIR");
        std::string pattern = (fs::path(base ? base : "/tmp") / "jk-bench-publish-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed in " + pattern);
        m_root = pattern;
        fs::create_directories(m_root / "music");
        std::string chunk = DemoAudio();
        size_t each = kTotalBytes / size_t(files);
        std::string content;
        while (content.size() < each)
            content += chunk;
        content.resize(each);
        for (int i = 0; i < files; ++i)
        {
            // Each file differs, so no layer below can share them.
            content[0] = char(i);
            content[1] = char(i >> 8);
            std::ofstream(Source(i), std::ios::binary) << content;
        }
    }
    ~AudioSet() { fs::remove_all(m_root); }

    int Count() const { return m_count; }
    fs::path Source(int i) const { return m_root / "music" / ("track" + std::to_string(i) + ".mp3"); }
    fs::path Out(const char* who) const { return m_root / who; }
    std::string FileSystem() const
    {
        struct statfs info
        {
        };
        if (statfs(m_root.c_str(), &info) != 0)
            return "unknown";
        switch (static_cast<unsigned long>(info.f_type))
        {
        case 0xEF53:
            return "ext4";
        case 0x9123683E:
            return "btrfs";
        case 0x58465342:
            return "xfs";
        case 0x01021994:
            return "tmpfs";
        case 0x794C7630:
            return "overlayfs";
        default:
            return "fs-0x" + [&]
            {
                char hex[20];
                std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(info.f_type));
                return std::string(hex);
            }();
        }
    }

private:
    static std::string DemoAudio()
    {
        std::ifstream in(fs::path(JUKELET_DEMO_DIR) / "track1.mp3", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.empty() ? std::string(4096, '\x55') : bytes;
    }

    int m_count;
    fs::path m_root;
};

AudioSet& Data(int files)
{
    static std::vector<std::unique_ptr<AudioSet>> sets;
    for (auto& set : sets)
        if (set->Count() == files)
            return *set;
    sets.push_back(std::make_unique<AudioSet>(files));
    return *sets.back();
}

void BM_CopyFiles(benchmark::State& state)
{
    AudioSet& data = Data(int(state.range(0)));
    jktest::ElementPtr element = jktest::NewElement();
    element->m_arrTracks.RemoveAll();
    for (int i = 0; i < data.Count(); ++i)
        element->m_arrTracks.Add(FromUtf8(data.Source(i).string() + "|Track|"));
    CStringArray folders;
    folders.Add(L"mp3|media");
    element->SetPublishFolders(folders);
    CString out = FromUtf8(data.Out("copyfiles").string() + "/");
    for (auto _ : state)
    {
        // Copies already in place that match their sources are left alone: each round starts empty.
        state.PauseTiming();
        fs::remove_all(data.Out("copyfiles"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(element->CopyFiles(out, L""));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotalBytes));
    state.SetLabel(data.FileSystem());
}

// cp alone, or cp followed by what CopyFiles does last: one small file written and flushed to disk, which
// on a journalling file system also waits for the copies' data.
void RunCp(benchmark::State& state, bool flushAFile)
{
    AudioSet& data = Data(int(state.range(0)));
    fs::path media = data.Out("cp") / "media";
    fs::create_directories(media);
    std::vector<std::string> words{"cp", "-f"};
    for (int i = 0; i < data.Count(); ++i)
        words.push_back(data.Source(i).string());
    words.push_back(media.string() + "/");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto _ : state)
    {
        state.PauseTiming();
        fs::remove_all(media);
        fs::create_directories(media);
        state.ResumeTiming();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("cp failed");
            break;
        }
        if (flushAFile)
        {
            int fd = ::open((media.parent_path() / "flushed.js").c_str(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0 || ::write(fd, "x", 1) != 1 || ::fsync(fd) != 0)
                state.SkipWithError("flush failed");
            if (fd >= 0)
                ::close(fd);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotalBytes));
    state.SetLabel(data.FileSystem());
}
void BM_Cp(benchmark::State& state)
{
    RunCp(state, false);
}

void BM_CpAndFlush(benchmark::State& state)
{
    RunCp(state, true);
}
} // namespace

// 40 files of 5 MB, and 2,000 of 100 KB: the per-file cost shows in the second.
BENCHMARK(BM_CopyFiles)->Arg(40)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Cp)->Arg(40)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CpAndFlush)->Arg(40)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
