// How often qshost's publish writes: each file of the site at most once, not at all when it already
// matches its source, the data on disk before the page takes its place, and a publish stopped at any
// moment leaving the earlier site whole. Counted with inodes, times, the run's own write count and its
// flushes and renames (recorded by a library loaded into the run), never with timings.
#include "tests/host/QshostRun.h"
#include "tests/publish/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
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
    // The run wrote bytes to files, and at most its own messages besides (the standard streams may be
    // flushed before or after the count is taken at exit).
    void ExpectWritten(unsigned long long bytes) const
    {
        EXPECT_GE(Written(), bytes);
        EXPECT_LE(Written(), bytes + run.out.size() + run.err.size());
    }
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
        // Under the address sanitizer its runtime must otherwise come first.
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 0);
        Trace trace;
        trace.run = RunQshost(PublishArgs());
        ::unsetenv("LD_PRELOAD");
        ::unsetenv("JK_FILE_TRACE");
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
            EXPECT_EQ(after[name], state) << name << " was touched by a republish with nothing changed";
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
                EXPECT_EQ(after[name], state) << name;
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
                EXPECT_EQ(after[name], state) << name;
    }
}
