// How often qshost's publish writes: each file of the site at most once, not at all when it already
// matches its source, the data on disk before the page takes its place, and a publish stopped at any
// moment leaving the earlier site whole. Counted with inodes, times, the run's own write count and its
// flushes and renames (recorded by a library loaded into the run), never with timings.
#include "tests/host/QshostRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace jktest;

namespace
{
// What a file of the site is on disk: a rewrite changes the inode, a touch the times.
struct FileState
{
    ino_t inode = 0;
    long long mtime = 0;
    long long ctime = 0;
    off_t size = 0;
    bool regular = false;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const fs::path& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return FileState{};
    return FileState{st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                     st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec, st.st_size, S_ISREG(st.st_mode)};
}

// One traced run: the lines FileCallTrace wrote.
struct Trace
{
    RunResult run;
    std::vector<std::string> lines;
    std::vector<std::string> Starting(const std::string& word) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(word + " ", 0) == 0)
                found.push_back(line.substr(word.size() + 1));
        return found;
    }
    unsigned long long Written() const
    {
        std::vector<std::string> w = Starting("wchar");
        return w.empty() ? ~0ull : std::stoull(w.back());
    }
    // The run wrote bytes to files, and besides at most its own messages (the standard streams may be
    // flushed before or after the count is taken at exit) and the little that a sanitizer's runtime
    // writes of its own: less than any file of these sites, so a file written once more shows.
    void ExpectWritten(unsigned long long bytes) const
    {
        EXPECT_GE(Written(), bytes);
        EXPECT_LE(Written(), bytes + run.out.size() + run.err.size() + kRuntimeSlack);
    }
    static constexpr unsigned long long kRuntimeSlack = 1024;
};

class PublishOnceTest : public testing::Test
{
protected:
    std::string P() const { return (m_temp / "p.qsp").string(); }
    fs::path Site(const std::string& relative = "") const
    {
        return (m_temp / "site" / relative).lexically_normal();
    }
    std::string Src(const std::string& name) const { return (m_temp / "src" / name).string(); }
    void Run(const std::vector<std::string>& args)
    {
        RunResult r = RunQshost(args);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // elements elements, element i with the track t<i>.mp3 of trackBytes bytes and the one cover.
    void MakeProject(int elements, size_t trackBytes)
    {
        m_temp.Write("src/cover.jpg", std::string(5000, 'c'));
        Run({"new", P(), "--elements", std::to_string(elements)});
        for (int i = 0; i < elements; ++i)
        {
            std::string name = "t" + std::to_string(i) + ".mp3";
            m_temp.Write(("src/" + name).c_str(), std::string(trackBytes, char('a' + i % 26)));
            Run({"tracks", P(), std::to_string(i), "clear"});
            Run({"tracks", P(), std::to_string(i), "add", Src(name), "Track", Src("cover.jpg")});
        }
    }
    std::vector<std::string> PublishArgs() const
    {
        return {"publish",  P(),          Site().string(), "--folder", "mp3=media",
                "--folder", "jpg=images", "--folder",      "js=js"};
    }
    Trace TracedPublish()
    {
        fs::path log = m_temp / "trace.txt";
        fs::remove(log);
        ::setenv("LD_PRELOAD", FILE_CALL_TRACE_PATH, 1);
        ::setenv("JK_FILE_TRACE", log.c_str(), 1);
        // Under the address sanitizer its runtime would otherwise have to come first.
        const char* given = std::getenv("ASAN_OPTIONS");
        std::string sanitizer = given ? given : "";
        ::setenv("ASAN_OPTIONS",
                 (sanitizer + (sanitizer.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
        Trace trace;
        trace.run = RunQshost(PublishArgs());
        ::unsetenv("LD_PRELOAD");
        ::unsetenv("JK_FILE_TRACE");
        if (given)
            ::setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
        else
            ::unsetenv("ASAN_OPTIONS");
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            trace.lines.push_back(line);
        return trace;
    }
    std::map<std::string, FileState> SiteStates() const
    {
        std::map<std::string, FileState> states;
        for (const std::string& name : m_temp.Tree())
            if (name.rfind("site/", 0) == 0 && !fs::is_directory(fs::symlink_status(m_temp / name.c_str())))
                states[name.substr(5)] = StateOf(m_temp / name.c_str());
        return states;
    }
    off_t SizeOf(const std::string& relative) const { return StateOf(Site(relative)).size; }

    TempFolder m_temp;
};

// The names the writers give their temporary files, as the next writer must recognise them.
bool LooksTemporary(const std::string& name)
{
    return name.size() > 16 && name[0] == '.' && name.compare(name.size() - 15, 9, ".jukelet-") == 0;
}
} // namespace

TEST_F(PublishOnceTest, TwentyElementsWriteTheSharedCoverAndTheScriptOnceAndARepublishOnlyThePage)
{
    const int kElements = 20;
    const size_t kTrack = 3000;
    MakeProject(kElements, kTrack);

    Trace fresh = TracedPublish();
    ASSERT_EQ(fresh.run.status, 0) << fresh.run.err;
    // Bytes written: each track, the cover and the script once, and the page.
    fresh.ExpectWritten(kElements * kTrack + 5000 + SizeOf("js/jukelet.min.js") + SizeOf("index.html"));
    // One rename per file of the site, the page's last.
    std::vector<std::string> renames = fresh.Starting("rename");
    EXPECT_EQ(renames.size(), size_t(kElements + 3));
    ASSERT_FALSE(renames.empty());
    EXPECT_EQ(renames.back(), Site("index.html").string());
    for (const char* once : {"images/cover.jpg", "js/jukelet.min.js"})
        EXPECT_EQ(std::count(renames.begin(), renames.end(), Site(once).string()), 1) << once;
    // The data reach the disk before anything takes its place, and flushes do not grow with the files.
    bool synced = false;
    for (const std::string& line : fresh.lines)
    {
        if (line.rfind("rename ", 0) == 0)
            break;
        synced = synced || line.rfind("syncfs ", 0) == 0;
    }
    EXPECT_TRUE(synced) << "no file-system sync before the first rename";
    EXPECT_LE(fresh.Starting("syncfs").size() + fresh.Starting("fsync").size(), 2u);

    std::map<std::string, FileState> before = SiteStates();
    Trace again = TracedPublish();
    ASSERT_EQ(again.run.status, 0) << again.run.err;
    std::map<std::string, FileState> after = SiteStates();
    again.ExpectWritten(SizeOf("index.html"));
    EXPECT_EQ(again.Starting("rename"), std::vector<std::string>{Site("index.html").string()});
    EXPECT_LE(again.Starting("syncfs").size() + again.Starting("fsync").size(), 2u);
    ASSERT_EQ(before.size(), size_t(kElements + 3));
    for (const auto& [name, state] : before)
        if (name != "index.html")
        {
            EXPECT_EQ(after[name], state) << name << " was touched by a republish with nothing changed";
        }
}

TEST_F(PublishOnceTest, AProjectWithoutElementsPublishesItsPageAlone)
{
    Run({"new", P(), "--elements", "0"});
    RunResult r = RunQshost(PublishArgs());
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::string, FileState> site = SiteStates();
    ASSERT_EQ(site.size(), 1u);
    EXPECT_EQ(site.begin()->first, "index.html");
}

TEST_F(PublishOnceTest, OnlyAChangedTrackIsRewritten)
{
    struct Case
    {
        const char* name;
        size_t bytes; // the new contents' size (the old one is 3000)
    };
    const Case cases[] = {{"same size, new bytes and time", 3000}, {"new size", 4500}};
    MakeProject(3, 3000);
    Run(PublishArgs());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::map<std::string, FileState> before = SiteStates();
        fs::path source = m_temp / "src/t1.mp3";
        auto time = fs::last_write_time(source);
        m_temp.Write("src/t1.mp3", std::string(c.bytes, 'N'));
        fs::last_write_time(source, time + std::chrono::seconds(2));

        Trace t = TracedPublish();
        ASSERT_EQ(t.run.status, 0) << t.run.err;
        std::map<std::string, FileState> after = SiteStates();
        EXPECT_EQ(TempFolder::Read(Site("media/t1.mp3")), std::string(c.bytes, 'N'));
        EXPECT_EQ(StateOf(Site("media/t1.mp3")).mtime, StateOf(source).mtime)
            << "the copy keeps the source's time";
        EXPECT_NE(after["media/t1.mp3"].inode, before["media/t1.mp3"].inode);
        t.ExpectWritten(c.bytes + SizeOf("index.html"));
        for (const auto& [name, state] : before)
            if (name != "index.html" && name != "media/t1.mp3")
            {
                EXPECT_EQ(after[name], state) << name;
            }
    }
}

TEST_F(PublishOnceTest, AFileChangedBehindTheHostsBackIsReplaced)
{
    struct Case
    {
        const char* name;
        std::function<void(const fs::path& destination, const fs::path& source)> change;
    };
    const Case cases[] = {
        {"truncated", [](const fs::path& d, const fs::path&) { fs::resize_file(d, 100); }},
        {"truncated to its size again with other bytes, time kept",
         [](const fs::path& d, const fs::path&)
         {
             // Same size and time: by the rule of size and time this passes for the copy, as it does
             // for rsync; only a destination that differs in size, time, kind or permissions is seen.
             auto time = fs::last_write_time(d);
             std::ofstream(d, std::ios::binary | std::ios::trunc) << std::string(3000, 'X');
             fs::last_write_time(d, time);
         }},
        {"replaced by a link to its source",
         [](const fs::path& d, const fs::path& s)
         {
             fs::remove(d);
             fs::create_symlink(s, d);
         }},
        {"touched", [](const fs::path& d, const fs::path&)
         { fs::last_write_time(d, fs::last_write_time(d) + std::chrono::seconds(5)); }},
        {"made unreadable to others", [](const fs::path& d, const fs::path&)
         { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_write); }},
    };
    MakeProject(3, 3000);
    Run(PublishArgs());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::path destination = Site("media/t2.mp3");
        fs::path source = m_temp / "src/t2.mp3";
        FileState published = StateOf(destination);
        c.change(destination, source);
        std::map<std::string, FileState> before = SiteStates();
        RunResult r = RunQshost(PublishArgs());
        ASSERT_EQ(r.status, 0) << r.err;
        std::map<std::string, FileState> after = SiteStates();
        FileState now = StateOf(destination);
        bool sameSizeAndTime = std::string(c.name).find("time kept") != std::string::npos;
        if (sameSizeAndTime)
        {
            EXPECT_EQ(now, before["media/t2.mp3"]) << "left alone";
            // Put it right for the next case.
            fs::remove(destination);
            ASSERT_EQ(RunQshost(PublishArgs()).status, 0);
            continue;
        }
        EXPECT_TRUE(now.regular);
        EXPECT_EQ(TempFolder::Read(destination), std::string(3000, 'c'));
        EXPECT_EQ(now.mtime, StateOf(source).mtime);
        EXPECT_EQ(now.size, published.size);
        EXPECT_EQ(fs::status(destination).permissions(), fs::status(source).permissions());
        for (const auto& [name, state] : before)
            if (name != "index.html" && name != "media/t2.mp3")
            {
                EXPECT_EQ(after[name], state) << name;
            }
    }
}

namespace
{
// Two projects publishing the same names into one site: the site of the earlier one is there, the
// later one's publish is stopped.
class StoppedPublishTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* who : {"a", "b"})
        {
            std::string project = P(who);
            ASSERT_EQ(RunQshost({"new", project}).status, 0);
            ASSERT_EQ(RunQshost({"tracks", project, "0", "clear"}).status, 0);
            if (who[0] == 'b')
            {
                ASSERT_EQ(RunQshost({"set", project, "0", "m_nFontSize", "31"}).status, 0);
            }
            // The later project's files are larger, so that its copies take a while.
            size_t bytes = who[0] == 'a' ? 20000 : 400000;
            std::string cover = "src/" + std::string(who) + "/cover.jpg";
            m_temp.Write(cover.c_str(), std::string(bytes / 2, who[0] == 'a' ? 'C' : 'D'));
            for (int i = 0; i < 6; ++i)
            {
                std::string track = "src/" + std::string(who) + "/t" + std::to_string(i) + ".mp3";
                m_temp.Write(track.c_str(),
                             std::string(bytes + size_t(i), char((who[0] == 'a' ? 'A' : 'a') + i)));
                ASSERT_EQ(RunQshost({"tracks", project, "0", "add", (m_temp / track.c_str()).string(), "T",
                                     (m_temp / cover.c_str()).string()})
                              .status,
                          0);
            }
        }
        // The page each project publishes, and where its files land, from a publish elsewhere.
        auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(RunQshost(Args("b", "elsewhere")).status, 0);
        m_duration = std::chrono::steady_clock::now() - started;
        m_pageB = TempFolder::Read(m_temp / "elsewhere/index.html");
        m_filesB = Files("elsewhere");
        ASSERT_EQ(RunQshost(Args("a", "site")).status, 0);
        m_pageA = TempFolder::Read(m_temp / "site/index.html");
        m_filesA = Files("site");
        ASSERT_TRUE(m_pageA != m_pageB) << "the two pages must differ";
    }
    std::string P(const char* who) const { return (m_temp / (std::string(who) + ".qsp").c_str()).string(); }
    std::vector<std::string> Args(const char* who, const char* site) const
    {
        return {"publish", P(who), (m_temp / site).string(), "--folder", "mp3=media", "--folder", "js=js"};
    }
    // Every file below folder, by its name there, with its bytes.
    std::map<std::string, std::string> Files(const char* folder) const
    {
        std::map<std::string, std::string> files;
        fs::path base = m_temp / folder;
        for (const auto& item : fs::recursive_directory_iterator(base))
            if (item.is_regular_file() && !LooksTemporary(item.path().filename().string()))
                files[item.path().lexically_relative(base).string()] = TempFolder::Read(item.path());
        return files;
    }
    // Empty when the site is the earlier one whole or the later one whole, else what is wrong.
    std::string Whole() const
    {
        std::string page = TempFolder::Read(m_temp / "site/index.html");
        const std::map<std::string, std::string>* expected = page == m_pageA   ? &m_filesA
                                                             : page == m_pageB ? &m_filesB
                                                                               : nullptr;
        if (!expected)
            return "the page is neither the earlier one nor the new one";
        for (const auto& [name, bytes] : *expected)
            if (!fs::is_regular_file(fs::symlink_status(m_temp / "site" / name)) ||
                TempFolder::Read(m_temp / "site" / name) != bytes)
                return std::string(page == m_pageA ? "earlier" : "new") + " page, but " + name +
                       " is not its file";
        return std::string();
    }
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(m_temp / "site"))
            if (LooksTemporary(item.path().filename().string()))
                found.push_back(item.path().lexically_relative(m_temp / "site").string());
        std::sort(found.begin(), found.end());
        return found;
    }

    TempFolder m_temp;
    std::chrono::steady_clock::duration m_duration{};
    std::string m_pageA, m_pageB;
    std::map<std::string, std::string> m_filesA, m_filesB;
};
} // namespace

TEST_F(StoppedPublishTest, KilledOrFailedPublishesLeaveTheEarlierSiteWholeAndTheNextRemovesTheirLeftovers)
{
    // Names that only look like leftovers, and a link with a leftover's name: none of them is ours.
    m_temp.Write("site/media/.t0.mp3.jukelet-old", "the author's");
    m_temp.Write("site/media/.t0.mp3.AbC123", "the author's");
    fs::create_symlink("t0.mp3", m_temp / "site/media/.t1.mp3.jukelet-AbC123");

    // Kills spread over the length of a whole publish, at moments drawn from a fixed seed.
    std::mt19937 random(21);
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(m_duration).count();
    for (int round = 0; round < 30; ++round)
    {
        ASSERT_EQ(RunQshost(Args("a", "site")).status, 0);
        ASSERT_EQ(Whole(), "");
        pid_t pid = StartQshost(Args("b", "site"));
        ASSERT_GT(pid, 0);
        ::usleep(useconds_t(std::uniform_int_distribution<long>(0, span)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The one moment a stop can show: the last step puts the new files and then the page in
        // their places, nothing but renames. Stopped there, the new page still waits under its
        // temporary name, and the next publish (the next round's) makes the site whole again.
        if (std::string problem = Whole(); !problem.empty())
        {
            std::vector<std::string> left = Temporaries();
            EXPECT_TRUE(std::any_of(left.begin(), left.end(),
                                    [](const std::string& name)
                                    { return name.rfind(".index.html.", 0) == 0; }))
                << "killed in round " << round << " before the last step, yet: " << problem;
        }
    }

    // A file-size limit that the later project's tracks exceed.
    ASSERT_EQ(RunQshost(Args("a", "site")).status, 0);
    RunResult limited = RunQshostWithFileLimit(Args("b", "site"), 100000);
    EXPECT_EQ(limited.status, 1) << limited.err;
    EXPECT_NE(limited.err.find("could not be written: File too large"), std::string::npos) << limited.err;
    EXPECT_TRUE(TempFolder::Read(m_temp / "site/index.html") == m_pageA) << "the earlier page stays";
    EXPECT_EQ(Whole(), "");

    // The next whole publish leaves none of ours behind, and all of the author's.
    RunResult r = RunQshost(Args("b", "site"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(TempFolder::Read(m_temp / "site/index.html") == m_pageB) << "the new page is in place";
    EXPECT_EQ(Whole(), "");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{"media/.t1.mp3.jukelet-AbC123"});
    EXPECT_EQ(TempFolder::Read(m_temp / "site/media/.t0.mp3.jukelet-old"), "the author's");
    EXPECT_EQ(TempFolder::Read(m_temp / "site/media/.t0.mp3.AbC123"), "the author's");
}

TEST_F(PublishOnceTest, APublishWaitsForAnotherOfTheSameSiteThenGivesUp)
{
    MakeProject(1, 3000);
    Run(PublishArgs());
    // Another run holds the site, as a publish under way does.
    int fd = ::open(Site().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::vector<std::string> args{"--lock-wait", "0.2"};
    for (const std::string& word : PublishArgs())
        args.push_back(word);
    RunResult r = RunQshost(args);
    ::close(fd);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find((m_temp / "site").string() + " is being published by another run of qshost"),
              std::string::npos)
        << r.err;
    // Once it is let go, the next run goes ahead.
    RunResult after = RunQshost(args);
    EXPECT_EQ(after.status, 0) << after.err;
}
