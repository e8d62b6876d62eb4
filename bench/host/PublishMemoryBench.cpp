// The built qshost publishing projects of many elements: wall time, the peak resident memory of the
// qshost run and the size of the page it wrote, so that memory can be read against the page.
//   bench_host_publish [--benchmark_filter=...]   data in $JK_BENCH_DIR, else $TMPDIR, else /tmp
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
// Runs qshost to its end; its peak resident size in bytes.
long RunQshost(std::vector<std::string> args)
{
    args.insert(args.begin(), QSHOST_PATH);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The page's path that publish prints is not wanted among the results.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        throw std::runtime_error("cannot start qshost");
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("qshost " + args[1] + " failed with status " + std::to_string(status));
    return usage.ru_maxrss * 1024L;
}

void PublishElements(benchmark::State& state)
{
    const char* base = std::getenv("JK_BENCH_DIR");
    if (!base)
        base = std::getenv("TMPDIR");
    std::string pattern = (fs::path(base ? base : "/tmp") / "jk-bench-host-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed in " + pattern);
    fs::path root = pattern;
    std::string project = (root / "p.qsp").string();
    RunQshost({"new", project, "--elements", std::to_string(state.range(0))});
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, RunQshost({"publish", project, (root / "site").string()}));
    double page = double(fs::file_size(root / "site" / "index.html"));
    state.counters["page_MB"] = page / 1e6;
    state.counters["peak_rss_MB"] = double(peak) / 1e6;
    state.counters["rss_per_page_byte"] = double(peak) / page;
    fs::remove_all(root);
}
BENCHMARK(PublishElements)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
