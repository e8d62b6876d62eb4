// The up-down control: a pair of arrows beside an edit (its buddy) that step the number in the
// edit within a range. Typed text is never clamped; only the arrows keep to the range.
#pragma once

#include "platform/Export.h"

#include "platform/WinTypes.h"

#include <QWidget>

class QLineEdit;

class JK_PLATFORM_QT_API CUpDownControl : public QWidget
{
    Q_OBJECT
public:
    explicit CUpDownControl(QWidget* parent = nullptr);

    // The template style: aligning to the buddy's right edge, arrow keys in the buddy,
    // writing the number into the buddy without thousands separators.
    void SetStyle(DWORD style);
    // Takes the widget as buddy; with right alignment the buddy gives up the arrows' width
    // and the arrows take the buddy's height at its right edge.
    void SetBuddy(QWidget* buddy);
    QWidget* GetBuddy() const { return m_buddy; }

    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    void SetPos(int pos);
    // The last position set or stepped to.
    int GetPos() const { return m_pos; }

    // One arrow step: +1 up, -1 down. The start is the buddy's number when it reads as one,
    // else the last position; the result keeps within the range.
    void Step(int delta);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QLineEdit* Edit() const;
    int Clamp(int value) const;

    QWidget* m_buddy = nullptr;
    DWORD m_style = 0;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_pressed = 0; // +1 upper arrow held, -1 lower arrow held
    int m_repeatTimer = 0;
};
