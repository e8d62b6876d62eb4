// Saving projects with the built qshost against each other and against the system: concurrent changes,
// the lock's bound, permissions, symlinked projects, leftovers of a killed save, file-size limits and
// files that cannot be projects.
#include "tests/host/QshostRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace jktest;

namespace
{
class SavingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RunResult r = RunQshost({"new", P()});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(RunQshost({"tracks", P(), "0", "clear"}).status, 0);
    }
    std::string P(const char* name = "p.qsp") const { return (m_temp / name).string(); }
    int TrackCount(const std::string& project)
    {
        RunResult r = RunQshost({"tracks", project, "0", "list"});
        EXPECT_EQ(r.status, 0) << r.err;
        return int(std::count(r.out.begin(), r.out.end(), '\n'));
    }
    // The names in the project's folder that are not the project.
    std::set<std::string> Others() const
    {
        std::set<std::string> names = m_temp.Tree();
        names.erase("p.qsp");
        return names;
    }
    TempFolder m_temp;
};
} // namespace

TEST_F(SavingTest, ConcurrentChangesAreAllKept)
{
    // Each run reads, changes and writes the whole project: without the lock, runs that overlap lose
    // all but one of their changes.
    constexpr int kRuns = 50;
    std::vector<std::thread> runs;
    std::vector<RunResult> results(kRuns);
    for (int i = 0; i < kRuns; ++i)
        runs.emplace_back(
            [&, i]
            {
                results[size_t(i)] = RunQshost(
                    {"tracks", P(), "0", "add", "/m/" + std::to_string(i) + ".mp3", "T" + std::to_string(i)});
            });
    for (std::thread& run : runs)
        run.join();
    for (const RunResult& r : results)
        EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TrackCount(P()), kRuns);
    EXPECT_TRUE(Others().empty());
}

TEST_F(SavingTest, AChangeWaitsForTheLockWithABoundThenFailsAndChangesNothing)
{
    std::string before = TempFolder::Read(P());
    int fd = ::open(P().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    RunResult r = RunQshost({"--lock-wait", "0.3", "set", P(), "0", "m_nFontSize", "20"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is being changed by another run"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(TempFolder::Read(P()), before);
    // Reading needs no lock: a save replaces the file in one step.
    EXPECT_EQ(RunQshost({"list", P()}).status, 0);
    ::close(fd);
    EXPECT_EQ(RunQshost({"--lock-wait", "0.3", "set", P(), "0", "m_nFontSize", "20"}).status, 0);
}

TEST_F(SavingTest, SavingKeepsPermissionsAndWritesThroughASymlinkedProject)
{
    ASSERT_EQ(::chmod(P().c_str(), 0600), 0);
    ASSERT_EQ(RunQshost({"set", P(), "0", "m_nFontSize", "20"}).status, 0);
    struct stat st;
    ASSERT_EQ(::stat(P().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    fs::create_symlink("p.qsp", m_temp / "link.qsp");
    RunResult r = RunQshost({"tracks", P("link.qsp"), "0", "add", "/m/a.mp3", "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(m_temp / "link.qsp"));
    EXPECT_EQ(TrackCount(P()), 1) << "the real file holds the change";
    ASSERT_EQ(::stat(P().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(SavingTest, LeftoversOfAKilledSaveGoWithTheNextSave)
{
    // What a save killed between writing its copy and renaming it leaves; other names stay.
    m_temp.Write(".p.qsp.a1B2c3", std::string(4096, 'x'));
    m_temp.Write(".p.qsp.Zz9yY8", "partial");
    m_temp.Write(".p.qsp.notes", "someone's own file");
    m_temp.Write(".other.qsp.a1B2c3", "another project's");
    ASSERT_EQ(RunQshost({"set", P(), "0", "m_nFontSize", "20"}).status, 0);
    EXPECT_EQ(Others(), (std::set<std::string>{".p.qsp.notes", ".other.qsp.a1B2c3"}));
}

TEST_F(SavingTest, AFileSizeLimitFailsTheSaveWithOneLineAndLeavesNoTemporaryFile)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(RunQshost({"tracks", P(), "0", "add", "/m/" + std::to_string(i) + ".mp3", "T"}).status, 0);
    std::string before = TempFolder::Read(P());
    RunResult r = RunQshostWithFileLimit({"tracks", P(), "0", "add", "/m/x.mp3", "X"}, before.size() / 2);
    EXPECT_EQ(r.status, 1) << "a signal ends the run without a word: " << r.status;
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(TempFolder::Read(P()), before);
    EXPECT_TRUE(Others().empty());
}

TEST_F(SavingTest, OpeningHoldsToTheElementLimitAndNeverWaitsOnAFifo)
{
    // A header announcing one element more than new, add and import stop at, followed by that many
    // empty element headers (each then fails to load, but the count is refused first).
    std::string big =
        std::string("QSHPROJ\x1A", 8) + std::string("\x01\0\0\0", 4) + std::string("\x11\x27\0\0", 4);
    big += std::string(size_t(10001) * 28, '\0');
    m_temp.Write("big.qsp", big);
    ASSERT_EQ(::mkfifo(P("fifo.qsp").c_str(), 0600), 0);
    struct Case
    {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"list", P("big.qsp")}, "more than qshost keeps (10000)"},
        {{"add", P("big.qsp")}, "more than qshost keeps (10000)"},
        {{"list", P("fifo.qsp")}, "not a regular file"},
        {{"add", P("fifo.qsp")}, "not a regular file"},
    };
    for (const Case& c : cases)
    {
        RunResult r = RunQshost(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_EQ(TempFolder::Read(P("big.qsp")), big);
}
