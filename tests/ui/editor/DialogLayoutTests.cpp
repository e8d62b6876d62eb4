// Widgets placed from the templates: each control where its template puts it, in dialog units
// converted with the dialog font's base units; screenshots of both pages and the Track dialog.
#include "platform/FontEnum.h"
#include "platform/qt/DialogLayoutUpDown.h"
#include "res/ResourceIds.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/JukeletDlg.h"
#include "ui/SettingsPage.h"
#include "ui/TrackDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

using namespace edtest;

namespace
{
// One expected control as its template states it, in dialog units rather than pixels. The pixel
// rectangle is worked out at run time, so the tables hold for whatever font the dialog gets.
struct Placed
{
    // -1 marks an item without an id of its own; Find then looks it up by kind and text instead.
    int id;
    // One of the five words KindIs knows; any other word matches no widget.
    const char* kind;
    // Compared with its "&" left in, as the widget returns it. Lists and edits have "" here,
    // because TextOf gives an empty string for them.
    const char* text;
    int x, y, w, h;
};

// The Tracks page and the Track dialog, item by item.
const Placed kTracks[] = {
    {IDC_TRACK_LIST, "list", "", 6, 6, 278, 268},
    {IDC_ADD, "button", "&Add...", 293, 6, 50, 14},
    {IDC_EDIT_TRACK, "button", "&Edit...", 293, 24, 50, 14},
    {IDC_REMOVE, "button", "&Remove", 293, 42, 50, 14},
    {IDC_REMOVE_ALL, "button", "Re&move All", 293, 60, 50, 14},
    {IDC_MOVE_UP, "button", "Move &Up", 293, 242, 50, 14},
    {IDC_MOVE_DOWN, "button", "Move &Down", 293, 260, 50, 14},
};
// The first two fields leave room for a Browse button at 303; the title has none and runs on to
// the same right edge: 66 + 287 = 353 = 303 + 50.
const Placed kTrack[] = {
    {-1, "label", "Filename:", 7, 8, 49, 12},
    {IDC_TRACK_FILE, "edit", "", 66, 8, 230, 12},
    {IDC_BROWSE_FILE, "button", "Browse...", 303, 8, 50, 14},
    {-1, "label", "Image:", 7, 26, 53, 12},
    {IDC_TRACK_IMAGE, "edit", "", 66, 26, 230, 12},
    {IDC_BROWSE_IMAGE, "button", "Browse...", 303, 26, 50, 14},
    {-1, "label", "Title:", 7, 44, 44, 12},
    {IDC_TRACK_TITLE, "edit", "", 66, 44, 287, 12},
    {IDC_DIALOG_OK, "button", "OK", 249, 90, 50, 14},
    {IDC_DIALOG_CANCEL, "button", "Cancel", 303, 90, 50, 14},
};
// The Settings page's labels and group boxes, by text and place.
const Placed kSettingsTexts[] = {
    {-1, "group", "General", 6, 4, 338, 134},
    {-1, "label", "Font name:", 12, 16, 52, 12},
    {-1, "label", "Font size:", 12, 33, 40, 12},
    {-1, "label", "Background:", 12, 50, 64, 12},
    {-1, "label", "Background alpha:", 186, 50, 70, 12},
    {-1, "label", "Border radius:", 186, 84, 64, 12},
    {-1, "label", "Padding bottom:", 186, 118, 53, 12},
    {-1, "group", "Seekbar", 5, 142, 338, 50},
    {-1, "label", "Thumb - hover:", 185, 171, 64, 12},
    {-1, "group", "Playlist", 6, 195, 338, 82},
    {-1, "label", "Background - hover:", 186, 223, 65, 12},
    {-1, "label", "Text - hover:", 186, 206, 64, 12},
};

// Base units worked out from the font: a quarter of the average width of the 52 letters,
// an eighth of the line height.
struct Units
{
    // Pixels in four horizontal and in eight vertical dialog units.
    int bx, by;
    // Adding half the divisor rounds to the nearest pixel instead of down. With bx = 6, 7 units
    // give (42 + 2) / 4 = 11. This works for values of zero and above, which is what the tables
    // hold.
    int X(int v) const { return (v * bx + 2) / 4; }
    // With by = 13, a button height of 14 units gives (182 + 4) / 8 = 23 pixels.
    int Y(int v) const { return (v * by + 4) / 8; }
    // Position and size are rounded separately, so the right edge can differ from the rounded sum.
    // With bx = 6, x 7 and width 49 give 11 + 74 = 85, while X(56) is 84. Tests that compare whole
    // rectangles depend on this order.
    QRect R(const Placed& p) const { return QRect(X(p.x), Y(p.y), X(p.w), Y(p.h)); }
};

// The frame line as the group box paints it: the outermost pixels that differ from the
// background, along the middle column (top and bottom) and the middle row (left and right).
// The title sits at the left, away from the middle column.
QRect DrawnFrame(QWidget* box)
{
    // The grab is in device pixels, so on a scaled screen the scans below run over more pixels
    // than the widget's own size.
    QImage image = box->grab().toImage();
    // The top left corner stands for the background, so the frame must not be painted through that
    // pixel.
    const QRgb background = image.pixel(0, 0);
    const int midX = image.width() / 2, midY = image.height() / 2;
    int top = 0, bottom = image.height() - 1, left = 0, right = image.width() - 1;
    // Each scan stops where it meets its opposite edge, so a column or row without any line still
    // ends inside the image.
    while (top < bottom && image.pixel(midX, top) == background)
        ++top;
    while (bottom > top && image.pixel(midX, bottom) == background)
        --bottom;
    while (left < right && image.pixel(left, midY) == background)
        ++left;
    while (right > left && image.pixel(right, midY) == background)
        --right;
    // In the widget's pixels, taking in every device pixel the line touches.
    const qreal ratio = image.devicePixelRatio();
    // The near edges round down and the far edges round up, so a partly covered pixel counts as
    // touched. At ratio 1.5, left 4 becomes 2, and right 300 becomes ceil(200.67) - 1 = 200. At
    // ratio 1 the values stay as they are.
    return QRect(QPoint(int(left / ratio), int(top / ratio)),
                 QPoint(int(std::ceil((right + 1) / ratio)) - 1, int(std::ceil((bottom + 1) / ratio)) - 1));
}

Units UnitsOf(const QFont& font)
{
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing by 26 gives twice the average letter width; adding 1 and halving rounds it. A width
    // of 312 gives 12 and then 6; 340 gives 13 and then 7.
    return {(width / 26 + 1) / 2, metrics.height()};
}

// Returns the text with its mnemonic marks, so "&Add..." can be compared directly with the table.
QString TextOf(QWidget* w)
{
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return QString();
}

// The casts accept derived classes too, so a specialised button or edit still counts as its kind.
bool KindIs(QWidget* w, const char* kind)
{
    QString k = kind;
    if (k == "list")
        return qobject_cast<QTreeWidget*>(w);
    if (k == "button")
        return qobject_cast<QPushButton*>(w);
    if (k == "label")
        return qobject_cast<QLabel*>(w);
    if (k == "edit")
        return qobject_cast<QLineEdit*>(w);
    if (k == "group")
        return qobject_cast<QGroupBox*>(w);
    return false;
}

// The widget of one placed item: by id, or for items without one by kind and text.
QWidget* Find(QWidget* dialog, const Placed& p)
{
    if (p.id != -1)
        return FindControl(dialog, p.id);
    // Only direct children are searched, which leaves out inner parts such as the view inside a
    // list. A control with an id cannot stand in for an item without one, and of several equal
    // texts the first child wins.
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (KindIs(w, p.kind) && TextOf(w) == p.text && ControlId(w) == -1)
            return w;
    // Null means not found; CheckPlaced reports it before using the widget.
    return nullptr;
}

// A failed check returns from this function only: the test is marked as failed, but its caller
// carries on with the next statement.
void CheckPlaced(QWidget* dialog, const Placed* items, size_t count)
{
    // Taken from the dialog's own font, so expected and actual places rest on the same measure.
    Units units = UnitsOf(dialog->font());
    for (size_t i = 0; i < count; ++i)
    {
        const Placed& p = items[i];
        QWidget* w = Find(dialog, p);
        // The failure message names the item by its text, or by its id when it has none.
        QVERIFY2(w, p.text[0] ? p.text : qPrintable(QString::number(p.id)));
        QVERIFY2(KindIs(w, p.kind), p.text);
        QCOMPARE(TextOf(w), QString(p.text));
        // Exact to the pixel: placing code that rounds differently from Units fails here.
        QCOMPARE(w->geometry(), units.R(p));
    }
}
} // namespace

class DialogLayoutTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { jktest::Module(); }

    void templatesAreResourcesOfTheModule()
    {
        // The counts 7 and 10 equal the lengths of kTracks and kTrack, which list their templates
        // in full. Of the 63 Settings items, kSettingsTexts lists only labels and group boxes, and
        // not all of those.
        struct
        {
            int id;
            const wchar_t* caption;
            short cx, cy;
            size_t count;
        } expected[] = {{IDD_TRACKS, L"Tracks", 350, 279, 7},
                        {IDD_SETTINGS, L"Settings", 350, 280, 63},
                        {IDD_TRACK, L"Track", 360, 110, 10}};
        for (const auto& e : expected)
        {
            const JK_DIALOG_TEMPLATE* t = LoadDialogTemplate(e.id);
            QVERIFY(t);
            QCOMPARE(QString::fromWCharArray(t->caption), QString::fromWCharArray(e.caption));
            QCOMPARE(t->cx, e.cx);
            QCOMPARE(t->cy, e.cy);
            QCOMPARE(t->count, e.count);
            QCOMPARE(QString::fromWCharArray(t->typeface), QStringLiteral("MS Sans Serif"));
            QCOMPARE(t->pointSize, WORD(8));
        }
        // An id without a template must give null.
        QVERIFY(!LoadDialogTemplate(32580));
    }

    void theTracksPageFollowsItsTemplate()
    {
        // The page is not shown: Create alone has to size it and place its controls.
        CJukeletDlg page;
        page.Create();
        Units units = UnitsOf(page.font());
        QCOMPARE(page.size(), QSize(units.X(350), units.Y(279)));
        CheckPlaced(&page, kTracks, std::size(kTracks));
    }

    void theTrackDialogFollowsItsTemplate()
    {
        CTrackDlg dialog;
        QSize size;
        // Registered before DoModal, which does not return until the dialog closes; the checks run
        // while it is open.
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* open)
            {
                size = open->size();
                CheckPlaced(open, kTrack, std::size(kTrack));
                // Tab order: file, browse, image, browse, title, OK, Cancel.
                QList<int> order;
                // The focus chain is a ring that also holds labels and other widgets without an
                // id. The walk starts at the file edit, skips those and stops after seven, before
                // it would come round again.
                QWidget* w = FindControl(open, IDC_TRACK_FILE);
                for (int i = 0; i < 7 && w; ++i, w = w->nextInFocusChain())
                {
                    while (w && ControlId(w) == -1)
                        w = w->nextInFocusChain();
                    order << ControlId(w);
                }
                QCOMPARE(order,
                         (QList<int>{IDC_TRACK_FILE, IDC_BROWSE_FILE, IDC_TRACK_IMAGE, IDC_BROWSE_IMAGE,
                                     IDC_TRACK_TITLE, IDC_DIALOG_OK, IDC_DIALOG_CANCEL}));
                QVERIFY(Control<QPushButton>(open, IDC_DIALOG_OK)->isDefault());
                // This asks for the dialog's own focus child, not the application's, so it does
                // not depend on the window being active.
                QCOMPARE(open->focusWidget(), FindControl(open, IDC_TRACK_FILE));
                // Ends DoModal below; the size was stored first so that it can be compared after
                // closing.
                open->reject();
            });
        dialog.DoModal();
        QVERIFY(!ModalTimedOut());
        Units units = UnitsOf(dialog.font());
        QCOMPARE(size, QSize(units.X(360), units.Y(110)));
    }

    void theSettingsPageFollowsItsTemplate()
    {
        CSettingsPage page;
        page.m_strFontName = L"Arial";
        page.m_nFontSize = 10;
        page.Create();
        Units units = UnitsOf(page.font());
        QCOMPARE(page.size(), QSize(units.X(350), units.Y(280)));
        // One direct child for each template item: none is missing, and no composite control adds
        // a sibling.
        QCOMPARE(page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 63);
        CheckPlaced(&page, kSettingsTexts, std::size(kSettingsTexts));

        // Lists keep their left, top and width; closed, they are one line high.
        for (auto [id, x, y, w] :
             {std::array{IDC_FONT_NAME, 79, 16, 80}, std::array{IDC_FONT_SIZE, 79, 33, 40}})
        {
            auto* combo = Control<QComboBox>(&page, id);
            QVERIFY(combo);
            QCOMPARE(combo->pos(), QPoint(units.X(x), units.Y(y)));
            QCOMPARE(combo->width(), units.X(w));
            // 99 is the template height with the list dropped. With by = 13 that is 161 pixels, so
            // the closed box must stay below 80.
            QVERIFY(combo->height() < units.Y(99) / 2);
        }
        // Edits keep their place and height; their up-down takes the right end of their width.
        struct
        {
            // The position is that of the edit; the up-down has no place of its own here and is
            // checked against the edit's.
            int edit, spin, x, y;
        } numeric[] = {{IDC_BACKGROUND_ALPHA, IDC_BACKGROUND_ALPHA_SPIN, 258, 50},
                       {IDC_BORDER_WIDTH, IDC_BORDER_WIDTH_SPIN, 258, 67},
                       {IDC_BORDER_RADIUS, IDC_BORDER_RADIUS_SPIN, 258, 84},
                       {IDC_PADDING_LEFT, IDC_PADDING_LEFT_SPIN, 79, 101},
                       {IDC_PADDING_TOP, IDC_PADDING_TOP_SPIN, 258, 101},
                       {IDC_PADDING_RIGHT, IDC_PADDING_RIGHT_SPIN, 79, 118},
                       {IDC_PADDING_BOTTOM, IDC_PADDING_BOTTOM_SPIN, 258, 118},
                       {IDC_SEEK_SPACING, IDC_SEEK_SPACING_SPIN, 258, 154},
                       {IDC_PLAYLIST_PADDING_LEFT, IDC_PLAYLIST_PADDING_LEFT_SPIN, 79, 240},
                       {IDC_PLAYLIST_PADDING_TOP, IDC_PLAYLIST_PADDING_TOP_SPIN, 258, 240},
                       {IDC_PLAYLIST_PADDING_RIGHT, IDC_PLAYLIST_PADDING_RIGHT_SPIN, 79, 257},
                       {IDC_PLAYLIST_PADDING_BOTTOM, IDC_PLAYLIST_PADDING_BOTTOM_SPIN, 258, 257}};
        for (const auto& n : numeric)
        {
            QWidget* edit = FindControl(&page, n.edit);
            auto* spin = Control<CUpDownControl>(&page, n.spin);
            QVERIFY(edit && spin);
            QCOMPARE(edit->pos(), QPoint(units.X(n.x), units.Y(n.y)));
            QCOMPARE(edit->height(), units.Y(12));
            QCOMPARE(spin->width(), units.X(11));
            // Together they span the edit's template width; the arrows overlap its frame.
            QVERIFY(spin->geometry().right() == units.X(n.x) + units.X(40) - 1);
            // A rectangle's right() is its last pixel, hence the - 1 above. With bx = 6, an edit
            // at 258 starts at 387 and is 60 wide, so the arrows must end at 446. The edit has to
            // reach at least their first column.
            QVERIFY(edit->geometry().right() >= spin->geometry().left());
        }
        // Pickers keep their left, top and width.
        for (auto [id, x, y] :
             {std::array{IDC_BACKGROUND, 79, 50}, std::array{IDC_SEEK_THUMB_HOVER, 258, 171},
              std::array{IDC_PLAYLIST_TEXT_HOVER, 258, 206}})
        {
            QWidget* picker = FindControl(&page, id);
            QVERIFY(picker);
            QCOMPARE(picker->pos(), QPoint(units.X(x), units.Y(y)));
            // Only the height is left unchecked.
            QCOMPARE(picker->width(), units.X(80));
        }
    }

    // Each group box's frame line, where it is painted, and its title: no other control of the
    // page touches them or crosses them; every control lies well inside a frame or clear of it.
    // Each label pairs with the control after it on its line: its buddy, named after it, and its
    // mnemonic moves the focus there. A drop-down list's tall template rectangle does not reach the
    // lines below it; a label with nothing after it pairs with nothing.
    void labelsPairWithTheControlOnTheirLine()
    {
        using namespace dlgstyle;
        const DWORD label = Child | Visible | Left | CenterImage | Group;
        const DWORD edit = Child | Visible | Border | TabStop | AutoHScroll;
        // The order fixes the indexes into placed below. The list starts at 8 and is 99 tall, so
        // its rectangle reaches 107, across the labels at 26 and 44. The edit at 150 stands before
        // the one at 60, so that taking the first match would give the wrong buddy.
        const JK_DIALOG_ITEM items[] = {
            {JK_WC_STATIC, -1, L"&Name:", 7, 8, 40, 12, label},
            {JK_WC_COMBOBOX, 101, L"", 60, 8, 80, 99, Child | Visible | TabStop | VScroll | DropDownList},
            {JK_WC_STATIC, -1, L"Width && height:", 7, 26, 50, 12, label},
            {JK_WC_EDIT, 102, L"", 150, 26, 40, 12, edit},
            {JK_WC_EDIT, 103, L"", 60, 26, 40, 12, edit},
            {JK_WC_STATIC, -1, L"&Alone", 7, 44, 40, 12, label},
            {JK_WC_BUTTON, 104, L"Go", 150, 62, 40, 14, Child | Visible | TabStop | PushButton},
        };
        const JK_DIALOG_TEMPLATE dialogTemplate{
            ModalFrame | Caption, 200, 80, L"Pairs", 8, L"MS Sans Serif", items, std::size(items)};
        QWidget dialog;
        // The widgets come back in item order, with the dialog as their parent.
        QVector<QWidget*> placed = PlaceControls(dialogTemplate, DialogUnitsFor(dialogTemplate), &dialog);
        auto* name = qobject_cast<QLabel*>(placed[0]);
        auto* size = qobject_cast<QLabel*>(placed[2]);
        auto* alone = qobject_cast<QLabel*>(placed[5]);
        QCOMPARE(name->buddy(), placed[1]);
        // The accessible name drops the mnemonic mark and the colon; a doubled "&&" becomes one
        // "&".
        QCOMPARE(placed[1]->accessibleName(), QStringLiteral("Name"));
        // The nearer of the two edits on the line, though it comes later in the template.
        QCOMPARE(size->buddy(), placed[4]);
        QCOMPARE(placed[4]->accessibleName(), QStringLiteral("Width & height"));
        // The farther edit at 150 stays unnamed, since a label names one control only.
        QVERIFY(placed[3]->accessibleName().isEmpty());
        QCOMPARE(alone->buddy(), nullptr);
        // A QLabel without a buddy would show the "&" as a character, so it must be gone from the
        // text.
        QCOMPARE(alone->text(), QStringLiteral("Alone"));
        QVERIFY(placed[6]->accessibleName().isEmpty());

        dialog.show();
        dialog.activateWindow();
        // Mnemonics act only in the active window, so the key has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The focus starts on the button, so that its arrival at the list can only come from
        // Alt+N.
        placed[6]->setFocus();
        QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), placed[1]);
    }

    void noControlTouchesAGroupFrame()
    {
        CSettingsPage page;
        page.m_strFontName = L"Arial";
        page.m_nFontSize = 10;
        page.Create();
        // Needed for the loop below, which skips invisible controls: on a page not shown it would
        // check nothing.
        page.show();
        const QList<QWidget*> children = page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        int boxes = 0;
        for (QWidget* child : children)
        {
            auto* box = qobject_cast<QGroupBox*>(child);
            if (!box)
                continue;
            ++boxes;
            // Filled in by hand to describe the box to the style, which then tells where the title
            // goes.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.midLineWidth = 0;
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            QRect title = box->style()
                              ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box)
                              .translated(box->pos());
            // Both rectangles start in the box's coordinates and are moved into the page's, where
            // the controls' geometry lies.
            QRect frame = DrawnFrame(box).translated(box->pos());
            QVERIFY(!frame.isEmpty() && !title.isEmpty());
            // The line is at most two pixels wide; a control keeps one pixel clear of it.
            QRect inside = frame.adjusted(3, 3, -3, -3);
            QRect outside = frame.adjusted(-1, -1, 1, 1);
            for (QWidget* control : children)
            {
                if (control == box || qobject_cast<QGroupBox*>(control) || !control->isVisible())
                    continue;
                QRect r = control->geometry();
                QString what = QStringLiteral("%1 %2 (%3,%4 %5x%6) and the frame of %7 (%8,%9 %10x%11)")
                                   .arg(control->metaObject()->className(), control->objectName())
                                   .arg(r.x())
                                   .arg(r.y())
                                   .arg(r.width())
                                   .arg(r.height())
                                   .arg(box->title())
                                   .arg(frame.x())
                                   .arg(frame.y())
                                   .arg(frame.width())
                                   .arg(frame.height());
                QVERIFY2(!r.intersects(title), qPrintable(what));
                // A control that crosses the line is neither wholly inside nor clear of the outer
                // rectangle, so it fails both halves.
                QVERIFY2(inside.contains(r) || !r.intersects(outside), qPrintable(what));
            }
        }
        // Keeps the test from passing without having found any frame to check.
        QCOMPARE(boxes, 3);
    }

    // Dropped, a list is as tall as its template says (box and list together); what does not
    // fit scrolls.
    void dropDownListsKeepTheirTemplateHeight()
    {
        // Made-up faces give a list of known length, whatever fonts are installed. They must be in
        // place before the page fills its list.
        SetFontFaceSource(
            []
            {
                std::vector<FONT_FACE_REPORT> faces;
                for (char c = 'A'; c <= 'Z'; ++c)
                    faces.push_back(
                        {CString(std::wstring(L"Face ") + wchar_t(c)), TRUETYPE_FONTTYPE, ANSI_CHARSET});
                return faces;
            });
        CSettingsPage page;
        page.m_strFontName = L"Face A";
        page.m_nFontSize = 10;
        page.Create();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        Units units = UnitsOf(page.font());
        for (int id : {IDC_FONT_NAME, IDC_FONT_SIZE})
        {
            auto* combo = Control<QComboBox>(&page, id);
            QVERIFY(combo);
            // Face A to Face Z make 26; the size list must hold as many.
            QCOMPARE(combo->count(), 26);
            combo->showPopup();
            // The view sits in a window of its own, whose height includes the frame around the
            // rows.
            QWidget* popup = combo->view()->window();
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            int rowHeight = combo->view()->sizeHintForRow(0);
            QString what = QStringLiteral("list %1: %2 px for rows of %3 px")
                               .arg(id)
                               .arg(popup->height())
                               .arg(rowHeight);
            QVERIFY2(combo->height() + popup->height() <= units.Y(99), qPrintable(what));
            // Together with the limit above, this rules out a list that keeps to its height by
            // showing too few rows.
            QVERIFY2(combo->view()->viewport()->height() >= 5 * rowHeight, qPrintable(what));
            QVERIFY(combo->view()->verticalScrollBar()->isVisible());
            if (id == IDC_FONT_NAME)
                QVERIFY(QFileInfo(SaveScreenshot(popup, "editor-font-list-dropped")).size() > 0);
            combo->hidePopup();
        }
        // Takes the made-up faces away again, so that the screenshot test after this one does not
        // run with them.
        SetFontFaceSource(nullptr);
    }

    void screenshotsOfBothPagesAndTheTrackDialog()
    {
        auto element = jktest::NewElement();
        QStringList written;
        WhenModal<CPropertySheet>(
            [&](CPropertySheet* sheet)
            {
                // Runs the event loop for a moment, so that the sheet is laid out and painted
                // before the grab.
                QTest::qWait(50);
                written << SaveScreenshot(sheet, "editor-tracks-page");
                sheet->findChild<QTabWidget*>()->setCurrentIndex(1);
                QTest::qWait(50);
                written << SaveScreenshot(sheet, "editor-settings-page");
                // Back to the Tracks page, whose Edit button is pressed next.
                sheet->findChild<QTabWidget*>()->setCurrentIndex(0);
                CJukeletDlg* tracks = qobject_cast<CJukeletDlg*>(sheet->GetPage(0));
                // The second row, so a new element must come with at least two tracks.
                Control<QTreeWidget>(tracks, IDC_TRACK_LIST)->topLevelItem(1)->setSelected(true);
                // Registered before the click, because click() does not return until the Track
                // dialog has closed.
                WhenModal<CTrackDlg>(
                    [&](CTrackDlg* dialog)
                    {
                        QTest::qWait(50);
                        written << SaveScreenshot(dialog, "editor-track-dialog");
                        dialog->reject();
                    });
                Control<QPushButton>(tracks, IDC_EDIT_TRACK)->click();
                // Closes the sheet without OK and lets Properties return.
                sheet->reject();
            });
        element->Properties(nullptr);
        QVERIFY(!ModalTimedOut());
        // The count falls short when a callback did not run to its end, which the file sizes alone
        // would not show.
        QCOMPARE(written.size(), 3);
        for (const QString& file : written)
            QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
};

// Makes the QApplication and runs the private slots in their declared order. The include after it
// brings in the meta-object code that a Q_OBJECT class defined in a source file needs.
QTEST_MAIN(DialogLayoutTests)
#include "DialogLayoutTests.moc"
