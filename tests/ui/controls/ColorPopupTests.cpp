// The colour popup: its geometry at 96, 105 and 120 dpi, marking, hover by mouse and keys, the
// ways a pick ends and the messages the picker's parent receives for each, tooltips, and a
// screenshot of the open popup.
#include "ControlsTestSupport.h"

#include "platform/qt/QtGdi.h"
#include "platform/qt/WindowHandle.h"
#include "ui/ColorPicker.h"
#include "ui/ColorPopup.h"
#include "ui/NamedColors.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// Because no cell has this colour, opening with it marks the More Colors box, and a result equal
// to it can only be the colour at opening.
constexpr COLORREF kStart = RGB(0x12, 0x34, 0x56); // in no cell
constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);   // cell 61
constexpr COLORREF kChosen = RGB(0x0A, 0x14, 0x1E);
// Row 4, column 5 of the 14-column grid: 4 * 14 + 5 = 61. Cell indexes are also indexes into
// g_namedColors.
constexpr int kRedCell = 61;
constexpr int kId = 151;
constexpr COLORREF kHighlightFill = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kHighlightFrame = RGB(0xF2, 0x95, 0x36);

using Messages = std::vector<PickerMessage>;

// Builds an expected message. The id is the same each time because a test has one picker, created
// with kId in init().
PickerMessage M(UINT message, COLORREF color)
{
    return PickerMessage{message, color, kId};
}

// Cell size and inset by hand: 18 px cells and the 2-pixel edge, scaled by dpi / 96 when that is
// 1.1 or more, rounded.
struct Expected
{
    int cell;
    int inset;
    // 14 cells and an inset on both sides: 14 * 18 + 2 * 2 = 256 at 96 dpi, 14 * 23 + 2 * 3 = 328
    // at 120.
    int gridWidth;
    int gridHeight;
    // Side of the coloured square with its outline. It leaves an inset and one pixel free on each
    // side of the cell: 18 - 2 * 3 = 12, or 23 - 2 * 4 = 15.
    int swatch;
};

// The numbers are written out, not computed, so that an error in the popup's own scaling cannot
// repeat itself here. An unlisted dpi gives a cell of 0, which initTestCase() turns into a
// failure.
Expected ExpectedFor(int dpi)
{
    switch (dpi)
    {
    case 96:
        return {18, 2, 256, 184, 12};
    // 105 / 96 is 1.094, just under the limit. Scaled, the cell would be 20 pixels instead of 18.
    case 105: // below 1.1 times 96: not scaled
        return {18, 2, 256, 184, 12};
    case 120:
        return {23, 3, 328, 236, 15};
    default:
        return {0, 0, 0, 0, 0};
    }
}

int MessageFontHeight()
{
    NONCLIENTMETRICSW metrics{};
    // The size has to be set before the call, since the system uses it to tell which layout of the
    // structure it is to fill.
    metrics.cbSize = NONCLIENTMETRICS_SHORT_SIZE;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return QFontMetrics(QtFont(metrics.lfMessageFont)).height();
}

// Integer division rounds down: a cell from 2 to 20 has its centre at 11, well inside its edges.
QPoint CentreOf(const RECT& r)
{
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
} // namespace

// Each test, and each row of a data-driven test, gets a new parent window and picker from init().
// The parent logs the picker's messages, and most tests clear that log just before the step they
// check. The popup deletes itself after its window is destroyed, so tests hold it in a QPointer,
// which turns null by itself. Hover and mark values are cell indexes from 0 to 139, -1 for nothing
// and -2 for the More Colors box.
class ColorPopupTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageLogWindow> m_parent;
    // Declared after the parent so that it is destroyed before it, the same order as in cleanup().
    std::unique_ptr<CColorPicker> m_picker;
    Expected m_expected{};

    // Clicks the picker; the popup is the window holding the capture.
    CColorPopup* Open(COLORREF color = kStart)
    {
        // The colour is set before the log is cleared, so the log starts with what the click
        // causes.
        m_picker->SetColor(color);
        m_parent->messages.clear();
        m_picker->GetButton()->click();
        return CColorPopup::FromHandle(GetCapture());
    }

    // Builds a popup directly, without the button, so that a test can choose the position and the
    // label. An empty label gives a popup without the More Colors box.
    CColorPopup* OpenAt(POINT point, COLORREF color = kStart, LPCWSTR label = L"More Colors...")
    {
        auto* popup = new CColorPopup(point, color, m_picker.get(), label);
        return popup;
    }

    // The result is in the popup's client coordinates, as the mouse helpers and the tooltip
    // lookups take them.
    QPoint CellCentre(CColorPopup* popup, int index)
    {
        RECT rect;
        popup->GetEntryRect(index, &rect);
        return CentreOf(rect);
    }

    // Puts the hover where a row of a table starts: -1 nothing, -2 the box, else a cell.
    void HoverStart(CColorPopup* popup, int start)
    {
        // For -1 neither branch moves the mouse, and the check at the end confirms that a fresh
        // popup hovers nothing.
        if (start == -2)
        {
            RECT box = popup->GetMoreBox();
            // The top strip of the box, one inset high, does not react to the mouse, so the point
            // lies one pixel below it: at 96 dpi the box starts at 184 and the point is at 187.
            SendMouseMove(popup, QPoint((box.left + box.right) / 2, box.top + popup->GetInset() + 1));
        }
        else if (start >= 0)
            SendMouseMove(popup, CellCentre(popup, start));
        // A failure here leaves only this helper; the calling test runs on, but is already marked
        // as failed.
        QCOMPARE(popup->GetHover(), start);
    }

    // Accepts null and a popup whose window is already gone, so it can follow a test that ended
    // the pick itself.
    static void Close(CColorPopup* popup)
    {
        if (popup && IsWindow(popup->GetSafeHwnd()))
            DestroyWindow(popup->GetSafeHwnd());
        // Destroying the window only schedules the deletion of the object. Sending the deferred
        // deletes here carries it out now, without waiting for the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        // Runs once before the tests. If the check fails, Qt Test runs none of them, so the tests
        // can rely on one of the three known dpi values.
        m_expected = ExpectedFor(GetScreenLogPixelsX());
        QVERIFY2(m_expected.cell, "runs at 96, 105 or 120 dpi");
    }

    void init()
    {
        m_parent = std::make_unique<MessageLogWindow>();
        // These are the coordinates of the client area. With the picker at (20, 30) they put the
        // popup's left edge at 100 + 20 = 120, which geometry() checks.
        m_parent->setGeometry(100, 100, 320, 200);
        m_picker = std::make_unique<CColorPicker>();
        QVERIFY(m_picker->Create(m_parent.get(), RECT{20, 30, 120, 50}, kId));
        m_parent->show();
    }

    void cleanup()
    {
        // The popup goes first, as it was opened with the picker, then the picker, then the parent
        // it reports to. This also clears up when a failed check left a test early with the popup
        // still open.
        Close(CColorPopup::FromHandle(GetCapture()));
        m_picker.reset();
        m_parent.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The values show rounding and the scaling limit: at 120 dpi 18 becomes 22.5 and rounds up to
    // 23, while 5 becomes 6.25 and rounds down to 6. At 105 dpi even 100 stays 100, where scaling
    // would give 109.
    void scaleForDpi()
    {
        QPointer<CColorPopup> popup = Open();
        QVERIFY(popup);
        const int dpi = GetScreenLogPixelsX();
        QCOMPARE(popup->GetScreenDpi(), dpi);
        struct Row
        {
            int value, at96, at105, at120;
        };
        // The last column serves for 120 dpi without a test of its own, because initTestCase()
        // lets no other value through.
        for (const Row& row : {Row{18, 18, 18, 23}, Row{2, 2, 2, 3}, Row{5, 5, 5, 6}, Row{100, 100, 100, 125},
                               Row{0, 0, 0, 0}})
            QCOMPARE(popup->ScaleForDpi(row.value), dpi == 96    ? row.at96
                                                    : dpi == 105 ? row.at105
                                                                 : row.at120);
    }

    void geometry()
    {
        QPointer<CColorPopup> popup = Open();
        QVERIFY(popup);
        const Expected& e = m_expected;
        QCOMPARE(popup->GetColorCount(), 140);
        QCOMPARE(popup->GetColumns(), 14);
        QCOMPARE(popup->GetRows(), 10);
        QCOMPARE(popup->GetCellSize(), e.cell);
        QCOMPARE(popup->GetInset(), e.inset);

        // Cells: row i / 14, column i % 14, inside the inset.
        RECT cell;
        // Cell 15 is row 1, column 1, so both offsets are one cell and one inset: 18 + 2 = 20 at
        // 96 dpi.
        QVERIFY(popup->GetEntryRect(15, &cell));
        QCOMPARE(cell.left, e.cell + e.inset);
        QCOMPARE(cell.top, e.cell + e.inset);
        QCOMPARE(cell.right - cell.left, e.cell);
        // The last cell is row 9, column 13. Its right edge is 2 + 14 * 18 = 254 at 96 dpi, and
        // the inset after it completes the width of 256.
        QVERIFY(popup->GetEntryRect(139, &cell));
        QCOMPARE(cell.right + e.inset, e.gridWidth);
        QCOMPARE(cell.bottom + e.inset, e.gridHeight);
        // Indexes just outside 0 to 139 are refused by the return value.
        QVERIFY(!popup->GetEntryRect(140, &cell));
        QVERIFY(!popup->GetEntryRect(-1, &cell));

        // The box below the grid: from the inset to the inset before the right edge, one line of the
        // message font with 4 insets and 2 scaled pixels.
        const int box = MessageFontHeight() + 4 * e.inset + popup->ScaleForDpi(2);
        RECT more = popup->GetMoreBox();
        QCOMPARE(more.left, e.inset);
        QCOMPARE(more.top, e.gridHeight);
        QCOMPARE(more.right, e.gridWidth - e.inset);
        // The box's rectangle is one inset higher than its content, because it includes the strip
        // at its top that does not react to the mouse.
        QCOMPARE(more.bottom, e.gridHeight + e.inset + box);

        // At the button's bottom-left corner: parent at (100, 100), button at (20, 30) and as high
        // as the picker makes it.
        RECT button;
        GetWindowRect(m_picker->GetSafeHwnd(), &button);
        RECT placed = popup->GetPopupRect();
        QCOMPARE(placed.left, 120);
        QCOMPARE(placed.top, button.bottom);
        QCOMPARE(placed.right - placed.left, e.gridWidth);
        // Two more insets lie between the bottom of the box and the bottom of the popup;
        // hoverByMouse() uses the space for its point under the box.
        QCOMPARE(placed.bottom - placed.top, e.gridHeight + 3 * e.inset + box);
        // The rectangle the popup reports and the one the widget really has must agree.
        QCOMPARE(popup->geometry(),
                 QRect(placed.left, placed.top, e.gridWidth, e.gridHeight + 3 * e.inset + box));
    }

    // Samples single pixels across and down the red cell. The popup is opened on a colour that is
    // in no cell, so this cell is neither marked nor hovered and its surroundings keep the window
    // colour.
    void swatchesAreDrawnInTheirCells()
    {
        QPointer<CColorPopup> popup = Open();
        const Expected& e = m_expected;
        // Renders the widget itself rather than copying the screen, so windows lying over the
        // popup do not matter.
        QImage image = popup->grab().toImage();
        RECT cell;
        popup->GetEntryRect(kRedCell, &cell);
        // At 96 dpi cell 61 starts at x = 92, so the outline is at 95 and 106, the red runs from
        // 96 to 105, and 94 and 107 are already background.
        const int left = cell.left + e.inset + 1;
        const int top = cell.top + e.inset + 1;
        const int middle = (cell.top + cell.bottom) / 2;
        // Outline in the shadow colour, the colour inside, the window colour around.
        QCOMPARE(PixelOf(image, left - 1, middle), GetSysColor(COLOR_WINDOW));
        QCOMPARE(PixelOf(image, left, middle), GetSysColor(COLOR_BTNSHADOW));
        QCOMPARE(PixelOf(image, left + 1, middle), kRed);
        QCOMPARE(PixelOf(image, left + e.swatch - 2, middle), kRed);
        QCOMPARE(PixelOf(image, left + e.swatch - 1, middle), GetSysColor(COLOR_BTNSHADOW));
        QCOMPARE(PixelOf(image, left + e.swatch, middle), GetSysColor(COLOR_WINDOW));
        QCOMPARE(PixelOf(image, (cell.left + cell.right) / 2, top), GetSysColor(COLOR_BTNSHADOW));
        QCOMPARE(PixelOf(image, (cell.left + cell.right) / 2, top + e.swatch - 1),
                 GetSysColor(COLOR_BTNSHADOW));
        // The frame round the window.
        QCOMPARE(PixelOf(image, 0, 0), GetSysColor(COLOR_BTNSHADOW));
        QCOMPARE(PixelOf(image, image.width() - 1, image.height() - 1), GetSysColor(COLOR_BTNSHADOW));
    }

    // A coordinate of -1 stands for a place near the right or bottom edge, worked out in the test
    // from the screen size. Other values, such as -30, are used as they are.
    void fittingOnTheScreen_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("where");
        QTest::newRow("fits") << 50 << 60 << "as given";
        QTest::newRow("past the right edge") << -1 << 60 << "right edge";
        QTest::newRow("left of the screen") << -30 << 60 << "left edge";
        QTest::newRow("past the bottom") << 50 << -1 << "above";
    }

    void fittingOnTheScreen()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, where);
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        // 50 pixels from the right edge is too near for any of the expected widths: at 256 the
        // popup would stick out by 206.
        if (x == -1)
            x = screenWidth - 50;
        if (y == -1)
            y = screenHeight - 40;
        QPointer<CColorPopup> popup = OpenAt(POINT{x, y});
        RECT placed = popup->GetPopupRect();
        const int width = m_expected.gridWidth;
        // The height depends on the message font, so it is read from the popup. The width is known
        // and is checked below.
        const int height = placed.bottom - placed.top;
        // The picker's button: as high as the arrow (the larger of the thumbs and 5 edges) and two edges.
        const int edge = GetSystemMetrics(SM_CYEDGE);
        const int arrow = std::max({GetSystemMetrics(SM_CXHTHUMB), 5 * GetSystemMetrics(SM_CXEDGE),
                                    GetSystemMetrics(SM_CYVTHUMB), 5 * edge});
        const int buttonHeight = arrow + 2 * edge;
        QPoint expected(x, y);
        // Too far right or left, the popup slides just far enough to fit. Too low, it flips over
        // the button: y is the button's bottom edge, so subtracting both heights puts the popup's
        // bottom edge on the button's top edge.
        if (where == QLatin1String("right edge"))
            expected.setX(screenWidth - width);
        else if (where == QLatin1String("left edge"))
            expected.setX(0);
        else if (where == QLatin1String("above"))
            expected.setY(y - height - buttonHeight);
        QCOMPARE(QPoint(placed.left, placed.top), expected);
        QCOMPARE(placed.right - placed.left, width);
        QCOMPARE(popup->geometry().topLeft(), expected);
        // Closed here because cleanup() looks only for a popup that holds the capture.
        Close(popup);
    }

    // The mark is where the colour at opening is found: the cell that matches it exactly,
    // otherwise the box, or nothing when there is no box.
    void marking_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("marked");
        QTest::newRow("Black") << uint(RGB(0, 0, 0)) << "More Colors..." << 0;
        QTest::newRow("Medium Violet Red") << uint(RGB(0xC7, 0x15, 0x85)) << "More Colors..." << 13;
        // Fuchsia and Magenta differ by one in red and blue, as Aqua and Cyan do in green and
        // blue. Each must find its own cell, which a search for the nearest colour or the first of
        // a pair would not show.
        QTest::newRow("Fuchsia") << uint(RGB(0xFE, 0x00, 0xFE)) << "More Colors..." << 40;
        QTest::newRow("Magenta") << uint(RGB(0xFF, 0x00, 0xFF)) << "More Colors..." << 54;
        QTest::newRow("Aqua") << uint(RGB(0x00, 0xFE, 0xFE)) << "More Colors..." << 123;
        QTest::newRow("Cyan") << uint(RGB(0x00, 0xFF, 0xFF)) << "More Colors..." << 137;
        QTest::newRow("Sea Shell") << uint(RGB(0xFF, 0xF5, 0xEE)) << "More Colors..." << 139;
        QTest::newRow("Dark Slate Gray") << uint(RGB(0x4F, 0x4F, 0x4F)) << "More Colors..." << 14;
        QTest::newRow("the standard's Dark Slate Gray")
            << uint(RGB(0x2F, 0x4F, 0x4F)) << "More Colors..." << -2;
        QTest::newRow("any other colour") << uint(kStart) << "More Colors..." << -2;
        QTest::newRow("no colour") << uint(CLR_DEFAULT) << "More Colors..." << -2;
        QTest::newRow("other colour, no box") << uint(kStart) << "" << -1;
        QTest::newRow("table colour, no box") << uint(kRed) << "" << kRedCell;
    }

    void marking()
    {
        QFETCH(uint, color);
        QFETCH(QString, label);
        QFETCH(int, marked);
        // Kept in a variable because the popup is given a bare pointer into it, which has to stay
        // valid.
        std::wstring text = label.toStdWString();
        QPointer<CColorPopup> popup = OpenAt(POINT{50, 60}, COLORREF(color), text.c_str());
        QCOMPARE(popup->GetMarked(), marked);
        // The mark does not count as hover: a key pressed now starts from nothing, not from the
        // marked cell.
        QCOMPARE(popup->GetHover(), -1);
        QImage image = popup->grab().toImage();
        if (marked >= 0)
        {
            // A marked cell looks hovered: highlight frame on its edge, highlight fill inside.
            RECT cell;
            popup->GetEntryRect(marked, &cell);
            QCOMPARE(PixelOf(image, cell.left, cell.top), kHighlightFrame);
            QCOMPARE(PixelOf(image, cell.left + 1, cell.top + 1), kHighlightFill);
        }
        else if (marked == -2)
        {
            RECT box = popup->GetMoreBox();
            // The highlight is smaller than the box's rectangle. It starts one pixel in from the
            // left and two insets and a pixel down, at (3, 189) at 96 dpi, with the fill one pixel
            // further each way.
            QCOMPARE(PixelOf(image, box.left + 1, box.top + 2 * popup->GetInset() + 1), kHighlightFrame);
            QCOMPARE(PixelOf(image, box.left + 2, box.top + 2 * popup->GetInset() + 2), kHighlightFill);
        }
        else
            QCOMPARE(popup->height(), m_expected.gridHeight);
        Close(popup);
    }

    // Points are given by name because their pixels depend on the dpi and the font; the test turns
    // each name into a position. Where nothing new is hit, the expected hover equals the start,
    // since the hover stays on the last place.
    void hoverByMouse_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("point");
        QTest::addColumn<int>("hover");
        QTest::newRow("top-left cell") << -1 << "cell 0 corner" << 0;
        QTest::newRow("inset corner counts as cell 0") << -1 << "0,0" << 0;
        // The strips at the left and top belong to the nearest column or row, so row 3 gives 3 *
        // 14 = 42. The strips at the right and below the grid belong to no cell.
        QTest::newRow("left inset strip") << -1 << "left strip, row 3" << 42;
        QTest::newRow("top inset strip") << -1 << "top strip, column 5" << 5;
        // One pixel before the end of the grid both ways, at (253, 181) at 96 dpi: the last point
        // that still counts as cell 139.
        QTest::newRow("last cell, far corner") << -1 << "cell 139 corner" << 139;
        QTest::newRow("right inset strip") << 5 << "right strip" << 5;
        QTest::newRow("below the grid") << 5 << "below the grid" << 5;
        QTest::newRow("box's top, shifted out") << 5 << "box top" << 5;
        QTest::newRow("More Colors box") << 5 << "in the box" << -2;
        QTest::newRow("left of the box") << -2 << "left of the box" << -2;
        QTest::newRow("under the box") << 7 << "under the box" << 7;
        QTest::newRow("from the box to a cell") << -2 << "cell 0 corner" << 0;
    }

    void hoverByMouse()
    {
        QFETCH(int, start);
        QFETCH(QString, point);
        QFETCH(int, hover);
        QPointer<CColorPopup> popup = Open();
        HoverStart(popup, start);
        const int c = m_expected.cell;
        const int i = m_expected.inset;
        const int gridHeight = m_expected.gridHeight;
        RECT box = popup->GetMoreBox();
        const int middle = popup->width() / 2;
        QPoint at;
        if (point == QLatin1String("cell 0 corner"))
            at = QPoint(i, i);
        else if (point == QLatin1String("0,0"))
            at = QPoint(0, 0);
        else if (point == QLatin1String("left strip, row 3"))
            at = QPoint(1, i + 3 * c + c / 2);
        else if (point == QLatin1String("top strip, column 5"))
            at = QPoint(i + 5 * c + 2, 1);
        else if (point == QLatin1String("cell 139 corner"))
            at = QPoint(i + 14 * c - 1, i + 10 * c - 1);
        else if (point == QLatin1String("right strip"))
            at = QPoint(i + 14 * c, i + 1);
        else if (point == QLatin1String("below the grid"))
            at = QPoint(i + c, i + 10 * c);
        else if (point == QLatin1String("box top"))
            at = QPoint(middle, gridHeight);
        else if (point == QLatin1String("in the box"))
            at = QPoint(middle, gridHeight + i + 1);
        else if (point == QLatin1String("left of the box"))
            at = QPoint(i, gridHeight + i + 1);
        else if (point == QLatin1String("under the box"))
            at = QPoint(middle, box.bottom + i);
        // Ensures that the named place really lies inside the popup, as the point under the box
        // depends on the font height.
        QVERIFY(at.y() < popup->height());
        m_parent->messages.clear();
        SendMouseMove(popup, at);
        QCOMPARE(popup->GetHover(), hover);
        Messages expected;
        // A move reports only a changed hover, and the box reports the colour at opening. No row
        // expects -1 here, which would read before the start of the table.
        if (hover != start)
            expected.push_back(M(WM_PICKER_SELCHANGE, hover == -2 ? kStart : g_namedColors[hover].color));
        QCOMPARE(m_parent->messages, expected);
        // The same place again reports nothing.
        SendMouseMove(popup, at);
        QCOMPARE(m_parent->messages, expected);
        // Hovering never changes the picker.
        QCOMPARE(m_picker->GetColor(), kStart);
    }

    // Down and Up step by 14, Right and Left by 1, and a step outside 0 to 139 lands on the box:
    // 125 + 14 = 139 is a cell, 126 + 14 = 140 is the box. From the box, Down and Right go to the
    // first cell, Up and Left to the last. With nothing hovered, each arrow goes to the box.
    void arrowKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("target");
        // Down
        QTest::newRow("Down on the box") << -2 << int(Qt::Key_Down) << 0;
        QTest::newRow("Down on cell 0") << 0 << int(Qt::Key_Down) << 14;
        QTest::newRow("Down to the last row") << 125 << int(Qt::Key_Down) << 139;
        QTest::newRow("Down from the last row") << 126 << int(Qt::Key_Down) << -2;
        QTest::newRow("Down from the last cell") << 139 << int(Qt::Key_Down) << -2;
        QTest::newRow("Down with nothing") << -1 << int(Qt::Key_Down) << -2;
        // Up
        QTest::newRow("Up on the box") << -2 << int(Qt::Key_Up) << 139;
        QTest::newRow("Up on cell 14") << 14 << int(Qt::Key_Up) << 0;
        QTest::newRow("Up from the last cell") << 139 << int(Qt::Key_Up) << 125;
        QTest::newRow("Up from the top row") << 5 << int(Qt::Key_Up) << -2;
        QTest::newRow("Up from the top-left cell") << 0 << int(Qt::Key_Up) << -2;
        QTest::newRow("Up with nothing") << -1 << int(Qt::Key_Up) << -2;
        // Right
        QTest::newRow("Right on the box") << -2 << int(Qt::Key_Right) << 0;
        QTest::newRow("Right on cell 0") << 0 << int(Qt::Key_Right) << 1;
        // The cells form one sequence across the rows, so Right at the end of a row goes on to the
        // start of the next one, and Left goes back the same way.
        QTest::newRow("Right at a row's end") << 13 << int(Qt::Key_Right) << 14;
        QTest::newRow("Right to the last cell") << 138 << int(Qt::Key_Right) << 139;
        QTest::newRow("Right from the last cell") << 139 << int(Qt::Key_Right) << -2;
        QTest::newRow("Right with nothing") << -1 << int(Qt::Key_Right) << -2;
        // Left
        QTest::newRow("Left on the box") << -2 << int(Qt::Key_Left) << 139;
        QTest::newRow("Left on cell 1") << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("Left at a row's start") << 14 << int(Qt::Key_Left) << 13;
        QTest::newRow("Left from the last cell") << 139 << int(Qt::Key_Left) << 138;
        QTest::newRow("Left from the top-left cell") << 0 << int(Qt::Key_Left) << -2;
        QTest::newRow("Left with nothing") << -1 << int(Qt::Key_Left) << -2;
    }

    void arrowKeys()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, target);
        QPointer<CColorPopup> popup = Open();
        HoverStart(popup, start);
        m_parent->messages.clear();
        SendKey(popup, Qt::Key(key));
        QCOMPARE(popup->GetHover(), target);
        // In every row the target differs from the start, so exactly one message is due.
        QCOMPARE(m_parent->messages,
                 Messages{M(WM_PICKER_SELCHANGE, target == -2 ? kStart : g_namedColors[target].color)});
        QVERIFY(IsWindow(popup->GetSafeHwnd()));
        // Arrow keys only move the hover; the popup stays open and keeps the mouse.
        QCOMPARE(GetCapture(), popup->GetSafeHwnd());
        // The result follows cells only: the box reports the colour at opening and keeps the last.
        QCOMPARE(popup->GetResultColor(), target >= 0  ? g_namedColors[target].color
                                          : start >= 0 ? g_namedColors[start].color
                                                       : kStart);
    }

    void otherKeysDoNothing()
    {
        QPointer<CColorPopup> popup = Open();
        // Starting on a cell shows that the keys neither move nor clear an existing hover.
        HoverStart(popup, 3);
        m_parent->messages.clear();
        SendKey(popup, Qt::Key_A);
        SendKey(popup, Qt::Key_Tab);
        QCOMPARE(popup->GetHover(), 3);
        QVERIFY(m_parent->messages.empty());
        QVERIFY(IsWindow(popup->GetSafeHwnd()));
    }

    // Every way a pick ends, with what the parent hears from the click on.
    void endings()
    {
        // One way to end a pick: the script acts on an open popup, heard is the whole log
        // including the opening, and shown is the picker's colour afterwards.
        struct Flow
        {
            const char* name;
            std::function<void(CColorPopup*)> script;
            Messages heard;
            COLORREF shown;
        };
        const Messages opened{M(WM_PICKER_DROPDOWN, kStart)};
        auto hoverRed = [this](CColorPopup* popup) { SendMouseMove(popup, CellCentre(popup, kRedCell)); };
        // The first list is taken by value, so appending to it leaves the shared list of opening
        // messages as it was.
        auto then = [](Messages a, const Messages& b)
        {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        // The first change comes from hovering, the last from the picker taking the new colour.
        // When the picked colour is the one it already had, that last message is missing, as in
        // the flow with Enter and nothing hovered.
        const Messages redPicked{M(WM_PICKER_SELCHANGE, kRed), M(WM_PICKER_CLOSEUP, kRed),
                                 M(WM_PICKER_SELENDOK, kRed), M(WM_PICKER_SELCHANGE, kRed)};
        // Cancelling reports the colour at opening, although another cell was hovered, and no
        // change follows since the picker kept its colour.
        const Messages redCancelled{M(WM_PICKER_SELCHANGE, kRed), M(WM_PICKER_CLOSEUP, kStart),
                                    M(WM_PICKER_SELENDCANCEL, kStart)};
        // The scripts hold references to the local helpers above, so they can run only within this
        // function.
        const Flow flows[] = {
            {"Enter on a cell",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 // Hovering has told the parent about red, but the picker itself changes only when
                 // the pick is confirmed.
                 QCOMPARE(m_picker->GetColor(), kStart);
                 SendKey(p, Qt::Key_Return);
             },
             then(opened, redPicked), kRed},
            {"Space on a cell",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 SendKey(p, Qt::Key_Space);
             },
             then(opened, redPicked), kRed},
            {"Enter with nothing hovered", [&](CColorPopup* p) { SendKey(p, Qt::Key_Enter); },
             then(opened, {M(WM_PICKER_CLOSEUP, kStart), M(WM_PICKER_SELENDOK, kStart)}), kStart},
            {"Escape after hovering",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 SendKey(p, Qt::Key_Escape);
             },
             then(opened, redCancelled), kStart},
            {"click on a cell",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 SendMouseRelease(p, CellCentre(p, kRedCell));
             },
             then(opened, redPicked), kRed},
            {"click inside, on no cell",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 // This point is in the strip at the right, which belongs to no cell. The hover
                 // therefore stays on red, and a release anywhere inside the popup picks it.
                 SendMouseRelease(p, QPoint(p->width() - 1, 1));
             },
             then(opened, redPicked), kRed},
            {"click inside with nothing hovered", [&](CColorPopup* p) { SendMouseRelease(p, QPoint(1, 1)); },
             then(opened, {M(WM_PICKER_CLOSEUP, kStart), M(WM_PICKER_SELENDOK, kStart)}), kStart},
            {"click outside",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 SendMouseRelease(p, QPoint(-5, p->height() / 2));
             },
             then(opened, redCancelled), kStart},
            {"click just past the right edge",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 // The width is the first x outside the popup. Together with the flow that
                 // releases at width - 1, it fixes the border between picking and cancelling to
                 // the pixel.
                 SendMouseRelease(p, QPoint(p->width(), 1));
             },
             then(opened, redCancelled), kStart},
            {"application deactivated",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 // A zero wParam says that the application is losing the activation.
                 SendMessageW(p->GetSafeHwnd(), WM_ACTIVATEAPP, FALSE, 0);
             },
             then(opened, redCancelled), kStart},
            {"More Colors confirmed",
             [&](CColorPopup* p)
             {
                 SendKey(p, Qt::Key_Down); // nothing hovered: to the box
                 QColor initial;
                 // The answer has to be set up before the key is sent, because the dialog opens
                 // and closes while the key is being handled.
                 AnswerColorDialog(
                     [&initial](QColor start)
                     {
                         initial = start;
                         return QColor(0x0A, 0x14, 0x1E);
                     });
                 SendKey(p, Qt::Key_Return);
                 QVERIFY(ColorDialogWasShown());
                 QCOMPARE(ToColorRef(initial), kStart);
             },
             then(opened, {M(WM_PICKER_SELCHANGE, kStart), M(WM_PICKER_CLOSEUP, kChosen),
                           M(WM_PICKER_SELENDOK, kChosen), M(WM_PICKER_SELCHANGE, kChosen)}),
             kChosen},
            {"More Colors cancelled",
             [&](CColorPopup* p)
             {
                 SendKey(p, Qt::Key_Up);
                 // An invalid colour is how Qt's colour dialog reports that it was cancelled.
                 AnswerColorDialog([](QColor) { return QColor(); });
                 SendKey(p, Qt::Key_Space);
                 QVERIFY(ColorDialogWasShown());
             },
             then(opened, {M(WM_PICKER_SELCHANGE, kStart), M(WM_PICKER_CLOSEUP, kStart),
                           M(WM_PICKER_SELENDCANCEL, kStart)}),
             kStart},
            {"More Colors clicked after hovering a cell: the dialog starts at the colour at opening",
             [&](CColorPopup* p)
             {
                 hoverRed(p);
                 RECT box = p->GetMoreBox();
                 QPoint inBox((box.left + box.right) / 2, box.top + p->GetInset() + 2);
                 // The hover passes from red to the box, giving two changes. The dialog must still
                 // start at the colour at opening, not at the red that was hovered last.
                 SendMouseMove(p, inBox);
                 QColor initial;
                 AnswerColorDialog(
                     [&initial](QColor start)
                     {
                         initial = start;
                         return QColor(0x0A, 0x14, 0x1E);
                     });
                 SendMouseRelease(p, inBox);
                 QVERIFY(ColorDialogWasShown());
                 QCOMPARE(ToColorRef(initial), kStart);
             },
             then(opened, {M(WM_PICKER_SELCHANGE, kRed), M(WM_PICKER_SELCHANGE, kStart),
                           M(WM_PICKER_CLOSEUP, kChosen), M(WM_PICKER_SELENDOK, kChosen),
                           M(WM_PICKER_SELCHANGE, kChosen)}),
             kChosen},
            {"deactivated while the colour dialog is open",
             [&](CColorPopup* p)
             {
                 SendKey(p, Qt::Key_Left);
                 HWND popupWindow = p->GetSafeHwnd();
                 // Both flags start with the value that fails the checks below, so a dialog
                 // callback that never ran cannot pass unnoticed.
                 bool aliveAfterInnerEnd = false;
                 bool droppedAfterInnerEnd = true;
                 AnswerColorDialog(
                     [&, popupWindow](QColor)
                     {
                         // Sent while the popup is still waiting for the dialog, so the pick ends
                         // twice: first as cancelled with the colour at opening, then as confirmed
                         // with the dialog's answer. This is why the log has two close-up
                         // messages.
                         SendMessageW(popupWindow, WM_ACTIVATEAPP, FALSE, 0);
                         // The inner end is reported; the window stays for the dialog.
                         aliveAfterInnerEnd = IsWindow(popupWindow);
                         droppedAfterInnerEnd = m_picker->IsDropped();
                         return QColor(0x0A, 0x14, 0x1E);
                     });
                 SendKey(p, Qt::Key_Return);
                 QVERIFY(ColorDialogWasShown());
                 QVERIFY(aliveAfterInnerEnd);
                 QVERIFY(!droppedAfterInnerEnd);
             },
             then(opened, {M(WM_PICKER_SELCHANGE, kStart), M(WM_PICKER_CLOSEUP, kStart),
                           M(WM_PICKER_SELENDCANCEL, kStart), M(WM_PICKER_CLOSEUP, kChosen),
                           M(WM_PICKER_SELENDOK, kChosen), M(WM_PICKER_SELCHANGE, kChosen)}),
             kChosen},
        };
        for (const Flow& flow : flows)
        {
            // Opening again sets the colour back to kStart and empties the log, so each flow
            // starts afresh on the same picker.
            QPointer<CColorPopup> popup = Open();
            QVERIFY2(popup, flow.name);
            QVERIFY2(m_picker->IsDropped(), flow.name);
            // The handle is kept apart from the object, because it is still needed for the check
            // after the window has been destroyed.
            HWND popupWindow = popup->GetSafeHwnd();
            flow.script(popup);
            // A failed check inside a script returns only from the script. Stopping here adds the
            // name of the flow to the report.
            if (QTest::currentTestFailed())
                QFAIL(flow.name);
            if (m_parent->messages != flow.heard)
            {
                char* heard = toString(m_parent->messages);
                QString failure =
                    QStringLiteral("%1: %2").arg(QLatin1String(flow.name), QString::fromUtf8(heard));
                // The text was allocated for the caller, so it is copied into the message and then
                // freed here.
                delete[] heard;
                QFAIL(qPrintable(failure));
            }
            QVERIFY2(m_picker->GetColor() == flow.shown, flow.name);
            QVERIFY2(!m_picker->IsDropped(), flow.name);
            // The window went at once, the capture with it; the object follows in the event loop.
            QVERIFY2(!IsWindow(popupWindow), flow.name);
            QVERIFY2(!GetCapture(), flow.name);
            // Until the deferred delete is delivered, the object may still exist without its
            // window. Afterwards the QPointer must be null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(!popup, flow.name);
        }
    }

    // These colours are easily confused with a neighbour or with the standard's value. The test
    // follows each through the popup: the tooltip at the cell must give its name, and a click must
    // give the picker its exact value.
    void fuchsiaAndMagenta_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("color");
        QTest::newRow("Fuchsia") << 40 << "Fuchsia" << uint(RGB(0xFE, 0x00, 0xFE));
        QTest::newRow("Magenta") << 54 << "Magenta" << uint(RGB(0xFF, 0x00, 0xFF));
        QTest::newRow("Aqua") << 123 << "Aqua" << uint(RGB(0x00, 0xFE, 0xFE));
        QTest::newRow("Cyan") << 137 << "Cyan" << uint(RGB(0x00, 0xFF, 0xFF));
        QTest::newRow("Dark Slate Gray") << 14 << "Dark Slate Gray" << uint(RGB(0x4F, 0x4F, 0x4F));
    }

    void fuchsiaAndMagenta()
    {
        QFETCH(int, cell);
        QFETCH(QString, name);
        QFETCH(uint, color);
        QPointer<CColorPopup> popup = Open();
        QPoint centre = CellCentre(popup, cell);
        QCOMPARE(QString::fromWCharArray(
                     popup->GetToolTip().ToolTextAt(popup->GetSafeHwnd(), POINT{centre.x(), centre.y()})),
                 name);
        SendMouseMove(popup, centre);
        SendMouseRelease(popup, centre);
        QCOMPARE(m_picker->GetColor(), COLORREF(color));
    }

    void tooltipsNameEveryCell()
    {
        QPointer<CColorPopup> popup = Open();
        const CToolTipCtrl& tips = popup->GetToolTip();
        QVERIFY(tips.IsCreated());
        // One tooltip for each cell and none for the box, which is why the lookup in the box gives
        // an empty text.
        QCOMPARE(tips.GetToolCount(), 140);
        for (int i = 0; i < 140; ++i)
        {
            QPoint centre = CellCentre(popup, i);
            QCOMPARE(
                QString::fromWCharArray(tips.ToolTextAt(popup->GetSafeHwnd(), POINT{centre.x(), centre.y()})),
                QString::fromWCharArray(g_namedColors[i].name));
        }
        RECT box = popup->GetMoreBox();
        QPoint inBox = CentreOf(box);
        QCOMPARE(QString::fromWCharArray(tips.ToolTextAt(popup->GetSafeHwnd(), POINT{inBox.x(), inBox.y()})),
                 QString());

        // Resting on a cell shows its name.
        QPoint gold = CellCentre(popup, 97);
        // Sends the event that Qt makes after the mouse has rested, so the test need not wait for
        // the delay. It needs the point in both popup and screen coordinates.
        QHelpEvent help(QEvent::ToolTip, gold, popup->mapToGlobal(gold));
        QApplication::sendEvent(popup, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Gold"));
        // Hides the tip so that it does not stay on the screen into the next test.
        QToolTip::hideText();
    }

    // The system's word that the application lost the activation, as a window system gives it.
    void applicationDeactivationEndsThePick()
    {
        QPointer<CColorPopup> popup = Open();
        SendMouseMove(popup, CellCentre(popup, kRedCell));
        HWND popupWindow = popup->GetSafeHwnd();
        // Drops the opening and the hover message, so that only the cancellation is left to
        // compare.
        m_parent->messages.clear();
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        // The popup does not have to react within the signal, so the check is repeated while
        // events are processed until the window is gone or the time is up.
        QTRY_VERIFY(!IsWindow(popupWindow));
        QCOMPARE(m_parent->messages,
                 (Messages{M(WM_PICKER_CLOSEUP, kStart), M(WM_PICKER_SELENDCANCEL, kStart)}));
        QCOMPARE(m_picker->GetColor(), kStart);
        // Reports the application as active again, so that the following tests do not start in the
        // inactive state.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }

    // Passing the activation between two windows of the application is no deactivation.
    void momentaryDeactivationIsIgnored()
    {
        QPointer<CColorPopup> popup = Open();
        m_parent->messages.clear();
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        // A delayed reaction to the first signal would come in this time. Without the wait, the
        // test would pass before the popup had a chance to close.
        QTest::qWait(20);
        QVERIFY(IsWindow(popup->GetSafeHwnd()));
        QVERIFY(m_parent->messages.empty());
    }

    void captureIsTakenBack()
    {
        QPointer<CColorPopup> popup = Open();
        QCOMPARE(GetCapture(), popup->GetSafeHwnd());
        // Focus lost: the capture goes; the next input to the popup takes it again.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(popup, &focusOut);
        QVERIFY(!GetCapture());
        // A plain mouse move is enough to take the capture back; no click is needed.
        SendMouseMove(popup, QPoint(1, 1));
        QCOMPARE(GetCapture(), popup->GetSafeHwnd());
    }

    void screenshotOfTheOpenPopup()
    {
        // Opened on a table colour (marked), the pointer on another cell (hovered).
        QPointer<CColorPopup> popup = Open(RGB(0x64, 0x95, 0xED)); // Cornflower Blue
        SendMouseMove(popup, CellCentre(popup, 97));               // Gold
        QImage parent = m_parent->grab().toImage();
        QImage shot = popup->grab().toImage();
        QRect button = m_picker->GetButton()->geometry();
        // The parent window with the popup where it opened, below the button.
        QPoint offset = popup->geometry().topLeft() - m_parent->geometry().topLeft();
        // Large enough for both pictures, as the popup may reach beyond the parent's right or
        // bottom edge, with 10 pixels of grey to spare.
        QImage composed(std::max(parent.width(), offset.x() + shot.width()) + 10,
                        std::max(parent.height(), offset.y() + shot.height()) + 10, QImage::Format_RGB32);
        composed.fill(QColor(0x60, 0x60, 0x60));
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&composed);
            painter.drawImage(0, 0, parent);
            painter.drawImage(offset, shot);
        }
        // QRect::bottom() is the last row inside the button, so the popup starts one pixel below
        // it.
        QCOMPARE(offset, QPoint(button.left(), button.bottom() + 1));
        // The dpi is part of the name, so that runs at different settings keep separate pictures.
        SaveScreenshot(composed, QStringLiteral("colour-popup-%1dpi.png").arg(GetScreenLogPixelsX()));
    }
};

QTEST_MAIN(ColorPopupTests)
#include "ColorPopupTests.moc"
