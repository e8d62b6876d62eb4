// qshost's publish side by side with rsync -a and cp -r of the same files, in one run, alternating,
// reporting medians: an unchanged republish and one with a track changed (300 tracks of 3 MB with
// covers), fresh publishes of 10,000 small tracks with and without 1,000 covers and of 300 × 3 MB
// without covers, and 10,000 elements sharing one element's files against that one element. For qshost
// also the bytes it wrote and how often it flushed, from a run with the file-call recorder loaded.
//   bench_republish [--rounds N] [--small] [--keep]   data in $JK_BENCH_DIR, else $TMPDIR, else /tmp;
//   the qshost measured is $JK_BENCH_QSHOST when set, else the one of this build
// --small uses 30 tracks of 3 MB and 1,000 small tracks, for a quick look; --keep leaves the data and
// the projects of the last cases behind, for looking at one run closer. Nothing is asserted.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
double Run(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment = {})
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText(extraEnvironment);
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " " + (args.size() > 1 ? args[1] : "") + " failed");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The qshost measured: $JK_BENCH_QSHOST when set (an earlier build, for a look before and after in
// one sitting), else the one built beside this benchmark.
std::string Qshost()
{
    const char* other = std::getenv("JK_BENCH_QSHOST");
    return other && *other ? other : QSHOST_PATH;
}

bool Have(const char* program)
{
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void Settle()
{
    ::sync(); // no run pays for the dirty data of the one before it
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void WriteFile(const fs::path& path, size_t bytes, unsigned seed)
{
    fs::create_directories(path.parent_path());
    std::string content(bytes, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < bytes; i += 4)
    {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        std::memcpy(&content[i], &x, std::min<size_t>(4, bytes - i));
    }
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<unsigned char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Put32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Albums aNNNN of tracksPer tracks each, with a cover per album.
struct Collection
{
    fs::path src;
    int albums = 0;
    int tracksPer = 0;
    fs::path Track(int album, int track) const
    {
        char name[64];
        std::snprintf(name, sizeof name, "tracks/a%04d/a%04d-t%02d.mp3", album, album, track);
        return src / name;
    }
    fs::path Cover(int album) const
    {
        char name[64];
        std::snprintf(name, sizeof name, "covers/a%04d.jpg", album);
        return src / name;
    }
};

Collection MakeCollection(const fs::path& src, int albums, int tracksPer, size_t trackBytes,
                          size_t coverBytes)
{
    Collection c{src, albums, tracksPer};
    for (int a = 0; a < albums; ++a)
    {
        WriteFile(c.Cover(a), coverBytes, unsigned(1000000 + a));
        for (int t = 0; t < tracksPer; ++t)
            WriteFile(c.Track(a, t), trackBytes, unsigned(a * 100 + t));
    }
    return c;
}

// A project of `elements` elements; element i plays album albumOf(i), with or without its cover. One
// element is made through qshost, the rest are its block with the album's number put in wherever a
// path holds "a0000", at the same length.
void MakeProject(const std::string& project, const Collection& c, int elements, bool covers,
                 int (*albumOf)(int))
{
    fs::path scratch =
        fs::path(project).parent_path() / ("template-" + fs::path(project).filename().string());
    Run({Qshost(), "new", scratch.string()});
    Run({Qshost(), "tracks", scratch.string(), "0", "clear"});
    for (int t = 0; t < c.tracksPer; ++t)
    {
        std::vector<std::string> args{
            Qshost(), "tracks", scratch.string(), "0", "add", c.Track(0, t).string(), "Track"};
        if (covers)
            args.push_back(c.Cover(0).string());
        Run(args);
    }
    std::vector<unsigned char> bytes = ReadBytes(scratch);
    fs::remove(scratch);
    // Header of 16 bytes, then one record: id, rectangle, breakpoint, length, block.
    const size_t recordHead = 4 + 16 + 4 + 4;
    std::vector<unsigned char> block(bytes.begin() + 16 + recordHead, bytes.end());
    std::vector<unsigned char> out(bytes.begin(), bytes.begin() + 12);
    Put32(out, uint32_t(elements));
    const char16_t marker[] = u"a0000";
    for (int i = 0; i < elements; ++i)
    {
        std::vector<unsigned char> mine = block;
        char16_t number[6];
        char text[8];
        std::snprintf(text, sizeof text, "a%04d", albumOf(i));
        for (int k = 0; k < 5; ++k)
            number[k] = char16_t(text[k]);
        for (size_t at = 0; at + 10 <= mine.size(); ++at)
            if (std::memcmp(&mine[at], marker, 10) == 0)
                std::memcpy(&mine[at], number, 10);
        Put32(out, uint32_t(i));
        int32_t rect[4] = {320 * (i % 10), 320 * (i / 10), 320 * (i % 10) + 300, 320 * (i / 10) + 300};
        for (int32_t r : rect)
            Put32(out, uint32_t(r));
        Put32(out, uint32_t(-1));
        Put32(out, uint32_t(mine.size()));
        out.insert(out.end(), mine.begin(), mine.end());
    }
    std::ofstream(project, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

std::vector<std::string> PublishArgs(const std::string& project, const fs::path& site)
{
    return {Qshost(),    "publish",  project,      site.string(), "--folder",
            "mp3=media", "--folder", "jpg=images", "--folder",    "js=js"};
}

// Bytes written and flushes of one publish, from the recorder.
struct Counts
{
    unsigned long long written = 0;
    int flushes = 0;
};
Counts Traced(const std::string& project, const fs::path& site, const fs::path& scratch)
{
    fs::path log = scratch / "trace.txt";
    fs::remove(log);
    Settle();
    Run(PublishArgs(project, site),
        {std::string("LD_PRELOAD=") + FILE_CALL_TRACE_PATH, "JK_FILE_TRACE=" + log.string()});
    Counts counts;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("syncfs ", 0) == 0 || line.rfind("fsync ", 0) == 0)
            ++counts.flushes;
        if (line.rfind("wchar ", 0) == 0)
            counts.written = std::stoull(line.substr(6));
    }
    return counts;
}

void Row(const char* what, double qshost, const char* otherName, double other, const std::string& more)
{
    std::printf("| %-52s | %8.3f s | %-14s %8.3f s | %5.2f× | %s\n", what, qshost, otherName, other,
                other > 0 ? qshost / other : 0.0, more.c_str());
    std::fflush(stdout);
}

void Rewrite(const fs::path& track, unsigned seed)
{
    auto time = fs::last_write_time(track);
    WriteFile(track, fs::file_size(track), seed);
    fs::last_write_time(track, time + std::chrono::seconds(1));
}
} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    bool small = false;
    bool keep = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--small") == 0)
            small = true;
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
    }
    const char* base = std::getenv("JK_BENCH_DIR");
    if (!base)
        base = std::getenv("TMPDIR");
    std::string pattern = (fs::path(base ? base : "/tmp") / "jk-bench-republish-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    fs::path root = pattern;
    bool rsync = Have("rsync");
    try
    {
        const int bigAlbums = small ? 3 : 30;
        const size_t trackBytes = size_t(3) << 20;
        std::printf("data in %s; %d rounds, medians; rsync %s\n", root.c_str(), rounds,
                    rsync ? "present" : "missing");
        std::printf("| %-52s | %10s | %-25s | %6s |\n", "case", "qshost", "other", "ratio");

        // 300 tracks of 3 MB, 30 albums, a cover of 50 KB each.
        Collection big = MakeCollection(root / "big", bigAlbums, 10, trackBytes, 50000);
        std::string bigCovers = (root / "big-covers.qsp").string();
        std::string bigPlain = (root / "big-plain.qsp").string();
        MakeProject(bigCovers, big, bigAlbums, true, [](int i) { return i; });
        MakeProject(bigPlain, big, bigAlbums, false, [](int i) { return i; });
        fs::path site = root / "site";
        fs::path mirror = root / "mirror";
        Run(PublishArgs(bigCovers, site));
        if (rsync)
            Run({"rsync", "-a", big.src.string() + "/", mirror.string() + "/"});

        std::vector<double> q, r;
        for (int i = 0; i < rounds; ++i)
        {
            Settle();
            q.push_back(Run(PublishArgs(bigCovers, site)));
            Settle();
            if (rsync)
                r.push_back(Run({"rsync", "-a", big.src.string() + "/", mirror.string() + "/"}));
        }
        Counts unchanged = Traced(bigCovers, site, root);
        Row(("unchanged republish, " + std::to_string(bigAlbums * 10) + " × 3 MB with covers").c_str(),
            Median(q), "rsync -a", Median(r),
            "written " + std::to_string(unchanged.written) + " B (page " +
                std::to_string(fs::file_size(site / "index.html")) + " B), flushes " +
                std::to_string(unchanged.flushes));

        q.clear(), r.clear();
        for (int i = 0; i < rounds; ++i)
        {
            Rewrite(big.Track(0, 0), unsigned(7000 + i));
            Settle();
            q.push_back(Run(PublishArgs(bigCovers, site)));
            Settle();
            if (rsync)
                r.push_back(Run({"rsync", "-a", big.src.string() + "/", mirror.string() + "/"}));
        }
        Rewrite(big.Track(0, 0), 9999);
        Counts changed = Traced(bigCovers, site, root);
        Row("republish with one track (3 MB) changed", Median(q), "rsync -a", Median(r),
            "written " + std::to_string(changed.written) + " B, " +
                std::to_string(double(changed.written - fs::file_size(site / "index.html")) /
                               double(trackBytes)) +
                "× the track without the page, flushes " + std::to_string(changed.flushes));

        q.clear();
        std::vector<double> c, cs;
        fs::path copy = root / "copy";
        for (int i = 0; i < rounds; ++i)
        {
            fs::remove_all(site);
            Settle();
            q.push_back(Run(PublishArgs(bigPlain, site)));
            fs::remove_all(copy);
            Settle();
            c.push_back(Run({"cp", "-r", (big.src / "tracks").string(), copy.string()}));
            fs::remove_all(copy);
            Settle();
            cs.push_back(Run({"sh", "-c", "cp -r \"$0\" \"$1\" && sync -f \"$1\"",
                              (big.src / "tracks").string(), copy.string()}));
        }
        Row(("fresh publish, " + std::to_string(bigAlbums * 10) + " × 3 MB without covers").c_str(),
            Median(q), "cp -r", Median(c), "");
        Row("  (the same, cp -r then one sync)", Median(q), "cp -r + sync", Median(cs), "");
        fs::remove_all(big.src);
        fs::remove_all(mirror);
        fs::remove_all(site);
        fs::remove_all(copy);

        // 10,000 tracks of 16 KB in 1,000 albums with a cover of 8 KB each.
        const int albums = small ? 100 : 1000;
        Collection many = MakeCollection(root / "many", albums, 10, 16384, 8192);
        std::string manyCovers = (root / "many-covers.qsp").string();
        std::string manyPlain = (root / "many-plain.qsp").string();
        MakeProject(manyCovers, many, albums, true, [](int i) { return i; });
        MakeProject(manyPlain, many, albums, false, [](int i) { return i; });
        for (int withCovers = 1; withCovers >= 0; --withCovers)
        {
            q.clear(), c.clear(), cs.clear();
            for (int i = 0; i < rounds; ++i)
            {
                fs::remove_all(site);
                Settle();
                q.push_back(Run(PublishArgs(withCovers ? manyCovers : manyPlain, site)));
                fs::remove_all(copy);
                Settle();
                std::string from = withCovers ? many.src.string() : (many.src / "tracks").string();
                c.push_back(Run({"cp", "-r", from, copy.string()}));
                fs::remove_all(copy);
                Settle();
                cs.push_back(Run({"sh", "-c", "cp -r \"$0\" \"$1\" && sync -f \"$1\"", from, copy.string()}));
            }
            fs::remove_all(site);
            Counts fresh = Traced(withCovers ? manyCovers : manyPlain, site, root);
            std::string what =
                "fresh publish, " + std::to_string(albums * 10) + " tracks " +
                (withCovers ? "with " + std::to_string(albums) + " covers" : std::string("without covers"));
            Row(what.c_str(), Median(q), "cp -r", Median(c), "flushes " + std::to_string(fresh.flushes));
            Row("  (the same, cp -r then one sync)", Median(q), "cp -r + sync", Median(cs), "");
        }

        // 10,000 elements all playing album 0, against the one element alone.
        const int elements = small ? 1000 : 10000;
        std::string crowd = (root / "crowd.qsp").string();
        std::string single = (root / "single.qsp").string();
        MakeProject(crowd, many, elements, true, [](int) { return 0; });
        MakeProject(single, many, 1, true, [](int) { return 0; });
        q.clear();
        std::vector<double> one, onePage;
        fs::path siteOne = root / "site-one";
        fs::path bigPage = root / "page-of-that-size.html";
        for (int i = 0; i < rounds; ++i)
        {
            fs::remove_all(site);
            Settle();
            q.push_back(Run(PublishArgs(crowd, site)));
            fs::remove_all(siteOne);
            Settle();
            one.push_back(Run(PublishArgs(single, siteOne)));
            // The page of many elements is large because each element brings its own markup and
            // sheets: what one element's publish costs plus writing and flushing a file of that size.
            fs::remove(bigPage);
            Settle();
            std::string blocks = std::to_string((fs::file_size(site / "index.html") + 65535) / 65536);
            onePage.push_back(one.back() + Run({"dd", "if=/dev/zero", "of=" + bigPage.string(), "bs=64k",
                                                "count=" + blocks, "conv=fsync", "status=none"}));
        }
        fs::remove(bigPage);
        fs::remove_all(site);
        Counts crowdCounts = Traced(crowd, site, root);
        Row(("fresh publish, " + std::to_string(elements) + " elements sharing 10 tracks and a cover")
                .c_str(),
            Median(q), "one element", Median(one),
            "flushes " + std::to_string(crowdCounts.flushes) + ", page " +
                std::to_string(fs::file_size(site / "index.html") / 1000000) + " MB, written " +
                std::to_string(crowdCounts.written / 1000000) + " MB");
        Row("  (the same, one element + a page of that size by dd)", Median(q), "one + dd", Median(onePage),
            "");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "bench_republish: %s\n", e.what());
        fs::remove_all(root);
        return 1;
    }
    if (!keep)
        fs::remove_all(root);
    return 0;
}
