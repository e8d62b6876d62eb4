// The manual's path beside the module, and the shell open that takes it.
#include "core/ModuleEntry.h"
#include "platform/Shell.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/Manual.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using namespace edtest;

namespace
{
// Filled by Record in place of a real launch. init() empties it, so each test counts only its own
// calls.
std::vector<std::vector<std::string>> g_calls;
bool Record(const std::vector<std::string>& argv)
{
    g_calls.push_back(argv);
    // True reports a successful launch, which the shell open turns into a result above 32.
    return true;
}

// Points the module's record at another path for the life of the object.
struct ModulePath
{
    explicit ModulePath(const char* path) : saved(GetExtensionInstance()->path)
    {
        GetExtensionInstance()->path = path;
    }
    ~ModulePath() { GetExtensionInstance()->path = saved; }
    const char* saved;
};

// A stand-in xdg-open on PATH that writes each argument it got on a line of its own.
struct FakeOpener
{
    QTemporaryDir dir;
    // Read as a member initializer, so it holds the real PATH before the constructor body replaces
    // it.
    QByteArray oldPath = qgetenv("PATH");
    QString log;

    FakeOpener()
    {
        log = dir.filePath("args.txt");
        QFile script(dir.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + log.toUtf8() +
                     "\"; done\n");
        // Closing writes the buffered text out, so the script is complete before it can be run.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The folder becomes the whole PATH, so no installed xdg-open can be found. The script
        // does not need the old one: /bin/sh is named by its full path and printf is built into
        // the usual shells.
        qputenv("PATH", dir.path().toUtf8());
    }
    ~FakeOpener() { qputenv("PATH", oldPath); }

    // The opener runs as a process of its own, so its log is polled: 200 rounds of 20 ms, about 4
    // seconds at most. When the time is up, the lines read so far are returned and the caller's
    // comparison fails instead of the test hanging. Empty lines are dropped, so an empty argument
    // would not be seen here.
    QStringList Arguments(int expectedLines)
    {
        QStringList lines;
        for (int i = 0; i < 200; ++i)
        {
            QFile file(log);
            if (file.open(QIODevice::ReadOnly))
            {
                lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
                if (lines.size() >= expectedLines)
                    break;
            }
            QTest::qWait(20);
        }
        return lines;
    }
};
} // namespace

class ManualTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { jktest::Module(); }
    void init()
    {
        g_calls.clear();
        SetShellLauncher(Record);
    }
    // Null puts the real launching back; the tests that need a process start set it themselves.
    void cleanup() { SetShellLauncher(nullptr); }

    void theManualSitsBesideTheModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("manual");
        QTest::newRow("uqsx") << "C:\\Ext\\Jukelet.uqsx"
                              << "C:\\Ext\\Jukelet.pdf";
        QTest::newRow("qsx") << "C:\\Ext\\Jukelet.qsx"
                             << "C:\\Ext\\Jukelet.pdf";
        // ".qsx64" is replaced before ".qsx", or the result would be "Jukelet.pdf64".
        QTest::newRow("qsx64") << "C:\\Ext\\Jukelet.qsx64"
                               << "C:\\Ext\\Jukelet.pdf";
        QTest::newRow("POSIX path") << "/opt/quillsite/Jukelet.uqsx"
                                    << "/opt/quillsite/Jukelet.pdf";
        // The replacement is not limited to the file name: ".qsx" in the folder and ".uqsx" in the
        // name both turn into ".pdf".
        QTest::newRow("a folder named with a suffix") << "/opt/plugins.qsx/Jukelet.uqsx"
                                                      << "/opt/plugins.pdf/Jukelet.pdf";
        QTest::newRow("a folder with qsx64 inside") << "/x/v.qsx64.d/Jukelet.uqsx"
                                                    << "/x/v.pdf.d/Jukelet.pdf";
        // Without a known suffix the module's own path comes back unchanged, and the open is still
        // attempted with it.
        QTest::newRow("none of the suffixes") << "/opt/lib/Jukelet.so"
                                              << "/opt/lib/Jukelet.so";
        QTest::newRow("other letter case") << "/opt/Jukelet.UQSX"
                                           << "/opt/Jukelet.UQSX";
    }
    void theManualSitsBesideTheModule()
    {
        QFETCH(QString, module);
        QFETCH(QString, manual);
        // Declared before the ModulePath, so the bytes outlive the object that points the module's
        // record at them.
        QByteArray utf8 = module.toUtf8();
        ModulePath path(utf8.constData());
        QCOMPARE(Q(ManualPath()), manual);
        OpenManual();
        QCOMPARE(g_calls.size(), size_t(1));
        // One argument for xdg-open: the path by its own bytes (a backslash is part of a name here).
        QCOMPARE(g_calls[0].size(), size_t(2));
        QCOMPARE(QString::fromStdString(g_calls[0][0]), QStringLiteral("xdg-open"));
        QCOMPARE(QString::fromStdString(g_calls[0][1]), manual);
    }

    void aPathLongerThanTheBufferIsCutAtItsEnd()
    {
        // 314 characters in all, so the cut at 259 falls inside the folder name and leaves the
        // slash and 258 letters.
        std::string longPath = "/" + std::string(300, 'a') + "/Jukelet.uqsx";
        ModulePath path(longPath.c_str());
        // 259 characters and the terminator: the suffix is cut off and nothing is replaced.
        QCOMPARE(Q(ManualPath()), QString::fromStdString(longPath.substr(0, 259)));
    }

    void shellOpenRefusesOtherVerbsAndEmptyPaths()
    {
        QCOMPARE(reinterpret_cast<INT_PTR>(
                     ShellExecuteW(nullptr, L"print", L"/tmp/a.pdf", nullptr, nullptr, SW_SHOWNORMAL)),
                 SE_ERR_NOASSOC);
        QCOMPARE(
            reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"", nullptr, nullptr, SW_SHOWNORMAL)),
            SE_ERR_FNF);
        // Neither refusal may have reached the launcher; the check stands before the next call,
        // which does.
        QVERIFY(g_calls.empty());
        // A null verb counts as "open". Results above 32 mean success, those up to 32 are error
        // codes.
        QVERIFY(reinterpret_cast<INT_PTR>(
                    ShellExecuteW(nullptr, nullptr, L"/tmp/a.pdf", nullptr, nullptr, SW_SHOWNORMAL)) > 32);
        QCOMPARE(g_calls.size(), size_t(1));
    }

    void shellOpenStartsXdgOpenWithThePathAsOneArgument()
    {
        // Takes out the recorder that init() set, so that a process is really started.
        SetShellLauncher(nullptr);
        FakeOpener opener;
        // Space, quote, semicolon, substitution, backquotes and star: a shell that parsed this
        // path would split or expand it, and would create "pwned" in the working folder. Passed as
        // one argument it arrives letter for letter.
        const wchar_t* path = L"/tmp/a folder/it's; $(touch pwned) `x` & *.pdf";
        HINSTANCE result = ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOWNORMAL);
        QVERIFY(reinterpret_cast<INT_PTR>(result) > 32);
        QCOMPARE(opener.Arguments(1), QStringList{QString::fromWCharArray(path)});
        QVERIFY(!QFile::exists("pwned"));
    }

    void shellOpenWithoutXdgOpenFails()
    {
        SetShellLauncher(nullptr);
        QTemporaryDir empty;
        QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", empty.path().toUtf8());
        HINSTANCE result = ShellExecuteW(nullptr, L"open", L"/tmp/a.pdf", nullptr, nullptr, SW_SHOWNORMAL);
        // Restored before the comparison, because a failing QCOMPARE returns from the test at once
        // and would leave the later tests with an empty folder as PATH.
        qputenv("PATH", oldPath);
        QCOMPARE(reinterpret_cast<INT_PTR>(result), SE_ERR_NOASSOC);
    }
};

QTEST_MAIN(ManualTests)
#include "ManualTests.moc"
