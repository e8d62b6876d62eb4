// The editor as desktop users expect it: long texts kept whole, Delete and drops on the track list,
// Browse starting where the field points, type-ahead with spaces in the font list and a list wide
// enough for its names, and what the colour buttons, the track list and the popup show (measured
// from grabs in a light and a dark palette).
#include "res/ResourceIds.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/ColorPopup.h"
#include "ui/JukeletDlg.h"
#include "ui/SettingsPage.h"
#include "ui/TrackDlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <cmath>
#include <memory>

using namespace edtest;

namespace
{
// Contrast ratio of two colours, from their relative luminance (sRGB).
double Contrast(QColor a, QColor b)
{
    auto luminance = [](QColor c)
    {
        auto lin = [](double v)
        {
            v /= 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
    };
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Dark, QColor(0x23, 0x23, 0x23));
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

QTreeWidget* List(CJukeletDlg& page)
{
    return Control<QTreeWidget>(&page, IDC_TRACK_LIST);
}

QStringList Files(CJukeletDlg& page)
{
    QStringList files;
    for (int i = 0; i < List(page)->topLevelItemCount(); ++i)
        files << List(page)->topLevelItem(i)->text(0);
    return files;
}

std::unique_ptr<CJukeletDlg> OpenTracks(const QStringList& entries)
{
    auto page = std::make_unique<CJukeletDlg>();
    for (const QString& entry : entries)
        page->m_arrTracks.Add(C(entry));
    page->Create();
    page->show();
    return page;
}

std::unique_ptr<CSettingsPage> OpenSettings()
{
    auto page = std::make_unique<CSettingsPage>();
    page->m_strFontName = L"Arial";
    page->m_nFontSize = 10;
    page->Create();
    page->show();
    return page;
}

// Drags data onto the track list's viewport as a file manager does; true when the list took it.
bool Drop(CJukeletDlg& page, QMimeData* data)
{
    QWidget* target = List(page)->viewport();
    QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

CColorPopup* OpenPopup()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* popup = dynamic_cast<CColorPopup*>(widget); popup && popup->isVisible())
            return popup;
    return nullptr;
}
} // namespace

class DesktopHabitsTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { jktest::Module(); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    // Longer than the 32,767 characters a Qt edit takes by default: Edit..., OK, and the page's OK
    // give the entry back whole.
    void longTextsSurviveEditAndOk()
    {
        const QString file =
            QStringLiteral("/music/") + QString(40000, QLatin1Char('f')) + QStringLiteral(".mp3");
        const QString title = QString(40000, QLatin1Char('t')) + QStringLiteral("end");
        const QString image = QString(33000, QLatin1Char('i'));
        auto page =
            OpenTracks({file + QLatin1Char('|') + title + QLatin1Char('|') + image + QLatin1Char('|')});
        QString shownTitle;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* dialog)
            {
                shownTitle = Control<QLineEdit>(dialog, IDC_TRACK_TITLE)->text();
                Control<QPushButton>(dialog, IDC_DIALOG_OK)->click();
            });
        Control<QPushButton>(page.get(), IDC_EDIT_TRACK)->click(); // row 0 is selected on opening
        QVERIFY(!ModalTimedOut());
        QCOMPARE(shownTitle.size(), title.size());
        page->OnOK();
        QCOMPARE(page->m_arrTracks.GetSize(), INT_PTR(1));
        QCOMPARE(Q(page->m_arrTracks[0]),
                 file + QLatin1Char('|') + title + QLatin1Char('|') + image + QLatin1Char('|'));
        // Typed or pasted, a long text is not cut either.
        CTrackDlg dialog;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                Control<QLineEdit>(open, IDC_TRACK_TITLE)->insert(title);
                Control<QPushButton>(open, IDC_DIALOG_OK)->click();
            });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        QCOMPARE(Q(dialog.m_strTitle), title);
    }

    void deleteRemovesTheSelectedRows()
    {
        auto page = OpenTracks({"a.mp3|A||", "b.mp3|B||", "c.mp3|C||", "d.mp3|D||"});
        QTreeWidget* list = List(*page);
        list->setFocus();
        // Row 0 is selected on opening: Delete takes it at once.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(Files(*page), (QStringList{"b.mp3", "c.mp3", "d.mp3"}));
        list->clearSelection();
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(2)->setSelected(true);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(Files(*page), (QStringList{"c.mp3"}));
        // Nothing selected: nothing happens.
        list->clearSelection();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(Files(*page), (QStringList{"c.mp3"}));
    }

    void noRowIsSelectedOnAnEmptyList()
    {
        auto page = OpenTracks({});
        QCOMPARE(List(*page)->selectedItems().size(), 0);
    }

    // Files dropped from a file manager become rows as Add's multiple choice makes them: in the
    // order given, titled and pictured from their tags; folders and remote addresses are left out.
    void droppedFilesBecomeTracks()
    {
        QTemporaryDir folder;
        for (const char* name : {"vorbis.flac", "id3v2.mp3", "untagged track.mp3"})
            QVERIFY(QFile::copy(QStringLiteral(TAG_FIXTURES_DIR "/") + QLatin1String(name),
                                folder.filePath(QLatin1String(name))));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("a folder")));
        auto page = OpenTracks({"kept.mp3|Kept||"});
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder.filePath("id3v2.mp3")),
                      QUrl::fromLocalFile(folder.filePath("a folder")),
                      QUrl(QStringLiteral("https://example.com/remote.mp3")),
                      QUrl::fromLocalFile(folder.filePath("untagged track.mp3")),
                      QUrl::fromLocalFile(folder.filePath("vorbis.flac"))});
        QVERIFY(Drop(*page, &data));
        QTreeWidget* list = List(*page);
        QCOMPARE(Files(*page),
                 (QStringList{"kept.mp3", folder.filePath("id3v2.mp3"), folder.filePath("untagged track.mp3"),
                              folder.filePath("vorbis.flac")}));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Song One - The Band"));
        QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("untagged track"));
        QCOMPARE(list->topLevelItem(3)->text(1), QStringLiteral("Lossless - Quartet"));
        QCOMPARE(QFileInfo(list->topLevelItem(1)->text(2)).absolutePath(), folder.filePath("covers"));
        QVERIFY(list->topLevelItem(2)->text(2).isEmpty());

        // Nothing but a folder and a web address: the drop is refused and nothing changes.
        QMimeData nothing;
        nothing.setUrls(
            {QUrl::fromLocalFile(folder.filePath("a folder")), QUrl("https://example.com/x.mp3")});
        QVERIFY(!Drop(*page, &nothing));
        QMimeData text;
        text.setText(QStringLiteral("/music/a.mp3"));
        QVERIFY(!Drop(*page, &text));
        QCOMPARE(List(*page)->topLevelItemCount(), 4);

        // A name holding "|" would split its entry: the drop is refused as a whole, with the
        // Track dialog's message, and nothing is added.
        QFile bar(folder.filePath("a|b.mp3"));
        QVERIFY(bar.open(QIODevice::WriteOnly));
        bar.close();
        QMimeData split;
        split.setUrls(
            {QUrl::fromLocalFile(folder.filePath("id3v2.mp3")), QUrl::fromLocalFile(bar.fileName())});
        QString message;
        AnswerMessageBox(&message);
        QVERIFY(Drop(*page, &split));
        QVERIFY(!ModalTimedOut());
        QCOMPARE(message, QString::fromWCharArray(CTrackDlg::kSeparatorRefused));
        QCOMPARE(List(*page)->topLevelItemCount(), 4);
    }

    void browseStartsInTheFolderOfTheField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("browse");
        QTest::addColumn<QString>("text");   // relative to the temporary folder when not absolute
        QTest::addColumn<QString>("folder"); // expected start folder, relative; empty: any
        QTest::addColumn<QString>("name");   // expected name filled in
        QTest::newRow("audio file") << IDC_TRACK_FILE << IDC_BROWSE_FILE << "music/song one.mp3"
                                    << "music"
                                    << "song one.mp3";
        QTest::newRow("image") << IDC_TRACK_IMAGE << IDC_BROWSE_IMAGE << "music/covers/one.jpg"
                               << "music/covers"
                               << "one.jpg";
        QTest::newRow("a file that is not there yet") << IDC_TRACK_FILE << IDC_BROWSE_FILE << "music/new.mp3"
                                                      << "music"
                                                      << "new.mp3";
        QTest::newRow("a folder that is gone") << IDC_TRACK_FILE << IDC_BROWSE_FILE << "gone/song.mp3"
                                               << ""
                                               << "";
        QTest::newRow("a web address") << IDC_TRACK_FILE << IDC_BROWSE_FILE << "https://example.com/a.mp3"
                                       << ""
                                       << "";
    }
    void browseStartsInTheFolderOfTheField()
    {
        QFETCH(int, field);
        QFETCH(int, browse);
        QFETCH(QString, text);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("music/covers")));
        QFile(root.filePath("music/song one.mp3")).open(QIODevice::WriteOnly);
        QFile(root.filePath("music/covers/one.jpg")).open(QIODevice::WriteOnly);
        const QString path = text.contains(QLatin1String("://")) ? text : root.filePath(text);

        QString startFolder, filledName;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* dialog)
            {
                Control<QLineEdit>(dialog, field)->setText(path);
                WhenModal<QFileDialog>(
                    [&](QFileDialog* files)
                    {
                        startFolder = files->directory().absolutePath();
                        if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                            filledName = edit->text();
                        files->reject();
                    });
                Control<QPushButton>(dialog, browse)->click();
                // Cancelled: the field keeps its text.
                QCOMPARE(Control<QLineEdit>(dialog, field)->text(), path);
                dialog->reject();
            });
        CTrackDlg dialog;
        dialog.DoModal();
        QVERIFY(!ModalTimedOut());
        if (!folder.isEmpty())
            QCOMPARE(startFolder, QDir(root.filePath(folder)).absolutePath());
        else
            QVERIFY(!startFolder.startsWith(root.path()));
        QCOMPARE(filledName, name);
    }

    // Type-ahead in the font list: a space while typing belongs to the name; a space alone still
    // opens the list. The faces are set here, so that the test holds whatever fonts are installed.
    void typingANameWithSpacesSelectsIt()
    {
        // Keys typed within the interval make one search; a long one, so that a loaded machine
        // does not split the name. A new search starts after a key that types nothing.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(10000);
        auto page = OpenSettings();
        QComboBox* names = page->m_comboFontName.GetComboBox();
        names->clear();
        for (const char* face :
             {"Courier", "Courier 10 Pitch", "Courier New", "Courier Prime", "Nimbus Mono"})
            page->m_comboFontName.AddString(C(QString::fromUtf8(face)));
        auto newSearch = [names]
        {
            names->view()->keyboardSearch(QString());
            QTest::keyClick(names, Qt::Key_Control);
        };
        names->setCurrentIndex(-1);
        names->setFocus();
        QTest::keyClicks(names, QStringLiteral("Courier New"));
        QCOMPARE(names->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(Q(page->m_strFontName), QStringLiteral("Courier New"));
        QVERIFY(!names->view()->isVisible());
        // Typed with Shift for the capitals, as on a keyboard.
        newSearch();
        QTest::keyClick(names, 'N', Qt::ShiftModifier);
        QCOMPARE(names->currentText(), QStringLiteral("Nimbus Mono"));
        newSearch();
        for (QChar c : QStringLiteral("Courier P"))
            QTest::keyClick(names, c.toLatin1(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(names->currentText(), QStringLiteral("Courier Prime"));
        QCOMPARE(Q(page->m_strFontName), QStringLiteral("Courier Prime"));
        // A space with nothing being typed opens the list.
        newSearch();
        QTest::keyClick(names, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(names->view()->isVisible(), 5000);
        names->hidePopup();
        QApplication::setKeyboardInputInterval(interval);
    }

    void theOpenFontListIsWideEnoughForItsLongestName()
    {
        auto page = OpenSettings();
        QComboBox* names = page->m_comboFontName.GetComboBox();
        const QString longest = QStringLiteral("Century Schoolbook L Extra Condensed Oblique");
        page->m_comboFontName.AddString(C(longest));
        names->showPopup();
        QTRY_VERIFY_WITH_TIMEOUT(names->view()->isVisible(), 5000);
        QAbstractItemView* view = names->view();
        QVERIFY2(view->viewport()->width() >= view->fontMetrics().horizontalAdvance(longest),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(view->viewport()->width())
                                .arg(view->fontMetrics().horizontalAdvance(longest))));
        SaveScreenshot(view->window(), QStringLiteral("font-list-open"));
        names->hidePopup();
    }

    // The swatch's outline and the focus of a colour button stand out 3:1 from the button face, in
    // both palettes, also for a swatch of the face's own colour; the empty track list shows focus.
    void swatchOutlineAndFocusStandOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void swatchOutlineAndFocusStandOut()
    {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
        auto page = OpenSettings();
        const QColor face = QApplication::palette().color(QPalette::Button);
        CColorPicker& picker = page->m_pickerBackground;
        picker.SetColor(RGB(face.red(), face.green(), face.blue()));
        QAbstractButton* button = picker.GetButton();
        page->activateWindow();
        page->setFocus();
        QImage plain = button->grab().toImage();
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        SaveScreenshot(button, QStringLiteral("picker-face-colour") + suffix);
        // The swatch starts 3 pixels in; its outline is its outermost ring.
        const QColor outline = plain.pixelColor(3, 3);
        QVERIFY2(Contrast(outline, face) >= 3.0, qPrintable(outline.name()));
        QCOMPARE(plain.pixelColor(4, 4), face);

        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        QImage focused = button->grab().toImage();
        SaveScreenshot(button, QStringLiteral("picker-focused") + suffix);
        // A ring of two pixels at the edge, all round.
        const int w = focused.width(), h = focused.height();
        for (QPoint p : {QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w / 3, 0), QPoint(w / 3, 1),
                         QPoint(w / 3, h - 1), QPoint(w / 3, h - 2), QPoint(w - 1, h / 2)})
            QVERIFY2(
                Contrast(focused.pixelColor(p), face) >= 3.0,
                qPrintable(
                    QStringLiteral("(%1,%2) %3").arg(p.x()).arg(p.y()).arg(focused.pixelColor(p).name())));
        QVERIFY(Contrast(plain.pixelColor(1, h / 2), face) < 3.0);

        auto tracks = OpenTracks({});
        QTreeWidget* list = List(*tracks);
        tracks->activateWindow();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QImage empty = list->grab().toImage();
        SaveScreenshot(list, QStringLiteral("empty-list-focused") + suffix);
        const QColor base = QApplication::palette().color(QPalette::Base);
        for (QPoint p :
             {QPoint(0, empty.height() / 2), QPoint(1, empty.height() / 2),
              QPoint(empty.width() / 2, empty.height() - 1), QPoint(empty.width() - 2, empty.height() / 2)})
            QVERIFY2(Contrast(empty.pixelColor(p), base) >= 3.0 ||
                         Contrast(empty.pixelColor(p), QApplication::palette().color(QPalette::Window)) >=
                             3.0,
                     qPrintable(empty.pixelColor(p).name()));
        tracks->setFocus();
        QTRY_VERIFY(!list->hasFocus());
        QImage unfocused = list->grab().toImage();
        QVERIFY(unfocused.pixelColor(1, unfocused.height() / 2) != empty.pixelColor(1, empty.height() / 2));
    }

    // Opened on a colour outside the grid, the More Colors box is marked; the first Down moves the
    // focus there, and that must show.
    void theFirstDownShowsWhereTheFocusWent()
    {
        auto page = OpenSettings();
        page->m_pickerText.SetColor(RGB(0x12, 0x34, 0x56));
        page->m_pickerText.GetButton()->click();
        CColorPopup* popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popup = OpenPopup()) != nullptr, 5000);
        QCOMPARE(popup->GetMarked(), -2);
        RECT box = popup->GetMoreBox();
        const QRect area(box.left, box.top, box.right - box.left, box.bottom - box.top);
        QImage before = popup->grab(area).toImage();
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->GetHover(), -2);
        QImage after = popup->grab(area).toImage();
        SaveScreenshot(popup, QStringLiteral("popup-more-colors-focused"));
        QVERIFY(before != after);
        QTest::keyClick(popup, Qt::Key_Escape);
    }
};

QTEST_MAIN(DesktopHabitsTests)
#include "DesktopHabitsTests.moc"
