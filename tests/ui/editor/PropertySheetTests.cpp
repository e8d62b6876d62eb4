// Properties on a real element: the sheet, what OK, Cancel and Help do to the element.
#include "platform/FileSystem.h"
#include "platform/Shell.h"
#include "platform/qt/WindowHandle.h"
#include "res/ResourceIds.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/JukeletDlg.h"
#include "ui/Manual.h"
#include "ui/SettingsPage.h"
#include "ui/TrackDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <vector>

using namespace edtest;

namespace
{
// The 24 settings fields the editor carries, as one comparable record.
struct Settings
{
    std::wstring fontName;
    // Colours and plain numbers are widened to one type, so a single vector comparison covers them
    // all.
    std::vector<long long> numbers;
    bool operator==(const Settings&) const = default;
};

// The order of the list matters: aRefusedNumberKeepsTheSheetOpenOnItsPage reads numbers[5] as the
// border width, so a field added before it would shift that index.
Settings Read(const CQuillsiteExtension& e)
{
    return {e.m_strFontName.str(),
            {e.m_nFontSize,
             e.m_clrBackground,
             e.m_nBackgroundAlpha,
             e.m_clrText,
             e.m_clrBorder,
             e.m_nBorderWidth,
             e.m_nBorderRadius,
             e.m_nPaddingLeft,
             e.m_nPaddingTop,
             e.m_nPaddingRight,
             e.m_nPaddingBottom,
             e.m_clrSeekTrack,
             e.m_clrSeekThumb,
             e.m_clrSeekThumbHover,
             e.m_nSeekSpacing,
             e.m_clrPlaylistText,
             e.m_clrPlaylistTextHover,
             e.m_clrPlaylistBackground,
             e.m_clrPlaylistBackgroundHover,
             e.m_nPlaylistPaddingLeft,
             e.m_nPlaylistPaddingTop,
             e.m_nPlaylistPaddingRight,
             e.m_nPlaylistPaddingBottom}};
}

// Every field a value of its own, none of them a default.
void SetDistinct(CQuillsiteExtension& e)
{
    e.m_strFontName = L"Courier New";
    e.m_nFontSize = 14;
    // The three bytes of each colour differ as well, so swapped red and blue would show up in a
    // comparison.
    e.m_clrBackground = 0x010203;
    e.m_nBackgroundAlpha = 201;
    e.m_clrText = 0x040506;
    e.m_clrBorder = 0x070809;
    e.m_nBorderWidth = 3;
    e.m_nBorderRadius = 17;
    e.m_nPaddingLeft = 21;
    e.m_nPaddingTop = 22;
    e.m_nPaddingRight = 23;
    e.m_nPaddingBottom = 24;
    e.m_clrSeekTrack = 0x0A0B0C;
    e.m_clrSeekThumb = 0x0D0E0F;
    e.m_clrSeekThumbHover = 0x101112;
    e.m_nSeekSpacing = 31;
    e.m_clrPlaylistText = 0x131415;
    e.m_clrPlaylistTextHover = 0x161718;
    e.m_clrPlaylistBackground = 0x191A1B;
    e.m_clrPlaylistBackgroundHover = 0x1C1D1E;
    e.m_nPlaylistPaddingLeft = 41;
    e.m_nPlaylistPaddingTop = 42;
    e.m_nPlaylistPaddingRight = 43;
    e.m_nPlaylistPaddingBottom = 44;
}

// Returns a copy, so a list taken before the sheet opens can be compared with the element
// afterwards.
QStringList Tracks(const CQuillsiteExtension& e)
{
    QStringList list;
    for (INT_PTR i = 0; i < e.m_arrTracks.GetSize(); ++i)
        list << Q(e.m_arrTracks[i]);
    return list;
}

void SetTracks(CQuillsiteExtension& e, const QStringList& tracks)
{
    e.m_arrTracks.RemoveAll();
    for (const QString& track : tracks)
        e.m_arrTracks.Add(C(track));
}

// GetNextAssoc moves the position on and makes it null after the last entry, which ends the loop.
// The result is sorted by key, so comparisons do not depend on the order in which the element's
// map hands out its entries.
QMap<QString, QString> Breakpoints(const CQuillsiteExtension& e)
{
    QMap<QString, QString> map;
    POSITION position = e.m_mapBreakpoints.GetStartPosition();
    while (position)
    {
        CString key, value;
        e.m_mapBreakpoints.GetNextAssoc(position, key, value);
        map.insert(Q(key), Q(value));
    }
    return map;
}

// Page 0 is Tracks and page 1 is Settings, the same order as the tabs that ClickTab takes. The
// cast gives null if the page is of another class.
CJukeletDlg* TracksPage(CPropertySheet* sheet)
{
    return qobject_cast<CJukeletDlg*>(sheet->GetPage(0));
}

CSettingsPage* SettingsPage(CPropertySheet* sheet)
{
    return qobject_cast<CSettingsPage*>(sheet->GetPage(1));
}

QTreeWidget* List(CPropertySheet* sheet)
{
    return Control<QTreeWidget>(TracksPage(sheet), IDC_TRACK_LIST);
}

// Clicks the middle of the real tab instead of setting the index, so the sheet can refuse the
// change as it would for a user. The tests with unreadable numbers depend on this.
void ClickTab(CPropertySheet* sheet, int index)
{
    QTabBar* bar = sheet->findChild<QTabWidget*>()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Opens Properties on the element and runs steps inside the open sheet.
void RunSheet(CQuillsiteExtension& element, std::function<void(CPropertySheet*)> steps, HWND parent = nullptr)
{
    // Armed first, because Properties does not return until the sheet is closed. The steps
    // therefore have to end by closing it, with OK, Cancel or another way out.
    WhenModal<CPropertySheet>(steps);
    element.Properties(parent);
    // A failure here returns from RunSheet only; the calling test is marked as failed but goes on
    // to its own checks.
    QVERIFY(!ModalTimedOut());
}

// Records every message box that is shown while it lives, and closes it.
class MessageBoxWatch : public QObject
{
public:
    // A filter on the application sees the events of all its widgets, so a box is caught whoever
    // opens it.
    MessageBoxWatch() { qApp->installEventFilter(this); }
    ~MessageBoxWatch() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
            {
                texts << box->text();
                // The box is still being shown at this point, so closing it waits for the next
                // turn of the event loop. With the box as context, the call is dropped if the box
                // is destroyed first.
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
            }
        // The event is passed on, so the box shows normally.
        return false;
    }
};

// Holds the launches asked for by the Help button; init() empties it before each test.
std::vector<std::vector<std::string>> g_shellCalls;
bool RecordShell(const std::vector<std::string>& argv)
{
    g_shellCalls.push_back(argv);
    return true;
}
} // namespace

class PropertySheetTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { jktest::Module(); }
    void init()
    {
        g_shellCalls.clear();
        // Without the recorder, Help would start a real viewer.
        SetShellLauncher(RecordShell);
    }
    void cleanup() { SetShellLauncher(nullptr); }

    void theSheetHasTwoPagesAndOkCancelHelp()
    {
        auto element = jktest::NewElement();
        QStringList tabs;
        QString caption;
        // Each start value is the opposite of what is expected, so the checks fail if the steps
        // never ran.
        bool apply = true, help = false, ok = false, cancel = false;
        int active = -1;
        // The steps only gather values and the checks follow after the sheet is closed. A failing
        // QCOMPARE inside the lambda would return before the Cancel click and leave the sheet
        // open.
        RunSheet(*element,
                 [&](CPropertySheet* sheet)
                 {
                     caption = sheet->windowTitle();
                     auto* tabWidget = sheet->findChild<QTabWidget*>();
                     for (int i = 0; i < tabWidget->count(); ++i)
                         tabs << tabWidget->tabText(i);
                     active = sheet->GetActiveIndex();
                     ok = sheet->Button(int(IDOK)) != nullptr;
                     cancel = sheet->Button(int(IDCANCEL)) != nullptr;
                     help = sheet->Button(IDHELP) && sheet->Button(IDHELP)->isEnabled();
                     apply = sheet->Button(ID_APPLY_NOW) != nullptr;
                     sheet->Button(int(IDCANCEL))->click();
                 });
        QCOMPARE(caption, QStringLiteral("Jukelet"));
        QCOMPARE(tabs, (QStringList{"Tracks", "Settings"}));
        QCOMPARE(active, 0);
        QVERIFY(ok && cancel && help);
        QVERIFY(!apply);
    }

    void theHostWindowOwnsTheSheet()
    {
        auto element = jktest::NewElement();
        QWidget host;
        host.show();
        QWidget* owner = nullptr;
        // The host's handle goes in as the parent of Properties and has to come back as the
        // sheet's Qt parent.
        RunSheet(
            *element,
            [&](CPropertySheet* sheet)
            {
                owner = sheet->parentWidget();
                sheet->Button(int(IDCANCEL))->click();
            },
            HwndOf(&host));
        QCOMPARE(owner, &host);
    }

    void okWithoutEditsWritesTheSameValuesAndFilesTheBreakpoint_data()
    {
        QTest::addColumn<bool>("visitSettings");
        // OK has to give the same result whether or not the Settings page was ever shown.
        QTest::newRow("Tracks page only") << false;
        QTest::newRow("Settings page shown too") << true;
    }
    void okWithoutEditsWritesTheSameValuesAndFilesTheBreakpoint()
    {
        QFETCH(bool, visitSettings);
        auto element = jktest::NewElement();
        // Taken before the breakpoint is loaded, so the expected map is these entries plus the one
        // that OK files under 768.
        QMap<QString, QString> defaults = Breakpoints(*element);
        element->LoadBreakpointData(768, 0);
        SetDistinct(*element);
        Settings before = Read(*element);
        QStringList tracks = Tracks(*element);
        RunSheet(*element,
                 [&](CPropertySheet* sheet)
                 {
                     if (visitSettings)
                         ClickTab(sheet, 1);
                     sheet->Button(int(IDOK))->click();
                 });
        QVERIFY(Read(*element) == before);
        QMap<QString, QString> expected = defaults;
        // The entry holds the font size 14, the paddings 21 to 24 and the playlist paddings 41 to
        // 44, each four in the order left, top, right, bottom. Colours, border and seek spacing
        // are not part of it.
        expected.insert("768", "14|21|22|23|24|41|42|43|44");
        QCOMPARE(Breakpoints(*element), expected);
        // The default entries have no closing separator; the page's entries have one.
        QStringList closed;
        for (const QString& track : tracks)
            closed << track + "|";
        QCOMPARE(Tracks(*element), closed);
    }

    void anUnchangedTrackListStaysAsItWas()
    {
        auto element = jktest::NewElement();
        // These entries already end in a separator, so OK must not add a second one. The empty
        // picture field of the second entry has to keep its place.
        SetTracks(*element, {"a.mp3|A|a.jpg|", "b.mp3|B||"});
        RunSheet(*element, [](CPropertySheet* sheet) { sheet->Button(int(IDOK))->click(); });
        QCOMPARE(Tracks(*element), (QStringList{"a.mp3|A|a.jpg|", "b.mp3|B||"}));
    }

    void aMovedTrackChangesTheList()
    {
        auto element = jktest::NewElement();
        SetTracks(*element, {"a.mp3|A|a.jpg|", "b.mp3|B||", "c.mp3|C||"});
        RunSheet(*element,
                 [](CPropertySheet* sheet)
                 {
                     // Moving the first row down swaps it with the second; the third has to stay
                     // where it is.
                     List(sheet)->topLevelItem(0)->setSelected(true);
                     Control<QPushButton>(TracksPage(sheet), IDC_MOVE_DOWN)->click();
                     sheet->Button(int(IDOK))->click();
                 });
        QCOMPARE(Tracks(*element), (QStringList{"b.mp3|B||", "a.mp3|A|a.jpg|", "c.mp3|C||"}));
    }

    void aTitleInOtherLetterCaseChangesTheList()
    {
        auto element = jktest::NewElement();
        // Only the case of one letter will differ, so a comparison that ignored case would take
        // the list as unchanged and lose the edit.
        SetTracks(*element, {"a.mp3|song|a.jpg|", "b.mp3|B||"});
        RunSheet(*element,
                 [](CPropertySheet* sheet)
                 {
                     List(sheet)->topLevelItem(0)->setSelected(true);
                     // A modal inside a modal: the handler for the track dialog is armed from
                     // within the sheet's step, before the click on Edit, because that click does
                     // not return until the dialog is closed.
                     WhenModal<CTrackDlg>(
                         [](CTrackDlg* dialog)
                         {
                             Control<QLineEdit>(dialog, IDC_TRACK_TITLE)->setText("Song");
                             Control<QPushButton>(dialog, IDC_DIALOG_OK)->click();
                         });
                     Control<QPushButton>(TracksPage(sheet), IDC_EDIT_TRACK)->click();
                     sheet->Button(int(IDOK))->click();
                 });
        QCOMPARE(Tracks(*element), (QStringList{"a.mp3|Song|a.jpg|", "b.mp3|B||"}));
    }

    void cancelAfterEditsOnBothPagesChangesNothing()
    {
        auto element = jktest::NewElement();
        element->LoadBreakpointData(480, 0);
        SetDistinct(*element);
        // Files the distinct values under 480 before the snapshots are taken, so that breakpoint
        // has an entry of its own that a leaking edit would alter.
        element->StoreBreakpointData();
        Settings before = Read(*element);
        QStringList tracks = Tracks(*element);
        QMap<QString, QString> breakpoints = Breakpoints(*element);
        RunSheet(*element,
                 [](CPropertySheet* sheet)
                 {
                     // Empties the list, the largest change the Tracks page can make, so any leak
                     // to the element shows.
                     Control<QPushButton>(TracksPage(sheet), IDC_REMOVE_ALL)->click();
                     ClickTab(sheet, 1);
                     CSettingsPage* settings = SettingsPage(sheet);
                     Control<QLineEdit>(settings, IDC_BORDER_WIDTH)->setText("9");
                     settings->m_pickerBorder.SetColor(0xABCDEF);
                     QComboBox* sizes = Control<QComboBox>(settings, IDC_FONT_SIZE);
                     sizes->setFocus();
                     // End jumps to the last size in the list, a change made by keyboard as a user
                     // would make it.
                     QTest::keyClick(sizes, Qt::Key_End);
                     // Leaving the Settings page has its numbers checked. Cancel thus has to
                     // discard edits that have already passed that check, not just ones still
                     // being typed.
                     ClickTab(sheet, 0);
                     sheet->Button(int(IDCANCEL))->click();
                 });
        QVERIFY(Read(*element) == before);
        QCOMPARE(Tracks(*element), tracks);
        QCOMPARE(Breakpoints(*element), breakpoints);
        // The element also has to stay on the breakpoint it was loaded with.
        QCOMPARE(element->m_nBreakpoint, 480);
    }

    void escapeIsCancel()
    {
        auto element = jktest::NewElement();
        QStringList tracks = Tracks(*element);
        RunSheet(*element,
                 [](CPropertySheet* sheet)
                 {
                     // The list is emptied first, so an Escape that acted like OK would leave the
                     // element without tracks.
                     Control<QPushButton>(TracksPage(sheet), IDC_REMOVE_ALL)->click();
                     QTest::keyClick(sheet, Qt::Key_Escape);
                 });
        QCOMPARE(Tracks(*element), tracks);
    }

    // Leaving the sheet without OK asks no page for its values: an unreadable number on the page
    // that is showing brings no prompt, and nothing reaches the element.
    void leavingWithoutOkIgnoresAnUnreadableNumber_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void leavingWithoutOkIgnoresAnUnreadableNumber()
    {
        QFETCH(QString, how);
        auto element = jktest::NewElement();
        SetDistinct(*element);
        Settings before = Read(*element);
        QMap<QString, QString> breakpoints = Breakpoints(*element);
        // Watches from before the sheet opens until the end of the test, and closes any box
        // itself, so an unwanted prompt fails the comparison below instead of blocking the run.
        MessageBoxWatch boxes;
        RunSheet(*element,
                 [&](CPropertySheet* sheet)
                 {
                     ClickTab(sheet, 1);
                     QLineEdit* width = Control<QLineEdit>(SettingsPage(sheet), IDC_BORDER_WIDTH);
                     width->setFocus();
                     width->setText("abc");
                     // The Escape key goes to the edit that has the focus, not to the sheet, so it
                     // has to find its way up from there. The remaining row closes the window as
                     // its close box would.
                     if (how == "cancel")
                         sheet->Button(int(IDCANCEL))->click();
                     else if (how == "escape")
                         QTest::keyClick(width, Qt::Key_Escape);
                     else
                         sheet->close();
                 });
        // Gives a prompt that comes late, after the sheet has closed, time to show and be
        // recorded.
        QTest::qWait(50);
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(Read(*element) == before);
        QCOMPARE(Breakpoints(*element), breakpoints);
    }

    // The sheet opens with the focus in the first control of the Tracks page, the track list.
    void theSheetOpensWithTheFocusOnTheTrackList()
    {
        auto element = jktest::NewElement();
        QString focus;
        RunSheet(*element,
                 [&](CPropertySheet* sheet)
                 {
                     // Asks the sheet which of its children holds the focus, which also works when
                     // the window system has not made the sheet the active window.
                     QWidget* widget = sheet->focusWidget();
                     focus = widget ? widget->metaObject()->className() + QStringLiteral(" ") +
                                          widget->objectName()
                                    : QStringLiteral("none");
                     sheet->Button(int(IDCANCEL))->click();
                 });
        // Controls are named "control" followed by their resource id, so the text names both the
        // class and the exact control.
        QCOMPARE(focus, QStringLiteral("QTreeWidget control%1").arg(IDC_TRACK_LIST));
    }

    void editsOnBothPagesArriveOnOk()
    {
        auto element = jktest::NewElement();
        // The edits below are made at breakpoint 768, so OK has to file them there and leave the
        // default entry alone.
        element->LoadBreakpointData(768, 0);
        RunSheet(*element,
                 [](CPropertySheet* sheet)
                 {
                     Control<QPushButton>(TracksPage(sheet), IDC_REMOVE_ALL)->click();
                     ClickTab(sheet, 1);
                     CSettingsPage* settings = SettingsPage(sheet);
                     QComboBox* sizes = Control<QComboBox>(settings, IDC_FONT_SIZE);
                     sizes->setFocus();
                     QTest::keyClick(sizes, Qt::Key_Down); // 10 -> 11
                     Control<QLineEdit>(settings, IDC_PADDING_TOP)->setText("5");
                     Control<QLineEdit>(settings, IDC_BORDER_RADIUS)->setText("600");
                     // The pickers are set through the page's members, since no text control takes
                     // their value.
                     settings->m_pickerSeekThumbHover.SetColor(0x00FF00);
                     sheet->Button(int(IDOK))->click();
                 });
        QCOMPARE(element->m_arrTracks.GetSize(), INT_PTR(0));
        QCOMPARE(element->m_nFontSize, 11);
        QCOMPARE(element->m_nPaddingTop, 5);
        QCOMPARE(element->m_nBorderRadius, 600);
        QCOMPARE(element->m_clrSeekThumbHover, COLORREF(0x00FF00));
        // In the 768 entry the font size becomes 11 and the top padding, the third value, becomes
        // 5. The radius of 600 and the new colour reach the element but not the entry, and "-1"
        // keeps its defaults.
        QCOMPARE(Breakpoints(*element), (QMap<QString, QString>{{"-1", "10|10|10|10|10|4|4|4|4"},
                                                                {"768", "11|10|5|10|10|4|4|4|4"}}));
    }

    // Each control shows the element's own field when the sheet opens (a copy that crosses two
    // fields of one kind would round-trip unseen), and OK without edits gives every field back.
    void eachControlShowsItsOwnField()
    {
        auto element = jktest::NewElement();
        SetDistinct(*element);
        Settings before = Read(*element);
        // The texts repeat the numbers in SetDistinct, so the two have to be changed together.
        const std::pair<int, const char*> edits[] = {
            {IDC_BACKGROUND_ALPHA, "201"},
            {IDC_BORDER_WIDTH, "3"},
            {IDC_BORDER_RADIUS, "17"},
            {IDC_PADDING_LEFT, "21"},
            {IDC_PADDING_TOP, "22"},
            {IDC_PADDING_RIGHT, "23"},
            {IDC_PADDING_BOTTOM, "24"},
            {IDC_SEEK_SPACING, "31"},
            {IDC_PLAYLIST_PADDING_LEFT, "41"},
            {IDC_PLAYLIST_PADDING_TOP, "42"},
            {IDC_PLAYLIST_PADDING_RIGHT, "43"},
            {IDC_PLAYLIST_PADDING_BOTTOM, "44"},
        };
        // Pointers to members let one loop read every picker by name; the colours again come from
        // SetDistinct.
        const std::pair<CColorPicker CSettingsPage::*, COLORREF> pickers[] = {
            {&CSettingsPage::m_pickerBackground, 0x010203},
            {&CSettingsPage::m_pickerText, 0x040506},
            {&CSettingsPage::m_pickerBorder, 0x070809},
            {&CSettingsPage::m_pickerSeekTrack, 0x0A0B0C},
            {&CSettingsPage::m_pickerSeekThumb, 0x0D0E0F},
            {&CSettingsPage::m_pickerSeekThumbHover, 0x101112},
            {&CSettingsPage::m_pickerPlaylistText, 0x131415},
            {&CSettingsPage::m_pickerPlaylistTextHover, 0x161718},
            {&CSettingsPage::m_pickerPlaylistBackground, 0x191A1B},
            {&CSettingsPage::m_pickerPlaylistBackgroundHover, 0x1C1D1E},
        };
        // Mismatches are collected by name instead of checked on the spot: one run reports them
        // all, and the sheet still gets its OK click.
        QStringList wrong;
        RunSheet(*element,
                 [&](CPropertySheet* sheet)
                 {
                     ClickTab(sheet, 1);
                     CSettingsPage* page = SettingsPage(sheet);
                     for (const auto& [id, text] : edits)
                         if (Control<QLineEdit>(page, id)->text() != QString(text))
                             wrong << QStringLiteral("control %1").arg(id);
                     // Written as six hex digits with leading zeros, so 0x010203 reads "010203".
                     for (const auto& [picker, colour] : pickers)
                         if ((page->*picker).GetColor() != colour)
                             wrong << QStringLiteral("picker for %1").arg(colour, 6, 16, QChar('0'));
                     if (Control<QComboBox>(page, IDC_FONT_SIZE)->currentText() != "14")
                         wrong << "font size";
                     if (Q(page->m_strFontName) != "Courier New")
                         wrong << "font name";
                     sheet->Button(int(IDOK))->click();
                 });
        QCOMPARE(wrong, QStringList());
        QVERIFY(Read(*element) == before);
    }

    void fieldsTheEditorDoesNotShowKeepTheirValues()
    {
        auto element = jktest::NewElement();
        // These three fields are outside the record that Read compares, so they are set and
        // checked by hand.
        element->m_nSpare = 77;
        element->m_bCoverBackground = 0;
        element->m_nDisplayMode = 5;
        // Three rounds, so a value that shifted or was reset on each OK would show. From the
        // second round on, the 4 typed is the value already there.
        for (int round = 0; round < 3; ++round)
            RunSheet(*element,
                     [](CPropertySheet* sheet)
                     {
                         ClickTab(sheet, 1);
                         Control<QLineEdit>(SettingsPage(sheet), IDC_BORDER_WIDTH)->setText("4");
                         sheet->Button(int(IDOK))->click();
                     });
        QCOMPARE(element->m_nBorderWidth, 4);
        QCOMPARE(element->m_nSpare, 77);
        QCOMPARE(element->m_bCoverBackground, 0);
        QCOMPARE(element->m_nDisplayMode, 5);
    }

    void helpOnEitherPageOpensTheManualAndKeepsTheSheet()
    {
        auto element = jktest::NewElement();
        SetTracks(*element, {"a.mp3|A||", "b.mp3|B||"});
        bool openAfterTracksHelp = false, openAfterSettingsHelp = false;
        size_t callsAfterTracksHelp = 0;
        RunSheet(*element,
                 [&](CPropertySheet* sheet)
                 {
                     List(sheet)->topLevelItem(0)->setSelected(true);
                     // An edit made before Help, to show that opening the manual neither closes
                     // the sheet nor drops what was changed.
                     Control<QPushButton>(TracksPage(sheet), IDC_REMOVE)->click();
                     sheet->Button(IDHELP)->click();
                     // Counted between the two clicks, so that one call can be told to come from
                     // each page.
                     callsAfterTracksHelp = g_shellCalls.size();
                     openAfterTracksHelp = sheet->isVisible() && sheet->GetActiveIndex() == 0;
                     ClickTab(sheet, 1);
                     Control<QLineEdit>(SettingsPage(sheet), IDC_BORDER_WIDTH)->setText("6");
                     sheet->Button(IDHELP)->click();
                     openAfterSettingsHelp = sheet->isVisible() && sheet->GetActiveIndex() == 1;
                     sheet->Button(int(IDOK))->click();
                 });
        QCOMPARE(callsAfterTracksHelp, size_t(1));
        QVERIFY(openAfterTracksHelp && openAfterSettingsHelp);
        // The launcher gets the program and the path as separate arguments. Both pages have to
        // open the same manual.
        std::vector<std::string> expected = {"xdg-open", NativePath(ManualPath())};
        QCOMPARE(g_shellCalls.size(), size_t(2));
        QVERIFY(g_shellCalls[0] == expected);
        QVERIFY(g_shellCalls[1] == expected);
        // The edits made around Help were kept.
        QCOMPARE(Tracks(*element), QStringList{"b.mp3|B||"});
        QCOMPARE(element->m_nBorderWidth, 6);
    }

    void aRefusedNumberKeepsTheSheetOpenOnItsPage()
    {
        auto element = jktest::NewElement();
        SetDistinct(*element);
        Settings before = Read(*element);
        QString firstMessage, secondMessage;
        bool openAfterOk = false;
        int pageAfterTabClick = -1;
        bool focusInEdit = false;
        RunSheet(*element,
                 [&](CPropertySheet* sheet)
                 {
                     ClickTab(sheet, 1);
                     CSettingsPage* settings = SettingsPage(sheet);
                     QLineEdit* spacing = Control<QLineEdit>(settings, IDC_SEEK_SPACING);
                     spacing->setText("ten");
                     // A valid edit beside the unreadable one: it has to survive both refusals and
                     // arrive with the final OK.
                     settings->m_pickerText.SetColor(0x123456);
                     // Armed before the click, because the message box opens inside it and the
                     // click returns only once the box is answered.
                     AnswerMessageBox(&firstMessage);
                     sheet->Button(int(IDOK))->click();
                     openAfterOk = sheet->isVisible();
                     // The focus has to be in the edit whose number was refused, so the user can
                     // correct it at once.
                     focusInEdit = sheet->focusWidget() == spacing;
                     // Leaving the page runs the same check as OK, so a second answer is needed.
                     // The tab click is refused and the index stays 1.
                     AnswerMessageBox(&secondMessage);
                     ClickTab(sheet, 0);
                     pageAfterTabClick = sheet->GetActiveIndex();
                     // With a readable number the same OK goes through and closes the sheet, which
                     // ends Properties.
                     spacing->setText("10");
                     sheet->Button(int(IDOK))->click();
                 });
        QCOMPARE(firstMessage, QStringLiteral("Please enter an integer."));
        QCOMPARE(secondMessage, QStringLiteral("Please enter an integer."));
        QVERIFY(openAfterOk);
        QVERIFY(focusInEdit);
        QCOMPARE(pageAfterTabClick, 1);
        QCOMPARE(element->m_nSeekSpacing, 10);
        QCOMPARE(element->m_clrText, COLORREF(0x123456));
        // Index 5 is the border width, 3 from SetDistinct: a field nobody touched comes through
        // the refusals unchanged.
        QCOMPARE(element->m_nBorderWidth, int(before.numbers[5]));
    }
};

QTEST_MAIN(PropertySheetTests)
#include "PropertySheetTests.moc"
