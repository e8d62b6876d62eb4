// The Settings page on its own: every member through its control and back, the two lists, the
// arrows' ranges, typed numbers and the refusal of a text that is not one.
#include "platform/FontEnum.h"
#include "platform/qt/DialogLayoutUpDown.h"
#include "platform/qt/WindowHandle.h"
#include "res/ResourceIds.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/SettingsPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace edtest;

namespace
{
// One row of the numeric table. The loops reach a field through its row instead of by name, so a
// field added to the table is covered by each test that walks it.
struct IntField
{
    int edit;
    int spin;
    // Bounds the arrows but not typing: border width has 99 here, yet typedNumbersAreTakenAsTyped
    // puts 500 in its edit and reads 500 back.
    int upper;
    // A pointer to member needs a page to act on, hence the (*page).*field.member in the loops.
    int CSettingsPage::*member;
};

// The twelve numeric fields: edit, up-down, the arrows' upper bound, member.
const IntField kIntFields[] = {
    {IDC_BACKGROUND_ALPHA, IDC_BACKGROUND_ALPHA_SPIN, 255, &CSettingsPage::m_nBackgroundAlpha},
    {IDC_BORDER_WIDTH, IDC_BORDER_WIDTH_SPIN, 99, &CSettingsPage::m_nBorderWidth},
    {IDC_BORDER_RADIUS, IDC_BORDER_RADIUS_SPIN, 999, &CSettingsPage::m_nBorderRadius},
    {IDC_PADDING_LEFT, IDC_PADDING_LEFT_SPIN, 99, &CSettingsPage::m_nPaddingLeft},
    {IDC_PADDING_TOP, IDC_PADDING_TOP_SPIN, 99, &CSettingsPage::m_nPaddingTop},
    {IDC_PADDING_RIGHT, IDC_PADDING_RIGHT_SPIN, 99, &CSettingsPage::m_nPaddingRight},
    {IDC_PADDING_BOTTOM, IDC_PADDING_BOTTOM_SPIN, 99, &CSettingsPage::m_nPaddingBottom},
    {IDC_SEEK_SPACING, IDC_SEEK_SPACING_SPIN, 999, &CSettingsPage::m_nSeekSpacing},
    {IDC_PLAYLIST_PADDING_LEFT, IDC_PLAYLIST_PADDING_LEFT_SPIN, 99, &CSettingsPage::m_nPlaylistPaddingLeft},
    {IDC_PLAYLIST_PADDING_TOP, IDC_PLAYLIST_PADDING_TOP_SPIN, 99, &CSettingsPage::m_nPlaylistPaddingTop},
    {IDC_PLAYLIST_PADDING_RIGHT, IDC_PLAYLIST_PADDING_RIGHT_SPIN, 99,
     &CSettingsPage::m_nPlaylistPaddingRight},
    {IDC_PLAYLIST_PADDING_BOTTOM, IDC_PLAYLIST_PADDING_BOTTOM_SPIN, 99,
     &CSettingsPage::m_nPlaylistPaddingBottom},
};

// Pairs a colour picker with the member it edits. There is no range to carry, unlike in IntField.
struct ColorField
{
    int picker;
    COLORREF CSettingsPage::*member;
};

// NewPage and the round-trip test derive their colours from a row's position, so both passes over
// the table must run in the same order.
const ColorField kColorFields[] = {
    {IDC_BACKGROUND, &CSettingsPage::m_clrBackground},
    {IDC_TEXT, &CSettingsPage::m_clrText},
    {IDC_BORDER, &CSettingsPage::m_clrBorder},
    {IDC_SEEK_TRACK, &CSettingsPage::m_clrSeekTrack},
    {IDC_SEEK_THUMB, &CSettingsPage::m_clrSeekThumb},
    {IDC_SEEK_THUMB_HOVER, &CSettingsPage::m_clrSeekThumbHover},
    {IDC_PLAYLIST_TEXT, &CSettingsPage::m_clrPlaylistText},
    {IDC_PLAYLIST_TEXT_HOVER, &CSettingsPage::m_clrPlaylistTextHover},
    {IDC_PLAYLIST_BACKGROUND, &CSettingsPage::m_clrPlaylistBackground},
    {IDC_PLAYLIST_BACKGROUND_HOVER, &CSettingsPage::m_clrPlaylistBackgroundHover},
};

// A page whose every member has a value of its own.
std::unique_ptr<CSettingsPage> NewPage(const wchar_t* fontName = L"Arial", int fontSize = 10)
{
    // Members are filled before any control exists. The caller passes the page to Open when it
    // wants to see these values in the controls.
    auto page = std::make_unique<CSettingsPage>();
    page->m_strFontName = fontName;
    page->m_nFontSize = fontSize;
    // Gives 11, 21 and so on up to 121, so two swapped fields cannot pass unnoticed. The last
    // three values, 101, 111 and 121, lie above their arrows' limit of 99, so the page must show
    // and keep them without clamping.
    int n = 1;
    for (const IntField& field : kIntFields)
        (*page).*field.member = 10 * n++ + 1;
    n = 1;
    // The first colour is RGB(20, 248, 3) and the tenth RGB(200, 185, 30). Each channel differs
    // from row to row, so a picker tied to the wrong member gives a mismatch.
    for (const ColorField& field : kColorFields)
    {
        (*page).*field.member = RGB(BYTE(n * 20), BYTE(255 - n * 7), BYTE(n * 3));
        ++n;
    }
    return page;
}

// Create comes first because the lookups by id need the controls to exist. The page is then shown
// so that clicks, keys and focus act on a visible window.
void Open(CSettingsPage& page)
{
    page.Create();
    page.show();
}

QLineEdit* Edit(CSettingsPage& page, int id)
{
    return Control<QLineEdit>(&page, id);
}

// Goes the long way round: FindControl gives the widget, HwndOf its handle, and FromHandle the
// picker that belongs to the handle.
CColorPicker* Picker(CSettingsPage& page, int id)
{
    return CColorPicker::FromHandle(HwndOf(FindControl(&page, id)));
}

QComboBox* Combo(CSettingsPage& page, int id)
{
    return Control<QComboBox>(&page, id);
}

// Aims two pixels below the top edge for up and two pixels above the last row for down. With a
// height of 20 that is y = 2 or y = 17, halfway across in both cases.
void ClickArrow(CUpDownControl* spin, bool up)
{
    QPoint at(spin->width() / 2, up ? 2 : spin->height() - 3);
    QTest::mouseClick(spin, Qt::LeftButton, {}, at);
}

// Describes a TrueType face. The character set matters to the list: fontNameSelection expects the
// one face made with SYMBOL_CHARSET to be left out.
FONT_FACE_REPORT Face(const wchar_t* name, BYTE charSet = ANSI_CHARSET)
{
    FONT_FACE_REPORT face;
    face.faceName = name;
    face.fontType = TRUETYPE_FONTTYPE;
    face.charSet = charSet;
    return face;
}

// The font list sees these faces only, for the life of the object.
struct ScriptedFonts
{
    // Create this before opening the page, since the list is checked against these faces right
    // after Open. Declared ahead of the page in a test, it is also destroyed after it.
    explicit ScriptedFonts(std::vector<FONT_FACE_REPORT> faces)
    {
        // The lambda captures the vector by value, so the source stays valid after the
        // constructor's argument is gone.
        SetFontFaceSource([faces] { return faces; });
    }
    // The source is shared by the whole program, so the script has to be taken out again or the
    // next test would still see these faces.
    ~ScriptedFonts() { SetFontFaceSource({}); }
};

// Deliberately unsorted input for the list: the combo is expected to show Arial, Arial Black,
// Courier New, Verdana, which proves both the sorting and the dropping of Symbol.
const std::vector<FONT_FACE_REPORT> kFaces = {Face(L"Verdana"), Face(L"Courier New"), Face(L"Arial Black"),
                                              Face(L"Arial"), Face(L"Symbol", SYMBOL_CHARSET)};
} // namespace

// Qt Test runs each private slot as a test and feeds a slot from the one of the same name ending
// in _data. The tests build their own page, so none depends on values left by another.
class SettingsPageTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, ahead of the first test, so the module is set up before a page or
    // element is made.
    void initTestCase() { jktest::Module(); }

    // With the installed fonts: where the face metric-compatible with Arial is installed, a new
    // element's font shows as "Arial", the name it publishes.
    void aNewElementShowsArial()
    {
        // No ScriptedFonts is alive here, so the result depends on the machine. Without that
        // family the test is skipped rather than failed.
        if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
            QSKIP("Liberation Sans is not installed here");
        // The name and size come from a real new element instead of NewPage's defaults, so a
        // change to an element's default font shows up here.
        auto element = jktest::NewElement();
        auto page = NewPage(element->m_strFontName.GetString(), element->m_nFontSize);
        Open(*page);
        QCOMPARE(Combo(*page, IDC_FONT_NAME)->currentText(), QStringLiteral("Arial"));
        QCOMPARE(Q(page->m_strFontName), QStringLiteral("Arial"));
    }

    // Runs the exchange both ways: opening the page must carry the members into the controls, then
    // UpdateData(TRUE) must carry fresh values from the controls into the members.
    void everyMemberGoesIntoItsControlAndBack()
    {
        auto page = NewPage();
        Open(*page);
        for (const IntField& field : kIntFields)
        {
            QLineEdit* edit = Edit(*page, field.edit);
            // Prints the control's id on failure, as the loop would otherwise not tell which row
            // is missing, and leaves the test before the null pointer is used.
            QVERIFY2(edit, qPrintable(QString::number(field.edit)));
            QCOMPARE(edit->text(), QString::number((*page).*field.member));
        }
        for (const ColorField& field : kColorFields)
        {
            CColorPicker* picker = Picker(*page, field.picker);
            QVERIFY2(picker, qPrintable(QString::number(field.picker)));
            QCOMPARE(picker->GetColor(), (*page).*field.member);
        }

        // New values in every control come back each into its own member.
        int n = 1;
        // Writes 501 to 512. These differ from the 11 to 121 set by NewPage, so a member that was
        // not read back is noticed.
        for (const IntField& field : kIntFields)
            Edit(*page, field.edit)->setText(QString::number(500 + n++));
        n = 1;
        // Colours run from RGB(1, 2, 3) to RGB(10, 20, 30), again different from those NewPage
        // gave.
        for (const ColorField& field : kColorFields)
        {
            Picker(*page, field.picker)->SetColor(RGB(BYTE(n), BYTE(2 * n), BYTE(3 * n)));
            ++n;
        }
        QVERIFY(page->UpdateData(TRUE));
        // The counter starts over and the table is walked in the same order, so each row is
        // compared with the value written for that row.
        n = 1;
        for (const IntField& field : kIntFields)
            QCOMPARE((*page).*field.member, 500 + n++);
        n = 1;
        for (const ColorField& field : kColorFields)
        {
            QCOMPARE((*page).*field.member, RGB(BYTE(n), BYTE(2 * n), BYTE(3 * n)));
            ++n;
        }
    }

    // Opening and leaving must not alter a value the controls cannot show: 17 is missing from the
    // size list, and three paddings exceed their arrows' range.
    void leavingWithoutEditsKeepsEveryValue()
    {
        auto page = NewPage(L"Stored Face", 17);
        // A second page with the same values, never opened, serves as the reference for what the
        // first one held.
        auto before = NewPage(L"Stored Face", 17);
        Open(*page);
        // A true result means that the page lets itself be left. The exchange has run by then, so
        // the members can be compared.
        QVERIFY(page->OnKillActive());
        for (const IntField& field : kIntFields)
            QCOMPARE((*page).*field.member, (*before).*field.member);
        for (const ColorField& field : kColorFields)
            QCOMPARE((*page).*field.member, (*before).*field.member);
        QCOMPARE(Q(page->m_strFontName), QStringLiteral("Stored Face"));
        QCOMPARE(page->m_nFontSize, 17);
    }

    // "Tahoma" shows the fallback at work. The sorted list is Arial at 0, Arial Black at 1,
    // Courier New at 2 and Verdana at 3; the search for an Arial face starts at 1 and so meets
    // Arial Black before it could wrap round to Arial.
    void fontNameSelection_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("withArial");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a prefix shows the first face that begins with it") << "Verd" << true << "Verdana";
        // Arial comes first in the list but does not begin with "arial b", so the match falls on
        // the second entry.
        QTest::newRow("in any letter case") << "arial b" << true << "Arial Black";
        QTest::newRow("an exact name") << "Courier New" << true << "Courier New";
        // The fallback search starts after the first entry and wraps round.
        QTest::newRow("not installed: the first Arial face after the top")
            << "Tahoma" << true << "Arial Black";
        // Neither the stored name nor the Arial fallback has a match among the two faces left, so
        // the combo keeps no selection.
        QTest::newRow("not installed and no Arial: nothing") << "Tahoma" << false << "";
    }
    // Checks three things for each row: the list itself, the entry shown, and that showing a
    // different entry does not change the stored name.
    void fontNameSelection()
    {
        QFETCH(QString, stored);
        QFETCH(bool, withArial);
        QFETCH(QString, shown);
        std::vector<FONT_FACE_REPORT> faces = kFaces;
        if (!withArial)
            faces = {Face(L"Verdana"), Face(L"Courier New")};
        // Must stand before Open, otherwise the list would come from the installed fonts.
        ScriptedFonts fonts(faces);
        auto page = NewPage(C(stored));
        Open(*page);
        QComboBox* names = Combo(*page, IDC_FONT_NAME);
        QVERIFY(names);
        QStringList listed;
        for (int i = 0; i < names->count(); ++i)
            listed << names->itemText(i);
        QStringList expected = withArial ? QStringList{"Arial", "Arial Black", "Courier New", "Verdana"}
                                         : QStringList{"Courier New", "Verdana"};
        QCOMPARE(listed, expected);
        // Without a selection the index is -1; that case is turned into an empty string to compare
        // with the row's empty text.
        QCOMPARE(names->currentIndex() >= 0 ? names->currentText() : QString(), shown);
        // The stored name stays until the user picks one, and leaving the page keeps it.
        QVERIFY(page->OnKillActive());
        QCOMPARE(Q(page->m_strFontName), stored);
    }

    // Verdana is the last of the four sorted names, so one key up lands on Courier New. The member
    // must follow at once, with no UpdateData or OnKillActive in between.
    void pickingAFontNameStoresIt()
    {
        ScriptedFonts fonts(kFaces);
        auto page = NewPage(L"Verdana");
        Open(*page);
        QComboBox* names = Combo(*page, IDC_FONT_NAME);
        names->setFocus();
        QTest::keyClick(names, Qt::Key_Up);
        QCOMPARE(names->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(Q(page->m_strFontName), QStringLiteral("Courier New"));
    }

    // The steps widen as sizes grow: by 1 up to 16, by 2 up to 28, by 4 up to 40, by 8 up to 80,
    // then 96. Order counts too, as pickingASizeStoresIt relies on 6 being first and 96 last.
    void theSizeListOffersTheTwentySixSizes()
    {
        auto page = NewPage();
        Open(*page);
        QComboBox* sizes = Combo(*page, IDC_FONT_SIZE);
        QStringList listed;
        for (int i = 0; i < sizes->count(); ++i)
            listed << sizes->itemText(i);
        QCOMPARE(listed,
                 (QStringList{"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "18", "20",
                              "22", "24", "26", "28", "32", "36", "40", "48", "56", "64", "72", "80", "96"}));
    }

    void aStoredSizeIsShownSelected_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("shown");
        for (int size : {6, 10, 36, 40, 48, 56, 64, 72, 80, 96})
            QTest::newRow(qPrintable(QString::number(size))) << size << QString::number(size);
        // 17 falls into the gap between 16 and 18, while 0 and 100 lie outside both ends. No
        // nearest size is chosen for them.
        QTest::newRow("17 is not offered") << 17 << "";
        QTest::newRow("0 is not offered") << 0 << "";
        QTest::newRow("100 is not offered") << 100 << "";
    }
    void aStoredSizeIsShownSelected()
    {
        QFETCH(int, size);
        QFETCH(QString, shown);
        auto page = NewPage(L"Arial", size);
        Open(*page);
        QComboBox* sizes = Combo(*page, IDC_FONT_SIZE);
        QCOMPARE(sizes->currentIndex() >= 0 ? sizes->currentText() : QString(), shown);
        QVERIFY(page->OnKillActive());
        // Holds for the sizes not offered as well: an empty selection must not overwrite the
        // stored number when the page is left.
        QCOMPARE(page->m_nFontSize, size);
    }

    // Starting from 17 nothing is selected, so the first key down goes to the first entry, 6. End
    // then jumps to 96, and each move reaches the member directly.
    void pickingASizeStoresIt()
    {
        auto page = NewPage(L"Arial", 17);
        Open(*page);
        QComboBox* sizes = Combo(*page, IDC_FONT_SIZE);
        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Down);
        QCOMPARE(sizes->currentText(), QStringLiteral("6"));
        QCOMPARE(page->m_nFontSize, 6);
        QTest::keyClick(sizes, Qt::Key_End);
        QCOMPARE(page->m_nFontSize, 96);
    }

    // Checks each up-down for its partner, range, place and steps. The edit's text is the state
    // the arrows work on, so the order of the clicks matters.
    void arrowsStepWithinTheirRanges()
    {
        auto page = NewPage();
        Open(*page);
        for (const IntField& field : kIntFields)
        {
            QString where = QString::number(field.spin);
            auto* spin = Control<CUpDownControl>(page.get(), field.spin);
            QLineEdit* edit = Edit(*page, field.edit);
            QVERIFY2(spin && edit, qPrintable(where));
            // The buddy is the edit the arrows change; tied to another one, a click would step the
            // wrong field.
            QVERIFY2(spin->GetBuddy() == edit, qPrintable(where));
            QCOMPARE(spin->Lower(), 0);
            QCOMPARE(spin->Upper(), field.upper);
            // The arrows sit at the buddy's right edge, as high as the buddy.
            QCOMPARE(spin->geometry().top(), edit->geometry().top());
            QCOMPARE(spin->height(), edit->height());
            // QRect::right() is the last column inside, so adding 1 gives the outer edge. An edit
            // from 0 with width 50 has right() 49, and the arrows must begin before 50, that is,
            // overlap it.
            QVERIFY(spin->geometry().left() < edit->geometry().right() + 1);

            // Starts one below the limit. For border width 98 becomes 99 on the first click and
            // stays 99 on the second, so the arrows stop at the end and do not wrap to 0.
            edit->setText(QString::number(field.upper - 1));
            ClickArrow(spin, true);
            QCOMPARE(edit->text(), QString::number(field.upper));
            ClickArrow(spin, true);
            QCOMPARE(edit->text(), QString::number(field.upper));
            // The same at the lower end: 1 becomes 0, and the next click leaves 0. The key test
            // below counts on this 0.
            edit->setText(QStringLiteral("1"));
            ClickArrow(spin, false);
            QCOMPARE(edit->text(), QStringLiteral("0"));
            ClickArrow(spin, false);
            QCOMPARE(edit->text(), QStringLiteral("0"));
            // The arrow keys step in the edit, too.
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Up);
            QCOMPARE(edit->text(), QStringLiteral("1"));
        }
    }

    // The range belongs to the arrows; a typed number beyond it is stored unchanged, and blanks or
    // a plus sign around it are accepted.
    void typedNumbersAreTakenAsTyped()
    {
        auto page = NewPage();
        Open(*page);
        Edit(*page, IDC_BORDER_WIDTH)->setText(QStringLiteral("500"));
        Edit(*page, IDC_BACKGROUND_ALPHA)->setText(QStringLiteral("300"));
        Edit(*page, IDC_PADDING_LEFT)->setText(QStringLiteral("-7"));
        Edit(*page, IDC_SEEK_SPACING)->setText(QStringLiteral(" +12 "));
        QVERIFY(page->UpdateData(TRUE));
        QCOMPARE(page->m_nBorderWidth, 500);
        QCOMPARE(page->m_nBackgroundAlpha, 300);
        QCOMPARE(page->m_nPaddingLeft, -7);
        QCOMPARE(page->m_nSeekSpacing, 12);
        // An arrow on a number beyond the range brings it back into the range.
        ClickArrow(Control<CUpDownControl>(page.get(), IDC_BORDER_WIDTH_SPIN), true);
        QCOMPARE(Edit(*page, IDC_BORDER_WIDTH)->text(), QStringLiteral("99"));
        // A step down from -7 gives 0 and not -8, just as the step up from 500 gives 99 and not
        // 501.
        ClickArrow(Control<CUpDownControl>(page.get(), IDC_PADDING_LEFT_SPIN), false);
        QCOMPARE(Edit(*page, IDC_PADDING_LEFT)->text(), QStringLiteral("0"));
    }

    // Numbers are stored one by one until the bad text stops the exchange, while a chosen colour
    // reaches its member only when the exchange succeeds. The test looks at both after a refusal
    // and again after the correction.
    void aTextThatIsNoIntegerIsRefusedAndAChosenColourWaits()
    {
        auto page = NewPage();
        Open(*page);
        const COLORREF chosen = RGB(0x12, 0x34, 0x56);
        const COLORREF before = page->m_clrBackground;
        const int paddingBottom = page->m_nPaddingBottom;
        Picker(*page, IDC_BACKGROUND)->SetColor(chosen);
        // In exchange order: border width before the refused alpha, padding bottom after it.
        Edit(*page, IDC_BORDER_WIDTH)->setText(QStringLiteral("77"));
        Edit(*page, IDC_BACKGROUND_ALPHA)->setText(QStringLiteral("12a"));
        Edit(*page, IDC_PADDING_BOTTOM)->setText(QStringLiteral("88"));

        QString message;
        // Arranged before OnKillActive, because the message box is modal and the call does not
        // return until it has been answered.
        AnswerMessageBox(&message);
        QVERIFY(!page->OnKillActive());
        QVERIFY(!ModalTimedOut());
        QCOMPARE(message, QStringLiteral("Please enter an integer."));
        // The focus goes to the edit that was refused, so the user can correct it straight away.
        QCOMPARE(page->focusWidget(), static_cast<QWidget*>(Edit(*page, IDC_BACKGROUND_ALPHA)));
        QCOMPARE(page->m_nBorderWidth, 77);
        // Still 71, the value from NewPage for the seventh row, because the exchange stopped
        // before it reached this field.
        QCOMPARE(page->m_nPaddingBottom, paddingBottom);
        QCOMPARE(page->m_clrBackground, before);
        // The picker keeps the choice although the member has not changed, so the second attempt
        // can still store it.
        QCOMPARE(Picker(*page, IDC_BACKGROUND)->GetColor(), chosen);

        Edit(*page, IDC_BACKGROUND_ALPHA)->setText(QStringLiteral("12"));
        QVERIFY(page->OnKillActive());
        QCOMPARE(page->m_nBackgroundAlpha, 12);
        QCOMPARE(page->m_nPaddingBottom, 88);
        QCOMPARE(page->m_clrBackground, chosen);
    }

    // An integer is an optional single sign and digits, with blanks or tabs allowed around it, and
    // must fit in 32 bits. The rows sit on both sides of each limit.
    void theIntegerRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "42" << true << 42;
        QTest::newRow("blanks and tabs around") << " \t42 \t" << true << 42;
        QTest::newRow("plus sign") << "+5" << true << 5;
        QTest::newRow("minus sign") << "-5" << true << -5;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, and the minus sign
        // would be applied only after the literal was read.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blank") << "  " << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("trailing letter") << "12a" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
        QTest::newRow("blank inside") << "1 2" << false << 0;
        QTest::newRow("two signs") << "+-1" << false << 0;
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("too small") << "-2147483649" << false << 0;
        // Twenty nines exceed even a 64-bit integer, so a parser that merely reads into a wider
        // type and then checks the range would not be enough.
        QTest::newRow("far too large") << "99999999999999999999" << false << 0;
    }
    void theIntegerRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(int, value);
        // A marker that no row expects. After a refusal it must still be there, so the parser may
        // not touch its output unless the text reads.
        int read = 12345;
        QCOMPARE(ParseExchangeInt(C(text), read), reads);
        QCOMPARE(read, reads ? value : 12345);
    }

    void pageIsCreatedFromItsRunTimeClass()
    {
        QCOMPARE(QString::fromLatin1(CSettingsPage::staticMetaObject.className()),
                 QStringLiteral("CSettingsPage"));
        // newInstance works only with a constructor marked Q_INVOKABLE and gives null without one.
        // The unique_ptr owns the object; page below merely points to it.
        std::unique_ptr<QObject> made(CSettingsPage::staticMetaObject.newInstance());
        auto* page = qobject_cast<CSettingsPage*>(made.get());
        QVERIFY(page);
        QCOMPARE(page->Caption(), QStringLiteral("Settings"));
        // A page made this way starts with zero and an empty name, so its user has to fill the
        // members before showing it.
        QCOMPARE(page->m_nBorderWidth, 0);
        QVERIFY(page->m_strFontName.IsEmpty());
    }
};

// Supplies main, which creates the application object and runs the slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SettingsPageTests)
#include "SettingsPageTests.moc"
