/*
 * An up-down control that paints two arrows and steps a number, usually shown in the edit beside
 * it, its buddy. Mouse presses, the repeat timer and Up or Down keys caught in the buddy all lead
 * to Step, which takes the starting value, applies the direction and hands it to SetPos to be
 * limited, stored and written back. SetStyle must come before SetBuddy, which reads the style to
 * decide on key handling and placement.
 */
#include "platform/qt/DialogLayoutUpDown.h"

#include "platform/DialogTemplate.h"
#include "platform/qt/DialogLayoutUpDownAccessible.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace
{
// Arrows overlap the buddy's frame by this much, so that they sit inside its border.
constexpr int kBuddyBorder = 2;
// Holding an arrow waits 400 ms after the first step, then steps every 80 ms, so a short click
// counts once.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;

// Whole decimal number, optional sign, blanks around; anything else does not read.
bool ReadInt(const QString& text, int& value)
{
    bool ok = false;
    int read = text.trimmed().toInt(&ok, 10);
    if (ok)
        value = read;
    return ok;
}
} // namespace

CUpDownControl::CUpDownControl(QWidget* parent) : QWidget(parent)
{
    InstallUpDownAccessibility();
    // The arrows take no focus themselves; a press gives it to the buddy.
    setFocusPolicy(Qt::NoFocus);
}

void CUpDownControl::SetStyle(DWORD style)
{
    m_style = style;
}

void CUpDownControl::SetBuddy(QWidget* buddy)
{
    // The former buddy must stop sending its keys here before the pointer is replaced.
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (!m_buddy)
        return;
    if (m_style & dlgstyle::ArrowKeys)
        m_buddy->installEventFilter(this);
    if (m_style & dlgstyle::AlignRight)
    {
        QRect bud = m_buddy->geometry();
        int w = width();
        // The control takes its width from the buddy, so the pair keeps its outer edge. A buddy
        // spanning 10 to 59 and a width of 16 give a new right edge of 45; the arrows start at 44
        // and end at 59.
        bud.setRight(bud.right() - w + kBuddyBorder);
        m_buddy->setGeometry(bud);
        setGeometry(bud.right() + 1 - kBuddyBorder, bud.top(), w, bud.height());
    }
}

void CUpDownControl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

void CUpDownControl::SetPos(int pos)
{
    m_pos = Clamp(pos);
    if (QLineEdit* edit = Edit(); edit && (m_style & dlgstyle::SetBuddyInt))
        edit->setText(QString::number(m_pos));
}

int CUpDownControl::Clamp(int value) const
{
    // The range may be given upside down, but std::clamp needs its lower bound first.
    int low = std::min(m_lower, m_upper);
    int high = std::max(m_lower, m_upper);
    return std::clamp(value, low, high);
}

QLineEdit* CUpDownControl::Edit() const
{
    return qobject_cast<QLineEdit*>(m_buddy);
}

void CUpDownControl::Step(int delta)
{
    int start = m_pos;
    // Typed text counts as the starting value. If it does not read as a number, start keeps the
    // last stored position.
    if (QLineEdit* edit = Edit(); edit && (m_style & dlgstyle::SetBuddyInt))
        ReadInt(edit->text(), start);
    // A range given upside down counts the other way, as the arrows show it.
    if (m_lower > m_upper)
        delta = -delta;
    // The start is limited before stepping: with a range of 0 to 100 and 500 typed, Down gives 99,
    // not 100. SetPos limits the result again, so stepping stops at the ends and does not wrap.
    SetPos(Clamp(start) + delta);
}

QSize CUpDownControl::sizeHint() const
{
    return QSize(16, 22);
}

void CUpDownControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int half = height() / 2;
    // The lower half takes the spare pixel of an odd height: 23 splits into 11 and 12.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i)
    {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        bool down = (i == 0 && m_pressed > 0) || (i == 1 && m_pressed < 0);
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                               &painter, this);
    }
}

void CUpDownControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // The sign is both the direction for Step and the record of which half paintEvent draws
    // sunken; 0 means neither.
    m_pressed = event->position().y() < height() / 2 ? 1 : -1;
    if (m_buddy)
        m_buddy->setFocus(Qt::OtherFocusReason);
    Step(m_pressed);
    m_repeatTimer = startTimer(kFirstRepeatMs);
    update();
}

void CUpDownControl::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = 0;
    if (m_repeatTimer)
        killTimer(m_repeatTimer);
    m_repeatTimer = 0;
    update();
}

void CUpDownControl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_repeatTimer || !m_pressed)
        return;
    // A Qt timer keeps its interval, so the first, longer one is ended and a shorter one started
    // in its place.
    killTimer(m_repeatTimer);
    Step(m_pressed);
    m_repeatTimer = startTimer(kRepeatMs);
}

bool CUpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled())
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
        {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            // The key stops here, so the buddy does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
