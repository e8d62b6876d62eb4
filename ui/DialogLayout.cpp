/*
 * Turns a dialog template stored as a resource into placed Qt widgets. LoadDialogTemplate finds
 * the record, DialogUnitsFor measures its font to learn how many pixels a dialog unit takes, and
 * PlaceControls uses those units to create one widget per item, in template order. That order also
 * decides the tab order and which widget an up-down control is tied to. Afterwards FindControl
 * leads from an item's id back to its widget.
 */
#include "ui/DialogLayout.h"

#include "platform/Resource.h"
#include "platform/qt/WindowHandle.h"
#include "ui/DialogLayoutUpDown.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

namespace
{
QString ToQString(const wchar_t* text)
{
    return QString::fromWCharArray(text ? text : L"");
}

QString ItemText(const JK_DIALOG_ITEM& item)
{
    return ToQString(item.text);
}

// Rounds to the nearest whole number, halves away from zero: 50 * 7 / 4 is 87.5 and gives (350 +
// 2) / 4 = 88, and -87.5 gives -88. The product is taken in 64 bits so that it can't overflow an
// int. The denominator must be positive.
int MulDiv(int value, int numerator, int denominator)
{
    long long product = (long long)value * numerator;
    long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

bool IsClass(const JK_DIALOG_ITEM& item, const wchar_t* name)
{
    return CString(item.windowClass).CompareNoCase(name) == 0;
}

// Vertical resolution, because it scales a font height; 96 stands in when there is no screen.
int LogicalDpi()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

QWidget* CreateButton(const JK_DIALOG_ITEM& item, QWidget* parent)
{
    // The kind is a number in the masked bits, not a set of flags, so it is compared as a whole.
    DWORD kind = item.style & dlgstyle::ButtonKindMask;
    if (kind == dlgstyle::GroupBox)
    {
        auto* box = new QGroupBox(ItemText(item), parent);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    auto* button = new QPushButton(ItemText(item), parent);
    // In a dialog Qt makes push buttons auto-default, and Enter would then press whichever one has
    // the focus. Only the template's default button keeps that role.
    button->setAutoDefault(false);
    if (kind == dlgstyle::DefPushButton)
    {
        button->setAutoDefault(true);
        button->setDefault(true);
    }
    return button;
}

QWidget* CreateStatic(const JK_DIALOG_ITEM& item, QWidget* parent)
{
    QString text = ToQString(item.text);
    // A label shows no mnemonic, so single ampersands go and a doubled one becomes one. The pairs
    // are parked as \x01 first, or the removal would take them too: "A && &B" becomes "A \x01 B"
    // and then "A & B".
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    auto* label = new QLabel(text, parent);
    // Keeps Qt from reading a text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment vertical = (item.style & dlgstyle::CenterImage) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(Qt::AlignLeft | vertical);
    return label;
}

QWidget* CreateEdit(const JK_DIALOG_ITEM& item, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame((item.style & dlgstyle::Border) != 0);
    return edit;
}

// A closed column (width 0) has its divider where the column before it ends, and Qt's header
// offers no handle there: the point just right of it lies past the last section, or belongs to
// the section after it. This filter on the header's viewport gives that divider its handle:
// from the divider rightwards, a press opens the closed column and the drag sizes it, as a
// list control opens a column that was dragged shut. Left of the divider the header's own
// handle still sizes the column before.
class ClosedColumnHandle : public QObject
{
public:
    // The header becomes the parent and so deletes the filter with itself.
    explicit ClosedColumnHandle(QHeaderView* header) : QObject(header), m_header(header)
    {
        header->viewport()->installEventFilter(this);
        // Without tracking, moves with no button down would not arrive and the cursor could not
        // change over the handle.
        header->viewport()->setMouseTracking(true);
    }

protected:
    // A press on a handle starts a drag, moves size the column and the release ends it. Events of
    // such a drag return true, so the header doesn't act on them as well; the rest pass through to
    // it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        // The second press of a quick pair arrives as a double click, and must be able to start a
        // drag too.
        case QEvent::MouseButtonDblClick:
        {
            auto* mouse = static_cast<QMouseEvent*>(event);
            int section = mouse->button() == Qt::LeftButton ? ClosedAt(mouse->position().toPoint().x()) : -1;
            if (section < 0)
                return false;
            m_dragging = section;
            // The column starts at width 0, so the distance from here is its width: pressed at
            // 200, a move to 260 gives 60 and a move back to 190 gives 0.
            m_pressedAt = mouse->position().toPoint().x();
            return true;
        }
        case QEvent::MouseMove:
        {
            auto* mouse = static_cast<QMouseEvent*>(event);
            int x = mouse->position().toPoint().x();
            if (m_dragging >= 0)
            {
                // The divider follows the mouse by the distance it has moved.
                m_header->resizeSection(m_dragging, std::max(0, x - m_pressedAt));
                return true;
            }
            if (mouse->buttons() == Qt::NoButton && ClosedAt(x) >= 0)
            {
                m_header->viewport()->setCursor(Qt::SplitHCursor);
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (m_dragging < 0)
                return false;
            m_dragging = -1;
            return true;
        default:
            return false;
        }
    }

private:
    // The closed column whose divider handle is at x, or -1.
    int ClosedAt(int x) const
    {
        int grip = m_header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, m_header);
        for (int visual = 0; visual < m_header->count(); ++visual)
        {
            int logical = m_header->logicalIndex(visual);
            // A hidden section also has size 0 but has no divider to take hold of.
            if (m_header->isSectionHidden(logical) || m_header->sectionSize(logical) != 0)
                continue;
            int divider = m_header->sectionViewportPosition(logical);
            // At least two pixels wide, the divider's own included: with a divider at 300 and a
            // grip of 4, x from 300 to 303 hits. If several closed columns share a divider, the
            // first in visual order is taken.
            if (x >= divider && x < divider + std::max(2, grip))
                return logical;
        }
        return -1;
    }

    QHeaderView* m_header;
    // The logical index of the column being dragged open, -1 when there is no drag. m_pressedAt
    // has a meaning only during a drag.
    int m_dragging = -1;
    int m_pressedAt = 0;
};

QWidget* CreateListView(const JK_DIALOG_ITEM& item, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setSortingEnabled(false);
    list->setSelectionMode((item.style & dlgstyle::SingleSel) ? QAbstractItemView::SingleSelection
                                                              : QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape((item.style & dlgstyle::Border) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setHeaderHidden((item.style & dlgstyle::Report) == 0);
    list->header()->setSectionsClickable((item.style & dlgstyle::NoSortHeader) == 0);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    // Lets a column be dragged fully shut, and lets ClosedColumnHandle open one from the first
    // pixel on.
    list->header()->setMinimumSectionSize(0);
    new ClosedColumnHandle(list->header());
    // A new QTreeWidget has one column already; it is dropped so that the columns are just those
    // inserted later.
    list->setColumnCount(0);
    return list;
}

QWidget* CreateComboBox(const JK_DIALOG_ITEM& item, QWidget* parent, const QFont& font)
{
    auto* combo = new QComboBox(parent);
    combo->setFont(font);
    // The two low bits hold the kind of box as a number. Every kind but the plain drop-down list
    // has a text field.
    combo->setEditable((item.style & 0x3) != dlgstyle::DropDownList);
    // A list starts without a selection, as the platform's lists do; with a placeholder Qt
    // does not choose the first entry added.
    combo->setPlaceholderText(QStringLiteral(" "));
    // Only marks the box; the order has to be kept where texts are added.
    if (item.style & dlgstyle::Sort)
        combo->setProperty(kSortedProperty, true);
    return combo;
}
} // namespace

const JK_DIALOG_TEMPLATE* LoadDialogTemplate(int id)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_DIALOG);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    // The cast below is valid only for a record of exactly this size, so any other size counts as
    // not found.
    if (!resource || SizeofResource(module, resource) != sizeof(JK_DIALOG_TEMPLATE))
        return nullptr;
    return static_cast<const JK_DIALOG_TEMPLATE*>(LockResource(LoadResource(module, resource)));
}

// A horizontal unit is a quarter of the average character width, a vertical one an eighth of the
// character height.
int DialogUnits::X(int units) const
{
    return MulDiv(units, baseX, 4);
}

int DialogUnits::Y(int units) const
{
    return MulDiv(units, baseY, 8);
}

// Position and size are rounded separately, so a right edge may differ by a pixel from its own
// conversion: with baseX 7, X(3) + X(3) is 10 but X(6) is 11.
QRect DialogUnits::Rect(int x, int y, int cx, int cy) const
{
    return QRect(X(x), Y(y), X(cx), Y(cy));
}

QSize DialogUnits::Size(int cx, int cy) const
{
    return QSize(X(cx), Y(cy));
}

DialogUnits DialogUnitsFor(const JK_DIALOG_TEMPLATE& dialogTemplate)
{
    DialogUnits units;
    units.font = QFont(ToQString(dialogTemplate.typeface));
    // Points to pixels at the screen's resolution, as a negative font height would give.
    units.font.setPixelSize(std::max(1, MulDiv(dialogTemplate.pointSize, LogicalDpi(), 72)));
    // Measured only now, since the metrics depend on the pixel size just set.
    QFontMetrics metrics(units.font);
    int width =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of the 52 letters, rounded: a width of 338 gives 13 for two letters, and
    // (13 + 1) / 2 = 7.
    units.baseX = std::max(1, (width / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

// The result has one widget per template item at the same index; an item of an unknown class still
// gets a plain widget to keep that so.
QVector<QWidget*> PlaceControls(const JK_DIALOG_TEMPLATE& dialogTemplate, const DialogUnits& units,
                                QWidget* parent)
{
    QVector<QWidget*> placed;
    QWidget* previous = nullptr;
    QWidget* lastTabStop = nullptr;
    for (size_t i = 0; i < dialogTemplate.count; ++i)
    {
        const JK_DIALOG_ITEM& item = dialogTemplate.items[i];
        QRect rect = units.Rect(item.x, item.y, item.cx, item.cy);
        QWidget* widget = nullptr;
        if (IsClass(item, JK_WC_BUTTON))
            widget = CreateButton(item, parent);
        else if (IsClass(item, JK_WC_STATIC))
            widget = CreateStatic(item, parent);
        else if (IsClass(item, JK_WC_EDIT))
            widget = CreateEdit(item, parent);
        else if (IsClass(item, JK_WC_LISTVIEW))
            widget = CreateListView(item, parent);
        else if (IsClass(item, JK_WC_COMBOBOX))
        {
            // The font is passed in because the size hint read next depends on it.
            widget = CreateComboBox(item, parent, units.font);
            // The template gives the height with the list dropped; the closed box is one line
            // of text with its frame.
            QSize hint = widget->sizeHint();
            rect.setHeight(std::max(hint.height(), units.baseY + 8));
            // The rest of the template's height becomes list rows: 200 pixels less a closed box of
            // 24, at 16 a line, gives 11.
            static_cast<QComboBox*>(widget)->setMaxVisibleItems(
                std::max(1, (units.Y(item.cy) - rect.height()) / std::max(1, units.baseY)));
        }
        else if (IsClass(item, JK_WC_UPDOWN))
            widget = new CUpDownControl(parent);
        else
            widget = new QWidget(parent);

        widget->setFont(units.font);
        SetControlId(widget, item.id);
        // Items with the id -1 can't be told apart by it, so they are named by their index.
        widget->setObjectName(item.id == -1 ? QStringLiteral("item%1").arg(i)
                                            : QStringLiteral("control%1").arg(item.id));
        widget->setGeometry(rect);
        if (auto* upDown = qobject_cast<CUpDownControl*>(widget))
        {
            upDown->SetStyle(item.style);
            // The buddy is the item just before in the template, so moving items there changes it.
            if ((item.style & dlgstyle::AutoBuddy) && previous)
                upDown->SetBuddy(previous);
        }
        // Tab stops are chained pairwise in template order. Without the style a control takes no
        // focus, except that lists and edit fields keep the policy Qt gave them.
        if (item.style & dlgstyle::TabStop)
        {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (lastTabStop)
                QWidget::setTabOrder(lastTabStop, widget);
            lastTabStop = widget;
        }
        else if (!IsClass(item, JK_WC_LISTVIEW) && !IsClass(item, JK_WC_EDIT))
            widget->setFocusPolicy(Qt::NoFocus);
        widget->setEnabled((item.style & dlgstyle::Disabled) == 0);
        widget->setVisible((item.style & dlgstyle::Visible) != 0);
        placed.push_back(widget);
        previous = widget;
    }
    return placed;
}

int ControlId(const QWidget* control)
{
    if (!control)
        return -1;
    QVariant id = control->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

void SetControlId(QWidget* control, int id)
{
    SetDlgCtrlID(control, id);
}

// Searches nested children too and returns the first match. The id -1 is refused because ControlId
// gives it for widgets without an id, such as those Qt creates inside a control, and one of them
// would match.
QWidget* FindControl(const QWidget* dialog, int id)
{
    if (!dialog || id == -1)
        return nullptr;
    const QList<QWidget*> children = dialog->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (ControlId(child) == id)
            return child;
    return nullptr;
}
