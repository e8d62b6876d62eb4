// The colour button: its size from the system metrics, its drawing (classic and themed), its
// states, the picker messages it handles and passes on, and the data exchange.
#include "ControlsTestSupport.h"

#include "platform/qt/DialogLayoutExchange.h"
#include "platform/qt/PainterDC.h"
#include "platform/qt/WindowHandle.h"
#include "ui/ColorPicker.h"
#include "ui/ColorPopup.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{
// Must differ from the IDs the tests give to other controls or look up in vain: 9, 157 and 1234.
constexpr int kId = 155;
// Three different channels, so that swapped bytes show: a COLORREF keeps red in its lowest byte,
// which makes this 0x563412.
constexpr COLORREF kColor = RGB(0x12, 0x34, 0x56);
using Messages = std::vector<PickerMessage>;

// An entry as the parent's log holds it. The ID is part of the comparison, so a message sent under
// another control's ID fails the test.
PickerMessage M(UINT message, COLORREF color)
{
    return PickerMessage{message, color, kId};
}

// The arrow side S and the edges, by hand: at 96 dpi the thumbs are 17 and the edges 2; at 120
// dpi the thumbs are 21 and the edges still 2.
struct Metrics
{
    int side;
    int edge;
};

// Every dpi but 120 gets the 96 dpi numbers; initTestCase() compares the side with the system's,
// so a run at a dpi they do not fit stops there.
Metrics MetricsFor(int dpi)
{
    return dpi == 120 ? Metrics{21, 2} : Metrics{17, 2};
}

// Counts the paint events of the object it is installed on. It returns false for each event, so
// the button still receives it and draws.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Cuts r out of the image. The right and bottom of a RECT lie outside it, so the size is a plain
// difference: an arrow from 61 to 78 is 17 pixels wide.
QImage Region(const QImage& image, const RECT& r)
{
    return image.copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The expected classic arrow, drawn on its own at the origin in the arrow's size, to be compared
// with the same area cut out of the button by Region().
QImage FrameControlImage(int width, int height, UINT state)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary pixels, so it is cleared before anything is drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CPainterDC dc(&painter);
    RECT rect{0, 0, width, height};
    DrawFrameControl(&dc, &rect, DFC_SCROLL, state);
    return image;
}

// QImage's comparison takes images of different formats as unequal, so both are brought to RGB32
// first. Images of different sizes stay unequal.
bool SameImage(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}
} // namespace

// Reaches the owner-draw operation, as the button's paint does.
class DrawingPicker : public CColorPicker
{
public:
    void Draw(LPDRAWITEMSTRUCT item) { DrawItem(item); }
};

class ColorPickerTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageLogWindow> m_parent;
    // Declared after m_parent and so destroyed before it, the same order that cleanup() keeps.
    std::unique_ptr<DrawingPicker> m_picker;
    Metrics m_metrics{};

    // True in the run that uses the counting theme library. Tests that need one kind of arrow
    // drawing skip themselves in the other run.
    bool Themed() const { return UxThemeScenario() == QLatin1String("counting"); }

    // A push button as the dialog layout places one, taken over by the picker.
    QPushButton* PlaceButton(int x, int y, int width, int height)
    {
        auto* button = new QPushButton(QStringLiteral("Text"), m_parent.get());
        // SubclassDlgItem finds a control of the parent by this property, so it has to be set
        // before the picker is attached.
        button->setProperty(kControlIdProperty, kId);
        button->setGeometry(x, y, width, height);
        // The parent is already on screen by now, and Qt keeps a child added later hidden until it
        // is shown itself.
        button->show();
        return button;
    }

    // Puts a button at (10, 20) and lets the picker take it over. The picker then sets its own
    // size: at 96 dpi the default 80 x 20 becomes 80 x 21.
    void Attach(int width = 80, int height = 20)
    {
        PlaceButton(10, 20, width, height);
        QVERIFY(m_picker->SubclassDlgItem(kId, m_parent.get()));
    }

    // What DrawItem draws for an item state, on the button face.
    QImage DrawnItem(UINT state)
    {
        // Calls the owner-draw operation directly, so a test can choose the item state without
        // giving the real button focus, a press or a disabled state.
        QAbstractButton* button = m_picker->GetButton();
        QImage image(button->size(), QImage::Format_RGB32);
        image.fill(QColor(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                          GetBValue(GetSysColor(COLOR_BTNFACE))));
        QPainter painter(&image);
        CPainterDC dc(&painter);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = kId;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = m_picker->GetSafeHwnd();
        item.hDC = &dc;
        item.rcItem = RECT{0, 0, image.width(), image.height()};
        m_picker->Draw(&item);
        // The painter has to be finished with the image before the image is handed to the caller.
        painter.end();
        return image;
    }

    // Renders the button through its own paint event, at once and without the event loop. Each
    // call is therefore one more paint, which matters to the tests that count draws.
    QImage Grab() { return m_picker->GetButton()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the other tests. The hand-written side is checked against
        // the system here, since the later geometry and pixel checks are computed from it.
        m_metrics = MetricsFor(GetScreenLogPixelsX());
        QCOMPARE(GetSystemMetrics(SM_CXHTHUMB), m_metrics.side);
    }

    // Runs before each test and each data row, so every one starts with an empty log, a new parent
    // and a picker that has no button yet.
    void init()
    {
        ResetStandInLog();
        m_parent = std::make_unique<MessageLogWindow>();
        m_parent->show();
        // Painting needs a window that is exposed, so the tests wait for that before they look at
        // pixels or count paints.
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
        SetThreadMainWindow(m_parent->Handle());
        m_picker = std::make_unique<DrawingPicker>();
    }

    void cleanup()
    {
        // An open popup holds the capture, which is how one left behind by a test, even by a
        // failed one, is found. It goes while the picker and the parent still exist.
        if (HWND popup = GetCapture())
            DestroyWindow(popup);
        m_picker.reset();
        m_parent.reset();
        // Objects released with deleteLater() wait for an event loop; their deletion is forced
        // here so that none of them lives on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void initialState()
    {
        QCOMPARE(m_picker->GetColor(), GetSysColor(COLOR_BTNFACE));
        QVERIFY(!m_picker->IsDropped());
        QCOMPARE(QString::fromWCharArray(m_picker->GetMoreText()), QStringLiteral("More Colors..."));
        QVERIFY(!m_picker->GetSafeHwnd());
        // Without a button the colour is only kept.
        m_picker->SetColor(kColor);
        QCOMPARE(m_picker->GetColor(), kColor);
        QCOMPARE(QString::fromLatin1(CColorPicker::GetRuntimeClassName()), QStringLiteral("CColorPicker"));
        // The caller owns what CreateObject() returns, hence the unique_ptr.
        std::unique_ptr<CColorPicker> made(CColorPicker::CreateObject());
        QVERIFY(made);
    }

    void sizeFromTheMetrics_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("expectedWidth");
        const Metrics m = MetricsFor(GetScreenLogPixelsX());
        // The least width is room for two arrows with their edges: 2 * (17 + 2) = 38 at 96 dpi and
        // 2 * (21 + 2) = 46 at 120 dpi. A width of 30 is raised to it, and one pixel more than it
        // is kept.
        const int least = 2 * (m.side + m.edge);
        QTest::newRow("12 dialog units high") << 80 << 20 << 80;
        QTest::newRow("taller than the arrow") << 80 << 50 << 80;
        QTest::newRow("narrower than two arrows") << 30 << 20 << least;
        QTest::newRow("exactly two arrows wide") << least << 20 << least;
        QTest::newRow("one pixel wider") << least + 1 << 20 << least + 1;
    }

    void sizeFromTheMetrics()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, expectedWidth);
        Attach(width, height);
        const Metrics& m = m_metrics;
        QAbstractButton* button = m_picker->GetButton();
        // The position stays and the height follows from the metrics alone: 17 + 2 * 2 = 21 at 96
        // dpi, whether 20 or 50 was asked for.
        QCOMPARE(button->geometry(), QRect(10, 20, expectedWidth, m.side + 2 * m.edge));
        // The arrow is given in the button's own coordinates. For a width of 80 at 96 dpi it spans
        // 61 to 78 across and 2 to 19 down, which leaves the edge of 2 free on three sides.
        RECT arrow = m_picker->GetArrowRect();
        QCOMPARE(arrow.left, expectedWidth - m.side - m.edge);
        QCOMPARE(arrow.top, m.edge);
        QCOMPARE(arrow.right, expectedWidth - m.edge);
        QCOMPARE(arrow.bottom, m.side + m.edge);
        // Only the type bits are compared, as the style holds other flags too. Attaching has to
        // turn the push button into an owner-drawn one.
        QCOMPARE(GetWindowLongPtrW(m_picker->GetSafeHwnd(), GWL_STYLE) & LONG_PTR(BS_TYPEMASK),
                 LONG_PTR(BS_OWNERDRAW));
    }

    void createMakesItsOwnButton()
    {
        QVERIFY(m_picker->Create(m_parent.get(), RECT{5, 6, 105, 26}, kId));
        // A picker that already has a button refuses to create another.
        QVERIFY(!m_picker->Create(m_parent.get(), RECT{5, 6, 105, 26}, kId));
        QAbstractButton* button = m_picker->GetButton();
        QCOMPARE(button->parentWidget(), static_cast<QWidget*>(m_parent.get()));
        QCOMPARE(GetDlgCtrlID(m_picker->GetSafeHwnd()), kId);
        // The rectangle gives the corner (5, 6) and the width 105 - 5 = 100; its height of 20
        // gives way to the height from the metrics.
        QCOMPARE(button->geometry(), QRect(5, 6, 100, m_metrics.side + 2 * m_metrics.edge));
        QCOMPARE(CColorPicker::FromHandle(m_picker->GetSafeHwnd()), m_picker.get());
        QVERIFY(button->isVisible());
        // One picker per button.
        CColorPicker second;
        QVERIFY(!second.SubclassWindow(m_picker->GetSafeHwnd()));
    }

    // Two ways to fail: control 9 exists but is a plain widget, and 1234 belongs to no control.
    // Neither may leave the picker with a window.
    void attachOnlyToButtons()
    {
        auto* edit = new QWidget(m_parent.get());
        edit->setProperty(kControlIdProperty, 9);
        QVERIFY(!m_picker->SubclassDlgItem(9, m_parent.get()));
        QVERIFY(!m_picker->SubclassDlgItem(1234, m_parent.get()));
        QVERIFY(!m_picker->GetSafeHwnd());
    }

    // The colour set, whether the button is enabled, and the colour the swatch then shows. Having
    // no colour and being disabled both show the button face.
    void swatchAndFrame_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<uint>("shown");
        QTest::newRow("a colour") << uint(kColor) << true << uint(kColor);
        QTest::newRow("no colour") << uint(CLR_DEFAULT) << true << uint(GetSysColor(COLOR_BTNFACE));
        QTest::newRow("disabled") << uint(kColor) << false << uint(GetSysColor(COLOR_BTNFACE));
    }

    void swatchAndFrame()
    {
        QFETCH(uint, color);
        QFETCH(bool, enabled);
        QFETCH(uint, shown);
        Attach();
        m_picker->SetColor(COLORREF(color));
        m_picker->GetButton()->setEnabled(enabled);
        QImage image = Grab();
        const int w = image.width();
        const int h = image.height();
        const int s = m_metrics.side;
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        // The frame is sampled at its four corners and at the middle of the top and left sides.
        for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                              QPoint(w / 2, 0), QPoint(0, h / 2)})
            QCOMPARE(PixelOf(image, corner.x(), corner.y()), shadow);
        // The swatch: 3 in from the frame's outside, right of it the arrow, and one row lower at the
        // bottom; the rest is the button face. An enabled swatch has a one-pixel outline in the
        // button text colour (black on this light palette), which stands out 3:1 from the face.
        const COLORREF outline = enabled ? GetSysColor(COLOR_BTNTEXT) : COLORREF(shown);
        QCOMPARE(PixelOf(image, 3, 3), outline);
        // The swatch's last pixel. At 96 dpi the button is 80 x 21, so this is x = 80 - 3 - 17 - 1
        // = 59 and y = 18; the fill inside the outline ends at (58, 17), checked below.
        QCOMPARE(PixelOf(image, w - 3 - s - 1, h - 3), outline);
        QCOMPARE(PixelOf(image, 4, 4), COLORREF(shown));
        QCOMPARE(PixelOf(image, w - 3 - s - 2, h - 4), COLORREF(shown));
        // With a swatch unlike the face, the pixels just left of it, above it, right of it and
        // below it must still be face, which pins down its extent.
        if (shown != face)
        {
            QCOMPARE(PixelOf(image, 2, 3), face);
            QCOMPARE(PixelOf(image, 3, 2), face);
            QCOMPARE(PixelOf(image, w - 3 - s, 5), face);
            QCOMPARE(PixelOf(image, 5, h - 2), face);
        }
    }

    void classicArrowFollowsTheState()
    {
        // In the themed run the arrow comes from the theme library and would not match
        // DrawFrameControl's picture.
        if (Themed())
            QSKIP("classic drawing needs a run without visual styles");
        Attach();
        RECT arrow = m_picker->GetArrowRect();
        const int aw = arrow.right - arrow.left;
        const int ah = arrow.bottom - arrow.top;
        QVERIFY(SameImage(Region(Grab(), arrow), FrameControlImage(aw, ah, DFCS_SCROLLDOWN)));
        // Dropped: drawn pushed until the pick ends.
        m_picker->GetButton()->click();
        QVERIFY(m_picker->IsDropped());
        QVERIFY(SameImage(Region(Grab(), arrow), FrameControlImage(aw, ah, DFCS_SCROLLDOWN | DFCS_PUSHED)));
        // Sent by hand in the popup's place. It ends the pick for the picker, and a popup that
        // still holds the capture is destroyed in cleanup().
        SendMessageW(m_picker->GetSafeHwnd(), WM_PICKER_SELENDCANCEL, kColor, 0);
        QVERIFY(!m_picker->IsDropped());
        QVERIFY(SameImage(Region(Grab(), arrow), FrameControlImage(aw, ah, DFCS_SCROLLDOWN)));
        m_picker->GetButton()->setEnabled(false);
        QVERIFY(SameImage(Region(Grab(), arrow), FrameControlImage(aw, ah, DFCS_SCROLLDOWN | DFCS_INACTIVE)));
        // Held down by the mouse: pushed as well.
        m_picker->GetButton()->setEnabled(true);
        // setDown() changes the button's state without a click, so no popup opens and the pushed
        // look comes from the button being down.
        m_picker->GetButton()->setDown(true);
        QVERIFY(SameImage(Region(Grab(), arrow), FrameControlImage(aw, ah, DFCS_SCROLLDOWN | DFCS_PUSHED)));
    }

    void focusRectangleInvertsTheSwatch()
    {
        Attach();
        m_picker->SetColor(kColor);
        QImage image = DrawnItem(ODS_FOCUS);
        // Each channel is inverted on its own, which gives ED, CB, A9 for the swatch colour 12,
        // 34, 56.
        const COLORREF inverted = RGB(0xFF - 0x12, 0xFF - 0x34, 0xFF - 0x56);
        // Dotted along the swatch inset by one more (from x 4, y 4), the swatch colour inverted.
        int dots = 0;
        // Looks at 16 pixels of the top line. Every second one would make 8 dots; asking for 4
        // leaves the exact pattern and its starting point open.
        for (int x = 4; x < 20; ++x)
            dots += PixelOf(image, x, 4) == inverted;
        QVERIFY(dots >= 4);
        QCOMPARE(PixelOf(image, 6, 6), kColor);
        // Without the focus no dot.
        QCOMPARE(PixelOf(DrawnItem(0), 4, 4), kColor);
        QCOMPARE(PixelOf(DrawnItem(0), 5, 4), kColor);
    }

    void itemStatesAsDrawn()
    {
        if (Themed())
            QSKIP("classic drawing needs a run without visual styles");
        Attach();
        m_picker->SetColor(kColor);
        RECT arrow = m_picker->GetArrowRect();
        const int aw = arrow.right - arrow.left;
        const int ah = arrow.bottom - arrow.top;
        QVERIFY(SameImage(Region(DrawnItem(ODS_SELECTED), arrow),
                          FrameControlImage(aw, ah, DFCS_SCROLLDOWN | DFCS_PUSHED)));
        // The button itself stays enabled here, so the inactive arrow and the face-coloured swatch
        // must come from the item state alone.
        QImage disabled = DrawnItem(ODS_DISABLED);
        QVERIFY(
            SameImage(Region(disabled, arrow), FrameControlImage(aw, ah, DFCS_SCROLLDOWN | DFCS_INACTIVE)));
        QCOMPARE(PixelOf(disabled, 5, 5), GetSysColor(COLOR_BTNFACE));
    }

    void themedArrowOpensOnceAndDrawsTheState()
    {
        if (!Themed())
            QSKIP("needs the counting stand-in");
        Attach();
        RECT arrow = m_picker->GetArrowRect();
        // Two paints, for which the log must show two draws but one open: the theme handle is kept
        // between paints. Nothing before this runs the event loop, so no other paint is counted.
        Grab();
        Grab();
        QCOMPARE(jk_uxtheme_standin_log.opens, 1);
        // The theme is opened for the parent window, not for the button.
        QCOMPARE(jk_uxtheme_standin_log.lastWindow, m_parent->Handle());
        QCOMPARE(QString::fromWCharArray(jk_uxtheme_standin_log.lastClassList), QStringLiteral("COMBOBOX"));
        QCOMPARE(jk_uxtheme_standin_log.draws, 2);
        QCOMPARE(jk_uxtheme_standin_log.lastPart, CP_DROPDOWNBUTTON);
        QCOMPARE(jk_uxtheme_standin_log.lastState, CBXS_NORMAL);
        QCOMPARE(jk_uxtheme_standin_log.lastRect.left, arrow.left);
        QCOMPARE(jk_uxtheme_standin_log.lastRect.right, arrow.right);
        QCOMPARE(jk_uxtheme_standin_log.lastClip.top, arrow.top);
        QCOMPARE(jk_uxtheme_standin_log.lastClip.bottom, arrow.bottom);
        QCOMPARE(jk_uxtheme_standin_log.closes, 0);
        // The click drops the popup, and the next paint asks for the pressed state through the
        // handle that is already open.
        m_picker->GetButton()->click();
        Grab();
        QCOMPARE(jk_uxtheme_standin_log.lastState, CBXS_PRESSED);
        QCOMPARE(jk_uxtheme_standin_log.opens, 1);
        // The handle kept open between paints is closed with the picker.
        if (HWND popup = GetCapture())
            DestroyWindow(popup);
        m_picker.reset();
        QCOMPARE(jk_uxtheme_standin_log.closes, 1);
    }

    void themedWithoutAHandleDrawsNoArrow()
    {
        if (!Themed())
            QSKIP("needs the counting stand-in");
        // Set before the picker is attached, so that its first attempt to open the theme already
        // fails.
        jk_uxtheme_standin_log.openFails = TRUE;
        Attach();
        QImage image = Grab();
        RECT arrow = m_picker->GetArrowRect();
        QImage area = Region(image, arrow);
        // With visual styles on but no handle there is no fall back to the classic arrow: each
        // pixel of the area stays button face.
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                QCOMPARE(PixelOf(area, x, y), GetSysColor(COLOR_BTNFACE));
        QCOMPARE(jk_uxtheme_standin_log.draws, 0);
    }

    void notThemedDrawsTheClassicArrow()
    {
        if (!Themed())
            QSKIP("needs the counting stand-in");
        // Visual styles are present but switched off. Unlike a failed open, this gives the classic
        // arrow, and the log must show that no theme was opened.
        jk_uxtheme_standin_log.themed = FALSE;
        Attach();
        RECT arrow = m_picker->GetArrowRect();
        QVERIFY(
            SameImage(Region(Grab(), arrow), FrameControlImage(arrow.right - arrow.left,
                                                               arrow.bottom - arrow.top, DFCS_SCROLLDOWN)));
        QCOMPARE(jk_uxtheme_standin_log.opens, 0);
    }

    void setColorRedrawsAtOnce()
    {
        Attach();
        PaintCounter counter;
        m_picker->GetButton()->installEventFilter(&counter);
        m_picker->SetColor(kColor);
        // Read straight after SetColor, with no event loop in between: a repaint that was only
        // queued would leave 0 here. Grab() paints too, so it has to come after this check.
        QCOMPARE(counter.paints, 1);
        QCOMPARE(PixelOf(Grab(), 5, 5), kColor);
        m_picker->GetButton()->removeEventFilter(&counter);
    }

    // The letters of "heard" are the messages the parent receives, in order: S selection changed,
    // C popup closed, O confirmed, X abandoned.
    void messagesFromThePopup_data()
    {
        QTest::addColumn<uint>("message");
        QTest::addColumn<uint>("color");
        QTest::addColumn<uint>("shown");
        QTest::addColumn<QString>("heard");
        // While the user hovers, the parent hears the hovered colour but the picker keeps its own.
        QTest::newRow("hover moved") << uint(WM_PICKER_SELCHANGE) << uint(RGB(1, 2, 3)) << uint(kColor)
                                     << "S";
        // The closing comes first, then the confirmation, then the change. The change is left out
        // when the confirmed colour equals the one before, as the next row shows.
        QTest::newRow("confirmed, another colour")
            << uint(WM_PICKER_SELENDOK) << uint(RGB(1, 2, 3)) << uint(RGB(1, 2, 3)) << "COS";
        QTest::newRow("confirmed, the same colour")
            << uint(WM_PICKER_SELENDOK) << uint(kColor) << uint(kColor) << "CO";
        // The picker takes over the colour that the cancel message carries, here one it did not
        // have before.
        QTest::newRow("abandoned") << uint(WM_PICKER_SELENDCANCEL) << uint(RGB(7, 8, 9)) << uint(RGB(7, 8, 9))
                                   << "CX";
    }

    void messagesFromThePopup()
    {
        QFETCH(uint, message);
        QFETCH(uint, color);
        QFETCH(uint, shown);
        QFETCH(QString, heard);
        Attach();
        m_picker->SetColor(kColor);
        m_picker->GetButton()->click();
        QVERIFY(m_picker->IsDropped());
        // The click has already sent the drop-down message, which is not part of what the rows
        // expect.
        m_parent->messages.clear();
        QCOMPARE(SendMessageW(m_picker->GetSafeHwnd(), message, color, 0), LRESULT(TRUE));
        QCOMPARE(m_picker->GetColor(), COLORREF(shown));
        // A change of selection leaves the popup open; confirming and abandoning both end the
        // pick.
        QCOMPARE(bool(m_picker->IsDropped()), message == WM_PICKER_SELCHANGE);
        Messages expected;
        for (QChar c : heard)
        {
            // Spells the letters out as messages. A letter other than S, C and O stands for the
            // cancel message, so X needs no test of its own.
            UINT kind = c == QLatin1Char('S')   ? WM_PICKER_SELCHANGE
                        : c == QLatin1Char('C') ? WM_PICKER_CLOSEUP
                        : c == QLatin1Char('O') ? WM_PICKER_SELENDOK
                                                : WM_PICKER_SELENDCANCEL;
            // Each message passed on carries the colour of the one received, the closing message
            // included.
            expected.push_back(M(kind, COLORREF(color)));
        }
        QCOMPARE(m_parent->messages, expected);
    }

    void clickOpensThePopupAndTellsTheParent()
    {
        Attach();
        m_picker->SetColor(kColor);
        m_parent->messages.clear();
        m_picker->GetButton()->click();
        QCOMPARE(m_parent->messages, Messages{M(WM_PICKER_DROPDOWN, kColor)});
        // The open popup holds the mouse capture, so its handle leads to the object.
        CColorPopup* popup = CColorPopup::FromHandle(GetCapture());
        QVERIFY(popup);
        RECT button;
        GetWindowRect(m_picker->GetSafeHwnd(), &button);
        // The popup opens directly below the button with their left sides in line; GetWindowRect
        // gives the button in screen coordinates.
        QCOMPARE(popup->GetPopupRect().left, button.left);
        QCOMPARE(popup->GetPopupRect().top, button.bottom);
        QCOMPARE(popup->GetStartColor(), kColor);
        QCOMPARE(popup->GetMoreBox().right > 0, true);
    }

    void withoutAParentNothingIsSent()
    {
        // A top-level button with no parent to tell. The picker must still open its popup and take
        // the chosen colour.
        auto button = std::make_unique<QPushButton>();
        button->setGeometry(50, 50, 80, 20);
        button->show();
        QVERIFY(m_picker->SubclassWindow(HwndOf(button.get())));
        m_picker->GetButton()->click();
        QVERIFY(m_picker->IsDropped());
        CColorPopup* popup = CColorPopup::FromHandle(GetCapture());
        QVERIFY(popup);
        // Nothing hovered: to the box, then cells 0 and 1.
        SendKey(popup, Qt::Key_Right);
        SendKey(popup, Qt::Key_Right);
        SendKey(popup, Qt::Key_Right);
        SendKey(popup, Qt::Key_Return);
        QVERIFY(!m_picker->IsDropped());
        QCOMPARE(m_picker->GetColor(), RGB(0x19, 0x19, 0x70)); // cell 1, Midnight Blue
        QVERIFY(m_parent->messages.empty());
        // The button is a local and goes at the end of this test, before cleanup() runs, so the
        // picker is released while its button still exists.
        m_picker.reset();
    }

    void pickerGoneWhileThePopupIsOpen()
    {
        Attach();
        m_picker->GetButton()->click();
        // A QPointer turns null if the popup is deleted, where a plain pointer would dangle.
        QPointer<CColorPopup> popup = CColorPopup::FromHandle(GetCapture());
        QVERIFY(popup);
        m_picker.reset();
        // Cleared after the picker is gone, so whatever the log holds at the end was caused by the
        // keys below.
        m_parent->messages.clear();
        // Moving the hover and then leaving would each send a message to the picker. With the
        // picker gone, neither may reach the parent, and Escape must still close the popup.
        SendKey(popup, Qt::Key_Down);
        SendKey(popup, Qt::Key_Escape);
        QVERIFY(m_parent->messages.empty());
        QVERIFY(!GetCapture());
    }

    void buttonGoneWhileThePopupIsOpen()
    {
        Attach();
        m_picker->GetButton()->click();
        QPointer<CColorPopup> popup = CColorPopup::FromHandle(GetCapture());
        // Deletes the widget beneath the picker, which has to notice it and drop its handle
        // instead of keeping a stale one.
        delete m_picker->GetButton();
        QVERIFY(!m_picker->GetSafeHwnd());
        m_parent->messages.clear();
        SendKey(popup, Qt::Key_Return);
        QVERIFY(m_parent->messages.empty());
        // The picker keeps its colour and can take over another button.
        m_picker->SetColor(kColor);
        PlaceButton(10, 60, 80, 20);
        QVERIFY(m_picker->SubclassDlgItem(kId, m_parent.get()));
        // The colour was set while there was no button; the newly attached one must show it from
        // its first paint.
        QCOMPARE(PixelOf(Grab(), 5, 5), kColor);
    }

    void dataExchangeBothWays()
    {
        Attach();
        // A real button that no picker has taken over, used for the last check below.
        auto* other = new QPushButton(m_parent.get());
        other->setProperty(kControlIdProperty, 157);
        COLORREF member = RGB(0xAA, 0xBB, 0xCC);
        {
            // False loads the controls from the members, and true saves the controls into the
            // members. The same DDX_PickerColor call serves both directions.
            CDataExchange load(m_parent.get(), false);
            DDX_PickerColor(&load, kId, member);
        }
        QCOMPARE(m_picker->GetColor(), RGB(0xAA, 0xBB, 0xCC));
        QCOMPARE(PixelOf(Grab(), 5, 5), RGB(0xAA, 0xBB, 0xCC));
        m_picker->SetColor(RGB(0x01, 0x02, 0x03));
        {
            CDataExchange save(m_parent.get(), true);
            DDX_PickerColor(&save, kId, member);
        }
        QCOMPARE(member, RGB(0x01, 0x02, 0x03));
        // A control that is no picker leaves the member alone.
        COLORREF untouched = RGB(9, 9, 9);
        CDataExchange save(m_parent.get(), true);
        DDX_PickerColor(&save, 157, untouched);
        QCOMPARE(untouched, RGB(9, 9, 9));
    }

    void unsubclassGivesTheButtonBack()
    {
        Attach();
        HWND window = m_picker->GetSafeHwnd();
        // Detaching returns the window it let go. The button lives on with its push button type
        // restored, and its handle no longer leads to a picker.
        QCOMPARE(m_picker->UnsubclassWindow(), window);
        QVERIFY(!m_picker->GetSafeHwnd());
        QVERIFY(!CColorPicker::FromHandle(window));
        QCOMPARE(GetWindowLongPtrW(window, GWL_STYLE) & LONG_PTR(BS_TYPEMASK), LONG_PTR(BS_PUSHBUTTON));
        m_parent->messages.clear();
        // The button still exists and can receive the message, but no picker is there to pass it
        // on to the parent.
        SendMessageW(window, WM_PICKER_SELENDOK, kColor, 0);
        QVERIFY(m_parent->messages.empty());
    }
};

// Makes the Qt application and runs the private slots as tests. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(ColorPickerTests)
#include "ColorPickerTests.moc"
