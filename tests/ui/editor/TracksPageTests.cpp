// The Tracks page on its own: rows from the track list, the buttons, and the list OK writes.
#include "res/ResourceIds.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/JukeletDlg.h"
#include "ui/TrackDlg.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace edtest;

namespace
{
// The three cells of one list row in column order: file, title, image. The tests fill it by
// position, as in {"a.mp3", "A", "a.jpg"}, so the order of the fields must stay in step with the
// columns.
struct Row
{
    QString file, title, image;
    // The member-by-member comparison is what lets QCOMPARE check a whole row, or a whole QVector
    // of rows, in one go.
    bool operator==(const Row&) const = default;
};

// Makes a shown page holding the given entries. The entries go into m_arrTracks before Create, so
// the rows read afterwards reflect them. The caller owns the page and must keep it alive for as
// long as it uses pointers from List.
std::unique_ptr<CJukeletDlg> OpenPage(std::initializer_list<const wchar_t*> entries)
{
    auto page = std::make_unique<CJukeletDlg>();
    for (const wchar_t* entry : entries)
        page->m_arrTracks.Add(entry);
    page->Create();
    page->show();
    return page;
}

QTreeWidget* List(CJukeletDlg& page)
{
    return Control<QTreeWidget>(&page, IDC_TRACK_LIST);
}

// Reads the cells from the widget, not from m_arrTracks, so a test sees edits before OnOK has
// written them back. The text is copied, so a result stays valid when the list changes later.
QVector<Row> Rows(CJukeletDlg& page)
{
    QVector<Row> rows;
    QTreeWidget* list = List(page);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
    {
        QTreeWidgetItem* item = list->topLevelItem(i);
        rows.push_back({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

// Walks the list from the top, so the result is in ascending order whatever the order of
// selecting; expected values must be written that way too.
QVector<int> SelectedRows(CJukeletDlg& page)
{
    QVector<int> selected;
    QTreeWidget* list = List(page);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            selected.push_back(i);
    return selected;
}

// Replaces the selection; an empty list of rows leaves nothing selected. Each row must exist,
// since topLevelItem gives null outside the range.
void Select(CJukeletDlg& page, std::initializer_list<int> rows)
{
    QTreeWidget* list = List(page);
    list->clearSelection();
    // setSelected leaves the current item alone, so where a test finds a new current item after a
    // move, it is not this helper that set it.
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

// Clicks a button of the page by its id. When the click opens a modal dialog, it returns only
// after that dialog has closed, so the answer has to be arranged beforehand.
void Press(CJukeletDlg& page, int id)
{
    QPushButton* button = Control<QPushButton>(&page, id);
    // On failure this leaves only Press, not the test that called it: the null pointer is not used
    // and the failure is recorded, but the test goes on.
    QVERIFY2(button, qPrintable(QStringLiteral("button %1").arg(id)));
    button->click();
}

// Fills the Track dialog's three edits and confirms it.
void AnswerTrackDialog(const QString& file, const QString& title, const QString& image, Row* shown = nullptr)
{
    // The handler runs after this function has returned, so the strings are captured by value. The
    // pointer shown is copied as well, and the Row it points to must live until the press is over.
    WhenModal<CTrackDlg>(
        [=](CTrackDlg* dialog)
        {
            auto* fileEdit = Control<QLineEdit>(dialog, IDC_TRACK_FILE);
            auto* titleEdit = Control<QLineEdit>(dialog, IDC_TRACK_TITLE);
            auto* imageEdit = Control<QLineEdit>(dialog, IDC_TRACK_IMAGE);
            // Read before the edits are overwritten, so the caller gets what the dialog opened
            // with.
            if (shown)
                *shown = {fileEdit->text(), titleEdit->text(), imageEdit->text()};
            fileEdit->setText(file);
            titleEdit->setText(title);
            imageEdit->setText(image);
            Control<QPushButton>(dialog, IDC_DIALOG_OK)->click();
        });
}

// The counterpart of AnswerTrackDialog that leaves by Cancel; it too must be called before the
// press or double-click that opens the dialog.
void CancelTrackDialog(Row* shown = nullptr)
{
    WhenModal<CTrackDlg>(
        [=](CTrackDlg* dialog)
        {
            if (shown)
                *shown = {Control<QLineEdit>(dialog, IDC_TRACK_FILE)->text(),
                          Control<QLineEdit>(dialog, IDC_TRACK_TITLE)->text(),
                          Control<QLineEdit>(dialog, IDC_TRACK_IMAGE)->text()};
            // Typed, then cancelled: nothing of it may arrive.
            Control<QLineEdit>(dialog, IDC_TRACK_TITLE)->setText(QStringLiteral("typed"));
            Control<QPushButton>(dialog, IDC_DIALOG_CANCEL)->click();
        });
}

// In the Track dialog, browses for the files of folder given (one or several) and, when the dialog is
// still open afterwards (one file), confirms it; notes whether it was.
void BrowseInTrackDialog(const QString& folder, const QStringList& names, bool* stayedOpen)
{
    WhenModal<CTrackDlg>(
        [=](CTrackDlg* dialog)
        {
            // Arranged before the Browse click below, because that click does not return until the
            // file dialog is closed.
            WhenModal<QFileDialog>(
                [=](QFileDialog* files)
                {
                    files->setDirectory(folder);
                    QStringList quoted;
                    // Each name is quoted so that the file dialog can tell several names apart in
                    // one line of text, and a name with a space, such as "untagged track.mp3",
                    // stays whole.
                    for (const QString& name : names)
                        quoted << QLatin1Char('"') + name + QLatin1Char('"');
                    // One file is given as a full path. Several are given as quoted names joined
                    // by spaces, which are looked up in the folder set above.
                    if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        edit->setText(names.size() == 1 ? folder + QLatin1Char('/') + names[0]
                                                        : quoted.join(QLatin1Char(' ')));
                    // accept is protected in QFileDialog but public in QDialog, hence the cast;
                    // the call is virtual and still runs the file dialog's own version.
                    static_cast<QDialog*>(files)->accept();
                });
            // When the click returns the file dialog is gone, so the visibility read next tells
            // whether the choice of files also closed the Track dialog.
            Control<QPushButton>(dialog, IDC_BROWSE_FILE)->click();
            *stayedOpen = dialog->isVisible();
            if (*stayedOpen)
                Control<QPushButton>(dialog, IDC_DIALOG_OK)->click();
        });
}

// The rows expected from the entries of FivePages, in the same order; a change to one needs a
// change to the other.
const Row kA{"a.mp3", "A", "a.jpg"};
const Row kB{"b.mp3", "B", ""};
const Row kC{"c.mp3", "C", "c.png"};
const Row kD{"d.mp3", "D", "d.png"};
const Row kE{"e.mp3", "E", ""};
} // namespace

class TracksPageTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<CJukeletDlg> FivePages()
    {
        // The entries differ in form: with and without a closing separator, with the image left
        // out (b) and with it empty (e). They must still come out as kA to kE, b and e both with
        // an empty image.
        return OpenPage({L"a.mp3|A|a.jpg|", L"b.mp3|B", L"c.mp3|C|c.png", L"d.mp3|D|d.png|", L"e.mp3|E||"});
    }

private slots:
    void initTestCase() { jktest::Module(); }

    void defaultTracksShowFiveRowsWithTheImageColumnHidden()
    {
        auto element = jktest::NewElement();
        CJukeletDlg page;
        page.m_arrTracks.Copy(element->m_arrTracks);
        page.Create();
        page.show();
        QCOMPARE(page.m_arrTracks.GetSize(), INT_PTR(5));
        QVector<Row> rows = Rows(page);
        QCOMPARE(rows.size(), 5);
        for (int i = 0; i < 5; ++i)
        {
            // Splits the entry by hand, independently of the page. For "f|t|i" first is 1 and
            // second is 3, so the title is Mid(2, 1), "t". The image is all that follows the
            // second separator, so the comparison holds only for entries without a closing one.
            const CString& entry = element->m_arrTracks[i];
            int first = entry.Find(L'|');
            int second = entry.Find(L'|', first + 1);
            QCOMPARE(rows[i].file, Q(entry.Left(first)));
            QCOMPARE(rows[i].title, Q(entry.Mid(first + 1, second - first - 1)));
            QCOMPARE(rows[i].image, Q(entry.Mid(second + 1)));
            QVERIFY(rows[i].file.startsWith(QStringLiteral("https://")));
            QVERIFY(rows[i].file.endsWith(QStringLiteral("/support/audio/audio-demo-0%1.mp3").arg(i + 1)));
        }
        QTreeWidget* list = List(page);
        QCOMPARE(list->columnCount(), 3);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Filename"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Title"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Image"));
        // Client width less twice the thin border on each side, halved for the two open columns.
        int width = list->contentsRect().width() - 4;
        // The halves are whole numbers: a contents width of 401 leaves 397, and each open column
        // is 198 wide.
        QCOMPARE(list->header()->sectionSize(0), width / 2);
        QCOMPARE(list->header()->sectionSize(1), width / 2);
        QCOMPARE(list->header()->sectionSize(2), 0);
        QVERIFY(!list->header()->sectionsClickable());
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Row 0 is selected and current, so that Edit, Remove and the moves act at once.
        QCOMPARE(SelectedRows(page), QVector<int>{0});
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
    }

    // The closed Image column opens when the user drags the divider at the end of the Title
    // column to the right; a drag just left of that divider still sizes the Title column.
    void theImageColumnOpensByADrag_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("titleGrows");
        QTest::addColumn<int>("imageOpens");
        // The offset is in pixels from the divider. The drag is 60 pixels long, and exactly one of
        // the two columns is expected to take all of it.
        QTest::newRow("on the divider") << 0 << 0 << 60;
        QTest::newRow("just right of the divider") << 2 << 0 << 60;
        QTest::newRow("just left of the divider") << -2 << 60 << 0;
    }
    void theImageColumnOpensByADrag()
    {
        QFETCH(int, offset);
        QFETCH(int, titleGrows);
        QFETCH(int, imageOpens);
        auto page = OpenPage({L"a.mp3|A|a.jpg|"});
        QTreeWidget* list = List(*page);
        QHeaderView* header = list->header();
        // The drag goes by real header positions, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Narrow the Title column so that the opened Image column is in view.
        header->resizeSection(1, header->sectionSize(1) / 2);
        // Taken after the narrowing, as the base against which the growth is measured.
        int title = header->sectionSize(1);
        QCOMPARE(header->sectionSize(2), 0);
        QWidget* viewport = header->viewport();
        // The Image column has no width yet, so its left edge is also the end of the Title column.
        int divider = header->sectionViewportPosition(2);
        QPoint from(divider + offset, header->height() / 2);
        QPoint to = from + QPoint(60, 0);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // Six steps of 10 pixels, so the last move lands on the point of release, 60 pixels from
        // the start.
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(viewport, from + QPoint(10 * step, 0));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCOMPARE(header->sectionSize(1), title + titleGrows);
        QCOMPARE(header->sectionSize(2), imageOpens);
        if (imageOpens)
        {
            QCOMPARE(list->visualItemRect(list->topLevelItem(0)).isValid(), true);
            QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("a.jpg"));
        }
    }

    void entriesSplitByTheFieldRule()
    {
        // Missing fields become empty cells, fields after the third are dropped, and an entry of
        // separators alone still gives a row.
        auto page = OpenPage({L"only-a-file.mp3", L"x.mp3|Title", L"y.mp3|T|i.jpg|extra|more", L"||"});
        QCOMPARE(
            Rows(*page),
            (QVector<Row>{
                {"only-a-file.mp3", "", ""}, {"x.mp3", "Title", ""}, {"y.mp3", "T", "i.jpg"}, {"", "", ""}}));
    }

    void addAppendsAtTheEndAndKeepsTheSelection()
    {
        auto page = FivePages();
        Select(*page, {2});
        // Arranged before the press, as in every test here that answers a dialog.
        AnswerTrackDialog("new.mp3", "New", "new.jpg");
        Press(*page, IDC_ADD);
        QVERIFY(!ModalTimedOut());
        QVector<Row> rows = Rows(*page);
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[5], (Row{"new.mp3", "New", "new.jpg"}));
        QCOMPARE(rows[2], kC);
        // The new row is not selected, and row 2 stays so.
        QCOMPARE(SelectedRows(*page), QVector<int>{2});
    }

    // Files browsed in Add's Track dialog (tagged files from tests/tags/make-fixtures.sh): several
    // become one row each, titled and pictured from their tags, in the order chosen; one stays in the
    // dialog as before, filled from its tags, until OK.
    void addTakesSeveralFilesAtOnce_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("stayedOpen");
        // The untagged file takes its name without the extension as its title.
        QTest::newRow("three") << QStringList{"vorbis.flac", "id3v2.mp3", "untagged track.mp3"}
                               << QStringList{"Lossless - Quartet", "Song One - The Band", "untagged track"}
                               << false;
        QTest::newRow("one") << QStringList{"id3v2.mp3"} << QStringList{"Song One - The Band"} << true;
    }
    void addTakesSeveralFilesAtOnce()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, titles);
        QFETCH(bool, stayedOpen);
        QTemporaryDir folder;
        for (const QString& name : names)
            QVERIFY(QFile::copy(QStringLiteral(TAG_FIXTURES_DIR "/") + name, folder.filePath(name)));
        auto page = OpenPage({L"kept.mp3|Kept||"});
        // Starts as the opposite of what is expected, so the comparison below fails if the handler
        // never ran.
        bool open = !stayedOpen;
        BrowseInTrackDialog(folder.path(), names, &open);
        Press(*page, IDC_ADD);
        QVERIFY(!ModalTimedOut());
        QCOMPARE(open, stayedOpen);
        QVector<Row> rows = Rows(*page);
        // One more than the files chosen, for the row that was there before; this is why the files
        // are looked up at i + 1.
        QCOMPARE(rows.size(), names.size() + 1);
        QCOMPARE(rows[0], (Row{"kept.mp3", "Kept", ""}));
        for (int i = 0; i < names.size(); ++i)
        {
            QCOMPARE(rows[i + 1].file, folder.filePath(names[i]));
            QCOMPARE(rows[i + 1].title, titles[i]);
            // Covers from the tags, into "covers" beside the files; an untagged file has none.
            bool pictured = names[i] != QStringLiteral("untagged track.mp3");
            QCOMPARE(rows[i + 1].image.isEmpty(), !pictured);
            if (pictured)
                QCOMPARE(QFileInfo(rows[i + 1].image).absolutePath(),
                         folder.filePath(QStringLiteral("covers")));
        }
    }

    // Several files of which one holds "|": refused with the dialog's message, the dialog stays open
    // and nothing is added.
    void addOfSeveralFilesRefusesASeparatorInAName()
    {
        QTemporaryDir folder;
        QStringList names{"id3v2.mp3", "odd|name.mp3"};
        // Both files have the same contents, so only the name sets the second one apart.
        for (const QString& name : names)
            QVERIFY(QFile::copy(QStringLiteral(TAG_FIXTURES_DIR "/id3v2.mp3"), folder.filePath(name)));
        auto page = OpenPage({});
        QString message;
        bool stillOpen = false;
        // Capturing by reference works here because Press returns only when the dialogs are
        // closed, while the locals are still alive.
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* dialog)
            {
                WhenModal<QFileDialog>(
                    [&](QFileDialog* files)
                    {
                        files->setDirectory(folder.path());
                        if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                            edit->setText(QStringLiteral("\"id3v2.mp3\" \"odd|name.mp3\""));
                        // Arranged before the file dialog is accepted, since the message may come
                        // as soon as the names are handed over.
                        AnswerMessageBox(&message);
                        static_cast<QDialog*>(files)->accept();
                    });
                Control<QPushButton>(dialog, IDC_BROWSE_FILE)->click();
                stillOpen = dialog->isVisible();
                // The dialog is expected to be open still, and Press cannot return until it is
                // closed.
                Control<QPushButton>(dialog, IDC_DIALOG_CANCEL)->click();
            });
        Press(*page, IDC_ADD);
        QVERIFY(!ModalTimedOut());
        QVERIFY(stillOpen);
        QCOMPARE(message, QString::fromWCharArray(CTrackDlg::kSeparatorRefused));
        QCOMPARE(Rows(*page).size(), 0);
    }

    void addWithEmptyFieldsAddsAnEmptyRow()
    {
        auto page = OpenPage({});
        AnswerTrackDialog("", "", "");
        Press(*page, IDC_ADD);
        QVERIFY(!ModalTimedOut());
        QCOMPARE(Rows(*page), (QVector<Row>{{"", "", ""}}));
        page->OnOK();
        QCOMPARE(page->m_arrTracks.GetSize(), INT_PTR(1));
        // Three empty fields, each followed by its separator; an empty row is written out, not
        // skipped.
        QCOMPARE(Q(page->m_arrTracks[0]), QStringLiteral("|||"));
    }

    void addCancelledChangesNothing()
    {
        auto page = FivePages();
        Row shown;
        CancelTrackDialog(&shown);
        Press(*page, IDC_ADD);
        QVERIFY(!ModalTimedOut());
        // For a new track the dialog opens with empty edits, although row 0 is selected in the
        // list.
        QCOMPARE(shown, (Row{"", "", ""}));
        QCOMPARE(Rows(*page), (QVector<Row>{kA, kB, kC, kD, kE}));
    }

    // With rows 1 and 3 selected, only row 1 is shown and changed. Row 3 keeps its cells, and both
    // stay selected.
    void editOpensTheFirstSelectedRowAndReplacesItsCells()
    {
        auto page = FivePages();
        Select(*page, {1, 3});
        Row shown;
        AnswerTrackDialog("B2.mp3", "b", "b2.jpg", &shown);
        Press(*page, IDC_EDIT_TRACK);
        QVERIFY(!ModalTimedOut());
        QCOMPARE(shown, kB);
        QCOMPARE(Rows(*page), (QVector<Row>{kA, {"B2.mp3", "b", "b2.jpg"}, kC, kD, kE}));
        QCOMPARE(SelectedRows(*page), (QVector<int>{1, 3}));
    }

    void editWithoutSelectionOpensNothing()
    {
        auto page = FivePages();
        Select(*page, {});
        // Starts true, so the check below can pass only after RefuseAnyModal has written false to
        // it.
        bool opened = true;
        RefuseAnyModal(&opened);
        Press(*page, IDC_EDIT_TRACK);
        // Lets the event loop run for a while, so that a dialog opening late would be noticed too.
        QTest::qWait(350);
        QVERIFY(!opened);
        QCOMPARE(Rows(*page), (QVector<Row>{kA, kB, kC, kD, kE}));
    }

    void doubleClickEditsTheRowAndCancelChangesNothing()
    {
        auto page = FivePages();
        QTreeWidget* list = List(*page);
        // In viewport coordinates, which is why the mouse events go to the viewport. It serves for
        // both double-clicks because the rows do not move in between.
        QRect rect = list->visualItemRect(list->topLevelItem(3));
        // A plain click moves the selection from row 0, where it starts, to row 3.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        Row shown;
        CancelTrackDialog(&shown);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(!ModalTimedOut());
        QCOMPARE(shown, kD);
        QCOMPARE(Rows(*page), (QVector<Row>{kA, kB, kC, kD, kE}));

        AnswerTrackDialog("d.mp3", "d", "d.png");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(!ModalTimedOut());
        QCOMPARE(Rows(*page)[3], (Row{"d.mp3", "d", "d.png"}));
    }

    void removeDeletesEverySelectedRow()
    {
        auto page = FivePages();
        Select(*page, {1, 3});
        Press(*page, IDC_REMOVE);
        QCOMPARE(Rows(*page), (QVector<Row>{kA, kC, kE}));
        // The selection goes with the removed rows and does not pass to a neighbour, so the second
        // press has nothing to act on.
        QVERIFY(SelectedRows(*page).isEmpty());
        // Nothing selected: nothing happens.
        Press(*page, IDC_REMOVE);
        QCOMPARE(Rows(*page), (QVector<Row>{kA, kC, kE}));
    }

    void removeAllEmptiesTheListAndOkWritesNothing()
    {
        auto page = FivePages();
        Press(*page, IDC_REMOVE_ALL);
        QCOMPARE(Rows(*page).size(), 0);
        // The array still holds the five entries it was opened with, so a size of 0 shows that OK
        // replaces its contents instead of adding to them.
        page->OnOK();
        QCOMPARE(page->m_arrTracks.GetSize(), INT_PTR(0));
    }

    void moveUpMovesOnlyTheFirstSelectedRow()
    {
        auto page = FivePages();
        Select(*page, {1, 3});
        Press(*page, IDC_MOVE_UP);
        // Row 1 changes places with row 0, while row 3, selected as well, stays where it is.
        QCOMPARE(Rows(*page), (QVector<Row>{kB, kA, kC, kD, kE}));
        QCOMPARE(SelectedRows(*page), (QVector<int>{0, 3}));
        // The current item follows the moved row, not the one it passed.
        QCOMPARE(List(*page)->currentItem(), List(*page)->topLevelItem(0));
    }

    void moveDownSwapsWithTheRowBelow()
    {
        auto page = FivePages();
        Select(*page, {1, 3});
        Press(*page, IDC_MOVE_DOWN);
        QCOMPARE(Rows(*page), (QVector<Row>{kA, kC, kB, kD, kE}));
        // The moved row takes its selection along from 1 to 2, and row 3 keeps its own.
        QCOMPARE(SelectedRows(*page), (QVector<int>{2, 3}));
        QCOMPARE(List(*page)->currentItem(), List(*page)->topLevelItem(2));
    }

    void movesAtTheEdgesAndWithoutSelectionDoNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("selected");
        QTest::newRow("up on the first row") << IDC_MOVE_UP << 0;
        QTest::newRow("down on the last row") << IDC_MOVE_DOWN << 4;
        // A selected value of -1 stands for no selection.
        QTest::newRow("up, nothing selected") << IDC_MOVE_UP << -1;
        QTest::newRow("down, nothing selected") << IDC_MOVE_DOWN << -1;
    }
    void movesAtTheEdgesAndWithoutSelectionDoNothing()
    {
        QFETCH(int, button);
        QFETCH(int, selected);
        auto page = FivePages();
        if (selected >= 0)
            Select(*page, {selected});
        else
            Select(*page, {});
        Press(*page, button);
        QCOMPARE(Rows(*page), (QVector<Row>{kA, kB, kC, kD, kE}));
        // A refused move must not drop the selection either.
        QVector<int> expected = selected >= 0 ? QVector<int>{selected} : QVector<int>{};
        QCOMPARE(SelectedRows(*page), expected);
    }

    void okWritesEachRowWithItsClosingSeparator()
    {
        auto page = OpenPage({L"a.mp3|A|a.jpg", L"b.mp3|B"});
        // OK normalises the entries: the first gains its closing separator, the second an empty
        // image and the separator after it. The count stays 2 because the old entries are
        // replaced.
        page->OnOK();
        QCOMPARE(page->m_arrTracks.GetSize(), INT_PTR(2));
        QCOMPARE(Q(page->m_arrTracks[0]), QStringLiteral("a.mp3|A|a.jpg|"));
        QCOMPARE(Q(page->m_arrTracks[1]), QStringLiteral("b.mp3|B||"));
    }

    void pageIsCreatedFromItsRunTimeClass()
    {
        QCOMPARE(QString::fromLatin1(CJukeletDlg::staticMetaObject.className()),
                 QStringLiteral("CJukeletDlg"));
        // newInstance finds only constructors marked for the meta-object system and otherwise
        // returns null, which the cast passes on and the check below catches. The new page belongs
        // to the caller.
        std::unique_ptr<QObject> made(CJukeletDlg::staticMetaObject.newInstance());
        QVERIFY(qobject_cast<CJukeletDlg*>(made.get()));
        QCOMPARE(qobject_cast<CJukeletDlg*>(made.get())->Caption(), QStringLiteral("Tracks"));
    }
};

// Supplies main with an application object and runs the slots. The moc include below is needed
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TracksPageTests)
#include "TracksPageTests.moc"
