#include "platform/qt/DialogLayout.h"

#include "platform/DcUnits.h"
#include "platform/Resource.h"
#include "platform/qt/DialogLayoutUpDown.h"
#include "platform/qt/QtGdi.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowHandle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTreeWidget>
#include <qdrawutil.h>

#include <limits>

namespace
{
QString ItemText(const JK_DIALOG_ITEM& item)
{
    return ToQString(item.text);
}

bool IsClass(const JK_DIALOG_ITEM& item, const wchar_t* name)
{
    return CString(item.windowClass).CompareNoCase(name) == 0;
}

int LogicalDpi()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// The application's style, with two controls drawn as the templates were laid out for:
// - a group box draws its frame line through the middle of its title's line and the title on it,
//   so the frame sits in the template's rectangle and clear of the controls placed inside it
//   (the base styles put the title above the line, where it meets the first row of controls);
// - a drop-down list drops below its box with a height of its own (the base style may open it
//   over the box, as tall as all its entries).
// Each control that takes it owns its instance.
class TemplateControlStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect& r = box->rect;
        const int line = box->fontMetrics.height();
        switch (part)
        {
        case SC_GroupBoxFrame:
            return box->text.isEmpty() ? r : r.adjusted(0, line / 2, 0, 0);
        case SC_GroupBoxContents:
            return r.adjusted(2, line, -2, -2);
        case SC_GroupBoxLabel:
        {
            if (box->text.isEmpty())
                return QRect();
            // The title, with a gap on either side where the line stops, indented by half a line.
            int width = box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 2 * kTitleGap;
            return QRect(r.left() + line / 2, r.top(), std::min(width, r.width() - line), line);
        }
        default:
            return QRect();
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
        {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect title = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*box);
        frame.features = box->features;
        frame.lineWidth = box->lineWidth;
        frame.midLineWidth = box->midLineWidth;
        frame.rect = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
        painter->save();
        painter->setClipRegion(QRegion(box->rect).subtracted(QRegion(title)));
        // The base style's group frame may leave room for a title above its line; a plain frame
        // draws the line at the rectangle's edge.
        qDrawShadeRect(painter, frame.rect, box->palette, true, 1, 0);
        painter->restore();
        if (!title.isEmpty())
            drawItemText(painter, title.adjusted(kTitleGap, 0, -kTitleGap, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                         (box->state & State_Enabled) != 0, box->text, QPalette::WindowText);
    }

private:
    static constexpr int kTitleGap = 2;
};

// Gives the control a style of its own that it owns.
void UseTemplateStyle(QWidget* control)
{
    auto* style = new TemplateControlStyle();
    style->setParent(control);
    control->setStyle(style);
}

QWidget* CreateButton(const JK_DIALOG_ITEM& item, QWidget* parent)
{
    DWORD kind = item.style & dlgstyle::ButtonKindMask;
    if (kind == dlgstyle::GroupBox)
    {
        auto* box = new QGroupBox(ItemText(item), parent);
        box->setFocusPolicy(Qt::NoFocus);
        UseTemplateStyle(box);
        return box;
    }
    auto* button = new QPushButton(ItemText(item), parent);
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
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment vertical = (item.style & dlgstyle::CenterImage) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(Qt::AlignLeft | vertical);
    return label;
}

QWidget* CreateEdit(const JK_DIALOG_ITEM& item, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame((item.style & dlgstyle::Border) != 0);
    // Qt cuts text at 32767 characters by default; stored texts may be far longer, and an edit
    // that only shows and returns them must give them back whole.
    edit->setMaxLength(std::numeric_limits<int>::max());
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
    explicit ClosedColumnHandle(QHeaderView* header) : QObject(header), m_header(header)
    {
        header->viewport()->installEventFilter(this);
        header->viewport()->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        {
            auto* mouse = static_cast<QMouseEvent*>(event);
            int section = mouse->button() == Qt::LeftButton ? ClosedAt(mouse->position().toPoint().x()) : -1;
            if (section < 0)
                return false;
            m_dragging = section;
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
                // The header takes the cursor back when the mouse moves off any handle.
                m_header->setCursor(Qt::SplitHCursor);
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
            if (m_header->isSectionHidden(logical) || m_header->sectionSize(logical) != 0)
                continue;
            int divider = m_header->sectionViewportPosition(logical);
            if (x >= divider && x < divider + std::max(2, grip))
                return logical;
        }
        return -1;
    }

    QHeaderView* m_header;
    int m_dragging = -1;
    int m_pressedAt = 0;
};

// Draws the keyboard focus as a ring in the highlight colour around the list, so that it shows
// as plainly as on the other controls, also when the list has no rows to draw a focused row in.
class ReportList : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    // The ring's outer pixel lies on the frame, its inner one on the edge of the rows' area.
    bool event(QEvent* event) override
    {
        bool handled = QTreeWidget::event(event);
        if (event->type() == QEvent::Paint && hasFocus())
        {
            QPainter painter(this);
            painter.setPen(QPen(Ring(), 1));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        return handled;
    }
    void paintEvent(QPaintEvent* event) override
    {
        QTreeWidget::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(viewport());
        painter.setPen(QPen(Ring(), 1));
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QTreeWidget::focusInEvent(event);
        update();
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QTreeWidget::focusOutEvent(event);
        update();
        viewport()->update();
    }

private:
    QColor Ring() const
    {
        return StandingOut(palette().color(QPalette::Active, QPalette::Highlight),
                           palette().color(QPalette::Active, QPalette::Base));
    }
};

QWidget* CreateListView(const JK_DIALOG_ITEM& item, QWidget* parent)
{
    auto* list = new ReportList(parent);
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
    list->header()->setMinimumSectionSize(0);
    new ClosedColumnHandle(list->header());
    list->setColumnCount(0);
    return list;
}

// A drop-down list as desktop users type into it: a Space while a name is being typed is part of
// the name ("Courier New"), not the key that opens the list; and the open list is as wide as its
// longest entry, never cutting a name.
class TemplateComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QAbstractItemView* list = view();
        int widest = list->sizeHintForColumn(0);
        int frame = 2 * list->frameWidth() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        int bar = list->verticalScrollBar() ? list->verticalScrollBar()->sizeHint().width() : 0;
        list->setMinimumWidth(std::max(width(), widest + frame + bar));
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool typing =
            m_lastTyped.isValid() && m_lastTyped.elapsed() < QApplication::keyboardInputInterval();
        if (!isEditable() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && typing)
        {
            // The view's search carries on the typed prefix, as the box's own search does.
            QAbstractItemView* list = view();
            list->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
            const int before = list->currentIndex().row();
            list->keyboardSearch(event->text());
            m_lastTyped.restart();
            if (list->currentIndex().isValid() && list->currentIndex().row() != before)
            {
                setCurrentIndex(list->currentIndex().row());
                emit activated(currentIndex());
            }
            event->accept();
            return;
        }
        if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
            !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            m_lastTyped.restart();
        else
            m_lastTyped.invalidate();
        QComboBox::keyPressEvent(event);
    }

private:
    QElapsedTimer m_lastTyped;
};

QWidget* CreateComboBox(const JK_DIALOG_ITEM& item, QWidget* parent, const QFont& font)
{
    auto* combo = new TemplateComboBox(parent);
    combo->setFont(font);
    combo->setEditable((item.style & 0x3) != dlgstyle::DropDownList);
    // A list starts without a selection, as the platform's lists do; with a placeholder Qt
    // does not choose the first entry added.
    combo->setPlaceholderText(QStringLiteral(" "));
    if (item.style & dlgstyle::Sort)
        combo->setProperty(kSortedProperty, true);
    UseTemplateStyle(combo);
    // The list may have been made under the base style, which scrolls it by arrows instead.
    combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return combo;
}

// The height of one entry of the dropped list, measured on a sample entry.
int DroppedRowHeight(QComboBox* combo)
{
    combo->addItem(QStringLiteral("Ag"));
    int height = combo->view()->sizeHintForRow(0);
    combo->clear();
    return std::max(1, height);
}
} // namespace

const JK_DIALOG_TEMPLATE* LoadDialogTemplate(int id)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_DIALOG);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    if (!resource || SizeofResource(module, resource) != sizeof(JK_DIALOG_TEMPLATE))
        return nullptr;
    return static_cast<const JK_DIALOG_TEMPLATE*>(LockResource(LoadResource(module, resource)));
}

int DialogUnits::X(int units) const
{
    return MulDiv(units, baseX, 4);
}

int DialogUnits::Y(int units) const
{
    return MulDiv(units, baseY, 8);
}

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
    QFontMetrics metrics(units.font);
    int width =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    units.baseX = std::max(1, (width / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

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
            widget = CreateComboBox(item, parent, units.font);
            // The template gives the height with the list dropped; the closed box is one line
            // of text with its frame.
            QSize hint = widget->sizeHint();
            rect.setHeight(std::max(hint.height(), units.baseY + 8));
            // The dropped list takes the rest of the template's height, in whole entries.
            auto* combo = static_cast<QComboBox*>(widget);
            combo->setMaxVisibleItems(
                std::max(1, (units.Y(item.cy) - rect.height() - 2) / DroppedRowHeight(combo)));
        }
        else if (IsClass(item, JK_WC_UPDOWN))
            widget = new CUpDownControl(parent);
        else
            widget = new QWidget(parent);

        widget->setFont(units.font);
        SetControlId(widget, item.id);
        widget->setObjectName(item.id == -1 ? QStringLiteral("item%1").arg(i)
                                            : QStringLiteral("control%1").arg(item.id));
        widget->setGeometry(rect);
        if (auto* upDown = qobject_cast<CUpDownControl*>(widget))
        {
            upDown->SetStyle(item.style);
            if ((item.style & dlgstyle::AutoBuddy) && previous)
                upDown->SetBuddy(previous);
        }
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
    LinkLabels(dialogTemplate, placed);
    return placed;
}

void LinkLabels(const JK_DIALOG_TEMPLATE& dialogTemplate, const QVector<QWidget*>& placed)
{
    const size_t count = std::min(size_t(placed.size()), dialogTemplate.count);
    for (size_t i = 0; i < count; ++i)
    {
        auto* label = qobject_cast<QLabel*>(placed[int(i)]);
        if (!label)
            continue;
        // Placed rectangles, not the template's: a drop-down list's template height includes its
        // dropped list, which would reach over the lines below it.
        const QRect text = label->geometry();
        const int middle = text.center().y();
        QWidget* nearest = nullptr;
        for (size_t j = 0; j < count; ++j)
        {
            QWidget* control = placed[int(j)];
            if (!(dialogTemplate.items[j].style & dlgstyle::TabStop) ||
                qobject_cast<CUpDownControl*>(control))
                continue;
            const QRect box = control->geometry();
            if (box.left() < text.center().x() || middle < box.top() || middle > box.bottom())
                continue;
            if (!nearest || box.left() < nearest->geometry().left())
                nearest = control;
        }
        if (!nearest)
            continue;
        // The label shows its text without the mnemonic marks; with a buddy to move to, the
        // template's mnemonic works and is shown.
        QString name = label->text().trimmed();
        label->setBuddy(nearest);
        const QString raw = ToQString(dialogTemplate.items[i].text);
        if (QString(raw).remove(QLatin1String("&&")).contains(QLatin1Char('&')))
            label->setText(raw);
        if (nearest->accessibleName().isEmpty())
        {
            if (name.endsWith(QLatin1Char(':')))
                name.chop(1);
            nearest->setAccessibleName(name.trimmed());
        }
    }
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
