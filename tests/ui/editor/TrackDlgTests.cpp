// The Track dialog: its texts in and out, browsing with the two filters, and the "|" refusal.
#include "platform/qt/DialogLayoutFileDialog.h"
#include "res/ResourceIds.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/TrackDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace edtest;

namespace
{
// Takes any widget, so the callbacks can pass the open dialog they are handed.
QLineEdit* Edit(QWidget* dialog, int id)
{
    return Control<QLineEdit>(dialog, id);
}

// Picks path in the next file dialog (or cancels it when path is empty), noting its filters.
void AnswerFileDialog(const QString& path, QStringList* filters = nullptr, QString* selectedFilter = nullptr)
{
    // Call this before the click that opens the dialog: the click does not return until the dialog
    // has closed. The lambda copies the path and the two pointers, so what these point to must
    // live until then.
    WhenModal<QFileDialog>(
        [=](QFileDialog* dialog)
        {
            // Noted before the dialog is answered, so a cancelled dialog reports its filters as
            // well.
            if (filters)
                *filters = dialog->nameFilters();
            if (selectedFilter)
                *selectedFilter = dialog->selectedNameFilter();
            if (path.isEmpty())
            {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // selectFile fills the name box relative to a folder that the dialog's file model may
            // still be loading; an absolute path in the box is accepted whatever the model knows.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            // QFileDialog::accept is protected, whereas QDialog::accept is public and virtual. The
            // cast makes the call legal and still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
}

// Leaves a file of one byte in the temporary folder, enough for a dialog that wants an existing
// file. The QFile closes on return, so the content is written before the path is used.
QString MakeFile(const QTemporaryDir& dir, const QString& name)
{
    QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}
} // namespace

// DoModal blocks until the dialog ends, so each dialog test first registers a callback with
// WhenModal, acts on the open dialog there, and compares after DoModal has returned. Locals
// captured by reference carry what was seen out of the callback.
class TrackDlgTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { jktest::Module(); }

    // Changes just the title while the dialog is open, so the two untouched fields show a plain
    // round trip and the title shows that the edit's text wins over the old member.
    void membersGoIntoTheEditsAndBackOnOk()
    {
        CTrackDlg dialog;
        dialog.m_strFile = L"C:\\Music\\song.mp3";
        dialog.m_strImage = L"C:\\Pics\\cover.jpg";
        dialog.m_strTitle = L"Song";
        QStringList shown;
        // Has to be registered ahead of DoModal, which would otherwise wait with nobody to press a
        // button.
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                shown << Edit(open, IDC_TRACK_FILE)->text() << Edit(open, IDC_TRACK_IMAGE)->text()
                      << Edit(open, IDC_TRACK_TITLE)->text();
                Edit(open, IDC_TRACK_TITLE)->setText(QStringLiteral("Song (live)"));
                // This click ends the dialog, so texts that are to be checked as shown must be
                // taken before it.
                Control<QPushButton>(open, IDC_DIALOG_OK)->click();
            });
        // QCOMPARE wants both sides to have the same type, hence the cast of IDOK to DoModal's
        // result type.
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        // Asked after DoModal, so that a dialog which had to be ended by the helper's time limit
        // does not pass as a normal close.
        QVERIFY(!ModalTimedOut());
        QCOMPARE(shown, (QStringList{"C:\\Music\\song.mp3", "C:\\Pics\\cover.jpg", "Song"}));
        QCOMPARE(Q(dialog.m_strFile), QStringLiteral("C:\\Music\\song.mp3"));
        QCOMPARE(Q(dialog.m_strImage), QStringLiteral("C:\\Pics\\cover.jpg"));
        QCOMPARE(Q(dialog.m_strTitle), QStringLiteral("Song (live)"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Track"));
    }

    // No field is required: OK accepts an untouched dialog and leaves the three members empty.
    void okWithEveryFieldEmptyGivesThreeEmptyTexts()
    {
        CTrackDlg dialog;
        WhenModal<CTrackDlg>([](CTrackDlg* open) { Control<QPushButton>(open, IDC_DIALOG_OK)->click(); });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        QVERIFY(dialog.m_strFile.IsEmpty() && dialog.m_strImage.IsEmpty() && dialog.m_strTitle.IsEmpty());
    }

    // Checks the result alone. That cancelling leaves the member as it was is covered by
    // browseCancelledLeavesEveryFieldAsTyped.
    void cancelEndsWithCancel()
    {
        CTrackDlg dialog;
        WhenModal<CTrackDlg>(
            [](CTrackDlg* open)
            {
                Edit(open, IDC_TRACK_FILE)->setText(QStringLiteral("typed.mp3"));
                Control<QPushButton>(open, IDC_DIALOG_CANCEL)->click();
            });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDCANCEL));
        QVERIFY(!ModalTimedOut());
    }

    // The button's id also decides which field receives the path and which one must keep its typed
    // text.
    void browsingKeepsWhatWasTypedInTheOtherFields_data()
    {
        QTest::addColumn<int>("browse");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("audio file") << IDC_BROWSE_FILE << "song.m4a"
                                    << QStringList{"Audio Files (*.mp3 *.m4a)", "All Files (*)"};
        QTest::newRow("image") << IDC_BROWSE_IMAGE << "cover.webp"
                               << QStringList{"Images (*.jpg *.gif *.png *.webp)", "All Files (*)"};
        // "All Files" takes any file, whatever its extension.
        QTest::newRow("any file as audio")
            << IDC_BROWSE_FILE << "notes.txt" << QStringList{"Audio Files (*.mp3 *.m4a)", "All Files (*)"};
    }
    // A browse must not bring back old members over typed text. The members start as "old.mp3" and
    // "old.jpg" while the other edit says "typed", so refreshing the controls without reading them
    // first would show.
    void browsingKeepsWhatWasTypedInTheOtherFields()
    {
        QFETCH(int, browse);
        QFETCH(QString, chosen);
        QFETCH(QStringList, filters);
        QTemporaryDir folder;
        // The file really exists, since the file dialog may refuse a name it cannot find.
        QString path = MakeFile(folder, chosen);

        CTrackDlg dialog;
        dialog.m_strFile = L"old.mp3";
        dialog.m_strImage = L"old.jpg";
        QStringList seenFilters;
        QString seenSelected;
        QStringList after;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                Edit(open, IDC_TRACK_TITLE)->setText(QStringLiteral("Typed title"));
                // Types into the field that is not browsed: with the audio button that is the
                // image, with the image button the file.
                Edit(open, browse == IDC_BROWSE_FILE ? IDC_TRACK_IMAGE : IDC_TRACK_FILE)
                    ->setText(QStringLiteral("typed"));
                // A second modal inside the first: its answer is registered here, and the click on
                // the next line returns once the file dialog has closed.
                AnswerFileDialog(path, &seenFilters, &seenSelected);
                Control<QPushButton>(open, browse)->click();
                // Read between browse and OK, so it shows what the edits held and not what OK made
                // of them.
                after << Edit(open, IDC_TRACK_FILE)->text() << Edit(open, IDC_TRACK_IMAGE)->text()
                      << Edit(open, IDC_TRACK_TITLE)->text();
                Control<QPushButton>(open, IDC_DIALOG_OK)->click();
            });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        QVERIFY(!ModalTimedOut());
        QCOMPARE(seenFilters, filters);
        // The dialog opens on the specific filter, not on "All Files".
        QCOMPARE(seenSelected, filters.first());
        // The dialog shows paths with the platform's own separators, whereas QTemporaryDir gives
        // forward slashes.
        QString native = QDir::toNativeSeparators(path);
        QStringList expected = browse == IDC_BROWSE_FILE ? QStringList{native, "typed", "Typed title"}
                                                         : QStringList{"typed", native, "Typed title"};
        QCOMPARE(after, expected);
        QCOMPARE(Q(dialog.m_strTitle), QStringLiteral("Typed title"));
        QCOMPARE(Q(browse == IDC_BROWSE_FILE ? dialog.m_strFile : dialog.m_strImage), native);
    }

    // Each pair of the filter text becomes one entry that names its patterns once, in the form
    // from which Qt reads them.
    void filterEntriesNameTheirPatternsOnce_data()
    {
        // The input holds pairs of description and patterns split by "|" and closed by "||".
        // Patterns are separated by semicolons there and by spaces in the result.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("entries");
        // The list in the description uses commas and the patterns use semicolons, yet they count
        // as the same list and appear once. "*.*" turns into "*", which also matches names without
        // a dot.
        QTest::newRow("description lists its patterns")
            << "Audio Files (*.mp3, *.m4a)|*.mp3;*.m4a|All Files (*.*)|*.*||"
            << QStringList{"Audio Files (*.mp3 *.m4a)", "All Files (*)"};
        QTest::newRow("description without patterns")
            << "Audio|*.mp3;*.m4a||" << QStringList{"Audio (*.mp3 *.m4a)"};
        // "(mine)" is not a pattern list, so it stays part of the description and the patterns are
        // added behind it.
        QTest::newRow("parentheses that are not the patterns")
            << "Songs (mine)|*.mp3||" << QStringList{"Songs (mine) (*.mp3)"};
        // The description names one pattern and the filter two. As they differ, the description
        // stays whole and the real patterns follow.
        QTest::newRow("a list of other patterns is kept")
            << "Audio (*.mp3)|*.mp3;*.ogg||" << QStringList{"Audio (*.mp3) (*.mp3 *.ogg)"};
        QTest::newRow("blanks around the patterns")
            << "Images ( *.png ; *.gif )| *.png ; *.gif ||" << QStringList{"Images (*.png *.gif)"};
        // The first description is empty, so reading stops at once and the valid Audio pair behind
        // it is not reached.
        QTest::newRow("an empty description ends the list") << "|*.mp3|Audio|*.mp3||" << QStringList{};
    }
    // Calls the conversion directly, with no dialog open. The wide string is a named local so that
    // its buffer lives through the call.
    void filterEntriesNameTheirPatternsOnce()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, entries);
        std::wstring text = filter.toStdWString();
        QCOMPARE(CFileDialog::NameFilters(text.c_str()), entries);
    }

    // Cancels both browse buttons in turn. Neither may touch an edit, and cancelling the track
    // dialog afterwards must leave the member at its old value.
    void browseCancelledLeavesEveryFieldAsTyped()
    {
        CTrackDlg dialog;
        dialog.m_strFile = L"member.mp3";
        QStringList after;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                Edit(open, IDC_TRACK_FILE)->setText(QStringLiteral("typed.mp3"));
                Edit(open, IDC_TRACK_IMAGE)->setText(QStringLiteral("typed.jpg"));
                Edit(open, IDC_TRACK_TITLE)->setText(QStringLiteral("Typed"));
                AnswerFileDialog(QString());
                Control<QPushButton>(open, IDC_BROWSE_FILE)->click();
                // Each answer serves one file dialog, so the second browse needs its own.
                AnswerFileDialog(QString());
                Control<QPushButton>(open, IDC_BROWSE_IMAGE)->click();
                after << Edit(open, IDC_TRACK_FILE)->text() << Edit(open, IDC_TRACK_IMAGE)->text()
                      << Edit(open, IDC_TRACK_TITLE)->text();
                Control<QPushButton>(open, IDC_DIALOG_CANCEL)->click();
            });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDCANCEL));
        QVERIFY(!ModalTimedOut());
        QCOMPARE(after, (QStringList{"typed.mp3", "typed.jpg", "Typed"}));
        QCOMPARE(Q(dialog.m_strFile), QStringLiteral("member.mp3"));
    }

    // Browse on a tagged file (made by tests/tags/make-fixtures.sh) fills what is empty, never what
    // was typed; the cover goes into "covers" inside the file's folder.
    void browseFillsAnEmptyTitleAndImageFromTheTags_data()
    {
        // Each row sets what was typed before the browse and what the title and image must be
        // after it. An empty typed text stands for a field that may be filled.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("typedTitle");
        QTest::addColumn<QString>("typedImage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("coverAsImage");
        QTest::addColumn<QString>("copyAs"); // the file's name in the folder, else the fixture's
        // The title is built as the tag's title, then " - ", then the artist, and the embedded
        // picture becomes the image.
        QTest::newRow("both empty") << "id3v2.mp3"
                                    << ""
                                    << ""
                                    << "Song One - The Band" << true << QString();
        QTest::newRow("typed title kept") << "id3v2.mp3"
                                          << "My title"
                                          << ""
                                          << "My title" << true << QString();
        QTest::newRow("typed image kept") << "id3v2.mp3"
                                          << ""
                                          << "mine.jpg"
                                          << "Song One - The Band" << false << QString();
        // With both fields typed the tags change nothing, and no "covers" folder may appear.
        QTest::newRow("both typed") << "id3v2.mp3"
                                    << "My title"
                                    << "mine.jpg"
                                    << "My title" << false << QString();
        // Japanese and Cyrillic in one title show that the tag text gets through as Unicode,
        // without a detour through a local code page.
        QTest::newRow("non-ASCII tags")
            << "vorbis.ogg"
            << ""
            << "" << QString::fromUtf8("夜明けの歌 - Ансамбль") << true << QString();
        // Without tags the title is the file's name less its extension, with the blank kept.
        QTest::newRow("untagged: the file name") << "untagged track.mp3"
                                                 << ""
                                                 << ""
                                                 << "untagged track" << false << QString();
        // Tags and file names are outside text: the title shows them as written, none of it is markup.
        QTest::newRow("markup in the tags: escaped")
            << "markup-tags.mp3"
            << ""
            << ""
            << "&lt;img src=x onerror=alert(1)&gt; - R&amp;B &amp;amp; Soul" << false << QString();
        // Here the name itself carries the signs: <Untitled> & 'x' becomes &lt;Untitled&gt; &amp;
        // &#39;x&#39;. The file has to be copied under this name, which is what copyAs is for.
        QTest::newRow("markup in the file name: escaped")
            << "untagged track.mp3"
            << ""
            << ""
            << "&lt;Untitled&gt; &amp; &#39;x&#39;" << false << "<Untitled> & 'x'.mp3";
        // The path is still taken, but a file that cannot be read as audio gives no title, not
        // even its own name.
        QTest::newRow("not audio: nothing") << "not-audio.mp3"
                                            << ""
                                            << ""
                                            << "" << false << QString();
    }
    // Works on a copy in a temporary folder, because the browse may create a "covers" folder
    // beside the file and the fixtures must stay as they are.
    void browseFillsAnEmptyTitleAndImageFromTheTags()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, typedTitle);
        QFETCH(QString, typedImage);
        QFETCH(QString, title);
        QFETCH(bool, coverAsImage);
        QFETCH(QString, copyAs);
        QTemporaryDir folder;
        QString path = folder.filePath(copyAs.isEmpty() ? fixture : copyAs);
        QVERIFY(QFile::copy(QStringLiteral(TAG_FIXTURES_DIR "/") + fixture, path));

        CTrackDlg dialog;
        QStringList after;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                // Set in the open dialog and not through the members, so the browse has to look at
                // the edits to know what is empty.
                Edit(open, IDC_TRACK_TITLE)->setText(typedTitle);
                Edit(open, IDC_TRACK_IMAGE)->setText(typedImage);
                AnswerFileDialog(path);
                Control<QPushButton>(open, IDC_BROWSE_FILE)->click();
                after << Edit(open, IDC_TRACK_FILE)->text() << Edit(open, IDC_TRACK_TITLE)->text()
                      << Edit(open, IDC_TRACK_IMAGE)->text();
                Control<QPushButton>(open, IDC_DIALOG_OK)->click();
            });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        QVERIFY(!ModalTimedOut());
        QCOMPARE(after[0], path);
        QCOMPARE(after[1], title);
        QDir covers(folder.filePath(QStringLiteral("covers")));
        // False covers two cases: an image was typed, or the file has no picture to offer. In both
        // the image field must equal the typed text, which is empty in the second.
        if (coverAsImage)
        {
            QCOMPARE(QFileInfo(after[2]).absolutePath(), covers.absolutePath());
            // The cover's name is 32 lower-case hexadecimal digits and ".jpg", not the track's
            // name, so the test checks its form instead of a fixed text.
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}\\.jpg$"))
                         .match(QFileInfo(after[2]).fileName())
                         .hasMatch(),
                     qPrintable(after[2]));
            // The saved cover must match the fixture byte for byte, so the picture is stored as
            // embedded and not encoded anew.
            QFile cover(after[2]), original(QStringLiteral(TAG_FIXTURES_DIR "/cover.jpg"));
            QVERIFY(cover.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
            QCOMPARE(cover.readAll(), original.readAll());
        }
        else
        {
            QCOMPARE(after[2], typedImage);
            // A typed image leaves the music folder as it was.
            QVERIFY(!covers.exists());
        }
        QCOMPARE(Q(dialog.m_strTitle), title);
        // Choosing a single file leaves this array empty; the path is handed back in m_strFile.
        QVERIFY(dialog.m_arrFiles.GetSize() == 0);
    }

    // Browse on files as collections hold them: a WAV tagged in RIFF INFO, an artist without a title,
    // and a file without an embedded cover whose folder has a picture, which becomes the image where it
    // is (cover, folder, front, albumart in that order; any case).
    void browseTakesInfoTagsAndTheFolderPicture_data()
    {
        // Rows without a picture expect an empty image; the others name the file that must win
        // among those placed in the folder.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("pictures"); // placed beside the file
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("image"); // the picture's name in the folder, or empty
        QTest::newRow("WAV with INFO tags")
            << "info.wav" << QStringList{} << "Wave Title - Wave Artist" << QString();
        // The file's name without its extension stands in for the missing title, and the artist
        // still follows it.
        QTest::newRow("artist, no title")
            << "artist-only.mp3" << QStringList{} << "artist-only - Solo" << QString();
        // Both names are accepted ones, but folder ranks before front. The upper-case extension
        // does not matter, and the path keeps the file's own spelling.
        QTest::newRow("folder picture")
            << "untagged track.mp3" << QStringList{"Front.png", "Folder.JPG"} << "untagged track"
            << "Folder.JPG";
        // The title comes from the tags and the image from the folder, so the two are found
        // independently. Here cover ranks before albumart, and .jpeg is accepted.
        QTest::newRow("INFO tags and a folder picture")
            << "info.wav" << QStringList{"albumart.webp", "cover.jpeg"} << "Wave Title - Wave Artist"
            << "cover.jpeg";
        // "scan" is not one of the names looked for, and "cover" is, but not as a .gif. Both must
        // be passed over.
        QTest::newRow("no picture by those names")
            << "untagged track.mp3" << QStringList{"scan.jpg", "cover.gif"} << "untagged track" << QString();
    }
    void browseTakesInfoTagsAndTheFolderPicture()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, pictures);
        QFETCH(QString, title);
        QFETCH(QString, image);
        QTemporaryDir folder;
        QString path = folder.filePath(fixture);
        QVERIFY(QFile::copy(QStringLiteral(TAG_FIXTURES_DIR "/") + fixture, path));
        // The pictures are copies of one JPEG under different names, so the choice can rest on the
        // names alone and not on the content.
        for (const QString& picture : pictures)
            QVERIFY(QFile::copy(QStringLiteral(TAG_FIXTURES_DIR "/cover.jpg"), folder.filePath(picture)));

        CTrackDlg dialog;
        QStringList after;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                AnswerFileDialog(path);
                Control<QPushButton>(open, IDC_BROWSE_FILE)->click();
                after << Edit(open, IDC_TRACK_TITLE)->text() << Edit(open, IDC_TRACK_IMAGE)->text();
                Control<QPushButton>(open, IDC_DIALOG_OK)->click();
            });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        QVERIFY(!ModalTimedOut());
        QCOMPARE(after[0], title);
        // A null QString equals an empty one in the comparison, so rows without a picture simply
        // expect an empty field.
        QCOMPARE(after[1], image.isEmpty() ? QString() : folder.filePath(image));
        // The folder's picture is used where it is: nothing is copied.
        QVERIFY(!QDir(folder.filePath(QStringLiteral("covers"))).exists());
    }

    // The same check runs for each of the three fields, as a separator in just one of them is
    // enough for a refusal.
    void separatorInAnyFieldIsRefusedAndTheTextsStay_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("file") << IDC_TRACK_FILE;
        QTest::newRow("image") << IDC_TRACK_IMAGE;
        QTest::newRow("title") << IDC_TRACK_TITLE;
    }
    // Presses OK twice in one callback. The first press must be refused with the dialog still open
    // and the text intact; the second, after the correction, ends DoModal with IDOK.
    void separatorInAnyFieldIsRefusedAndTheTextsStay()
    {
        QFETCH(int, field);
        CTrackDlg dialog;
        QString message;
        bool stillOpen = false;
        QString kept;
        bool focused = false;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                Edit(open, IDC_TRACK_FILE)->setText(QStringLiteral("a.mp3"));
                Edit(open, IDC_TRACK_IMAGE)->setText(QStringLiteral("a.jpg"));
                Edit(open, IDC_TRACK_TITLE)->setText(QStringLiteral("A"));
                // Overwrites one of the three valid texts, so the refusal can come from this field
                // alone.
                Edit(open, field)->setText(QStringLiteral("x|y"));
                // The refusal appears as a modal box inside the click on OK, so its answer must be
                // waiting before the click.
                AnswerMessageBox(&message);
                Control<QPushButton>(open, IDC_DIALOG_OK)->click();
                // Taken right after the refused click; once DoModal has returned the dialog is
                // closed in any case.
                stillOpen = open->isVisible();
                kept = Edit(open, field)->text();
                // The focus shows the user which field to correct, so it must be the very edit
                // that holds the separator.
                focused = open->focusWidget() == Edit(open, field);
                // Corrected, the same OK goes through.
                Edit(open, field)->setText(QStringLiteral("x-y"));
                Control<QPushButton>(open, IDC_DIALOG_OK)->click();
            });
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        QVERIFY(!ModalTimedOut());
        QCOMPARE(message, QString::fromWCharArray(CTrackDlg::kSeparatorRefused));
        // The message has to show the sign itself, so the user knows what to remove.
        QVERIFY(message.contains(QLatin1Char('|')));
        QVERIFY(stillOpen);
        QCOMPARE(kept, QStringLiteral("x|y"));
        QVERIFY(focused);
        QStringList members{Q(dialog.m_strFile), Q(dialog.m_strImage), Q(dialog.m_strTitle)};
        // Maps the field's id to its place in members: file 0, image 1, title 2. The order must
        // match the list built just above.
        int index = field == IDC_TRACK_FILE ? 0 : field == IDC_TRACK_IMAGE ? 1 : 2;
        QCOMPARE(members[index], QStringLiteral("x-y"));
    }
};

// Makes this a test program of its own, with its own main and application object, apart from the
// Settings page's tests.
QTEST_MAIN(TrackDlgTests)
#include "TrackDlgTests.moc"
