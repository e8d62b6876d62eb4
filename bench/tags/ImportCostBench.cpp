// What a large import costs: qshost's add-folder over 2,000 tagged files beside a small mutagen
// script reading the same tags (bench/tags/read-tags.py), in the same run; and qshost's peak memory
// over 50 tracks with distinct 8 MB covers. Reported, never asserted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Handed to posix_spawn in Measure, so the measured programs inherit this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace
{
// What one finished child cost. The import benchmark adds up seconds over its iterations, while
// the cover benchmark keeps the largest peakMB.
struct Run
{
    double seconds = 0;
    double peakMB = 0;
};

// Runs a program to its end with its output discarded: wall time and peak resident memory.
Run Measure(std::vector<std::string> args)
{
    // The pointers lead into args' own strings, which is why args is taken by value: it gives
    // writable text that outlives the spawn call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a path to the program. It returns an
    // error number directly, with 0 for success.
    int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so an earlier, larger child cannot raise the
    // peak. The pid is compared first because status means nothing if the wait failed. The message
    // carries the raw wait status: on Linux, exit code 1 appears as 256.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed with status " + std::to_string(status));
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in units of 1024 bytes, and the result is in decimal megabytes: 102400
    // becomes 104.8576.
    run.peakMB = double(usage.ru_maxrss) * 1024 / 1e6;
    return run;
}

fs::path MakeTemp(const char* what)
{
    const char* base = std::getenv("JK_BENCH_DIR");
    // mkdtemp overwrites the six X's in place, so after the call pattern holds the real folder
    // name. It creates only that last folder, so the base must already exist; removing the result
    // is left to the caller.
    std::string pattern =
        (fs::path(base ? base : "/tmp") / (std::string("jk-bench-") + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed in " + pattern);
    return pattern;
}

void Python(const std::string& program)
{
    fs::path script = MakeTemp("script") / "make.py";
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the interpreter opens it.
    std::ofstream(script) << program;
    std::string command = "/usr/bin/python3 '" + script.string() + "'";
    int status = std::system(command.c_str());
    // Removed before the status is tested, so a failing script leaves no folder behind either.
    fs::remove_all(script.parent_path());
    if (status != 0)
        throw std::runtime_error("making the files failed");
}

// count tagged MP3s, ten to an album folder, each album with its own embedded front cover: made by
// the fixture script's MP3 and mutagen.
fs::path Collection(int count)
{
    fs::path root = MakeTemp("collection");
    std::string fixtures = MakeTemp("fixtures").string();
    if (std::system(("bash '" FIXTURE_SCRIPT "' '" + fixtures + "' >/dev/null").c_str()) != 0)
        throw std::runtime_error("the fixture script failed");
    // For i = 25 this writes "Artist 002/Album/06 Song.mp3" with track number 6. The album number
    // is appended to the cover's bytes, so the ten files of an album share one picture and
    // different albums have different ones.
    Python("import os, shutil\n"
           "from mutagen.id3 import ID3, TIT2, TPE1, TRCK, APIC\n"
           "root, source, cover = '" +
           root.string() + "', '" + fixtures + "/untagged track.mp3', open('" + fixtures +
           "/cover.jpg', 'rb').read()\n"
           "for i in range(" +
           std::to_string(count) +
           "):\n"
           "    album = os.path.join(root, 'Artist %03d' % (i // 10), 'Album')\n"
           "    os.makedirs(album, exist_ok=True)\n"
           "    path = os.path.join(album, '%02d Song.mp3' % (i % 10 + 1))\n"
           "    shutil.copyfile(source, path)\n"
           "    t = ID3()\n"
           "    t.add(TIT2(encoding=3, text='Song %d' % i))\n"
           "    t.add(TPE1(encoding=3, text='Artist %03d' % (i // 10)))\n"
           "    t.add(TRCK(encoding=3, text=str(i % 10 + 1)))\n"
           "    t.add(APIC(encoding=3, mime='image/jpeg', type=3, desc='', data=cover + bytes(str(i // 10), "
           "'ascii')))\n"
           "    t.save(path)\n");
    // The tracks are full copies with the cover embedded, so nothing refers to the fixtures any
    // more.
    fs::remove_all(fixtures);
    return root;
}

void BM_ImportBesideMutagen(benchmark::State& state)
{
    const int count = int(state.range(0));
    fs::path collection = Collection(count);
    fs::path work = MakeTemp("project");
    std::string project = (work / "p.qsp").string();
    Run qshost, python;
    for (auto _ : state)
    {
        // Each iteration must import into a new project; on the first pass neither path exists,
        // which both calls accept.
        fs::remove_all(work / "covers");
        fs::remove(project);
        // Run for its effect only: its time stays out of the counters, though the benchmark's own
        // wall time includes it.
        Measure({QSHOST_PATH, "new", project});
        Run q =
            Measure({QSHOST_PATH, "tracks", project, "0", "add-folder", collection.string(), "--recursive"});
        Run p = Measure({"/usr/bin/python3", READ_TAGS_SCRIPT, collection.string()});
        qshost.seconds += q.seconds;
        python.seconds += p.seconds;
    }
    double runs = double(state.iterations());
    state.counters["qshost_s"] = qshost.seconds / runs;
    state.counters["mutagen_s"] = python.seconds / runs;
    // Ratio of the summed times, which equals the ratio of the means: 3 s against 6 s gives 0.5,
    // and a value above 1 means qshost was slower.
    state.counters["qshost_per_mutagen"] = qshost.seconds / python.seconds;
    fs::remove_all(work);
    fs::remove_all(collection);
}
// Real time is used because the work happens in child processes, whose processor time is not
// charged to this one.
BENCHMARK(BM_ImportBesideMutagen)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 50 tracks, each with a distinct 8 MB picture: qshost's peak memory, against the 400 MB they hold.
void BM_DistinctLargeCovers(benchmark::State& state)
{
    const int count = int(state.range(0));
    fs::path root = MakeTemp("covers");
    std::string fixtures = MakeTemp("fixtures").string();
    if (std::system(("bash '" FIXTURE_SCRIPT "' '" + fixtures + "' >/dev/null").c_str()) != 0)
        throw std::runtime_error("the fixture script failed");
    // Random filler brings each picture to exactly 8,000,000 bytes and makes it distinct; the
    // fixture cover must not be longer than that, or os.urandom gets a negative size.
    Python("import os, shutil\n"
           "from mutagen.id3 import ID3, TIT2, APIC\n"
           "root, source, cover = '" +
           root.string() + "/album', '" + fixtures + "/untagged track.mp3', open('" + fixtures +
           "/cover.jpg', 'rb').read()\n"
           "os.makedirs(root)\n"
           "for i in range(" +
           std::to_string(count) +
           "):\n"
           "    path = os.path.join(root, '%02d.mp3' % (i + 1))\n"
           "    shutil.copyfile(source, path)\n"
           "    t = ID3()\n"
           "    t.add(TIT2(encoding=3, text='Track %d' % i))\n"
           "    data = cover + os.urandom(8 * 1000 * 1000 - len(cover))\n"
           "    t.add(APIC(encoding=3, mime='image/jpeg', type=3, desc='', data=data))\n"
           "    t.save(path)\n");
    fs::remove_all(fixtures);
    // The project sits beside the album folder, not inside it, so the folder being imported holds
    // only the tracks.
    std::string project = (root / "p.qsp").string();
    double peak = 0;
    for (auto _ : state)
    {
        fs::remove_all(root / "covers");
        fs::remove(project);
        Measure({QSHOST_PATH, "new", project});
        // The highest peak of all iterations is kept, not a mean, and only the add-folder run
        // counts towards it.
        peak = std::max(
            peak,
            Measure({QSHOST_PATH, "tracks", project, "0", "add-folder", (root / "album").string()}).peakMB);
    }
    state.counters["peak_rss_MB"] = peak;
    state.counters["covers_MB"] = double(count) * 8;
    fs::remove_all(root);
}
BENCHMARK(BM_DistinctLargeCovers)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
} // namespace
