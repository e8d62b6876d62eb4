/*
 * Gives control tests a message recorder, synthetic input, an automatic answer to the colour
 * dialog and pixel helpers. Input goes through QApplication::sendEvent, so the widget has handled
 * it by the time the helper returns. Picker messages reaching a MessageLogWindow pile up in its
 * vector, and the toString overloads turn them into readable text. The dialog helpers share one
 * flag, so AnswerColorDialog has to be called before the code that opens the dialog.
 */
#include "ControlsTestSupport.h"

#include "platform/qt/WindowHandle.h"
#include "tests/support/WindowPoller.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

#include <cstring>

JK_STANDIN_LOG jk_uxtheme_standin_log = {};

namespace
{
bool g_dialogShown = false;

const char* MessageName(UINT message)
{
    switch (message)
    {
    case 2025:
        return "SELCHANGE";
    case 2026:
        return "DROPDOWN";
    case 2027:
        return "CLOSEUP";
    case 2028:
        return "SELENDOK";
    case 2029:
        return "SELENDCANCEL";
    default:
        return "other";
    }
}
} // namespace

QString UxThemeScenario()
{
    return qEnvironmentVariable("JK_UXTHEME", "none");
}

void ResetStandInLog()
{
    // Clearing comes first because it also zeroes themed, which has to end up TRUE.
    std::memset(&jk_uxtheme_standin_log, 0, sizeof(jk_uxtheme_standin_log));
    jk_uxtheme_standin_log.themed = TRUE;
}

// The caller owns the result and frees it with delete[]. The colour prints as the raw COLORREF,
// blue byte first: message 2025 with RGB(255, 0, 0) and id 7 gives "SELCHANGE(#0000ff, id 7)".
char* toString(const PickerMessage& message)
{
    return qstrdup(QStringLiteral("%1(#%2, id %3)")
                       .arg(QLatin1String(MessageName(message.message)))
                       .arg(message.color, 6, 16, QLatin1Char('0'))
                       .arg(message.id)
                       .toUtf8()
                       .constData());
}

char* toString(const std::vector<PickerMessage>& messages)
{
    QStringList parts;
    for (const PickerMessage& message : messages)
    {
        char* text = toString(message);
        parts << QString::fromUtf8(text);
        delete[] text;
    }
    return qstrdup(("[" + parts.join(", ") + "]").toUtf8().constData());
}

MessageLogWindow::MessageLogWindow()
{
    resize(320, 200);
    m_hwnd = HwndOf(this);
    SetWindowMessageHandler(m_hwnd,
                            [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
                            {
                                // Only the five codes that MessageName can name are kept; anything
                                // else is dropped, and both cases answer 0.
                                if (message >= 2025 && message <= 2029)
                                    messages.push_back(PickerMessage{message, COLORREF(wParam), lParam});
                                return 0;
                            });
}

void SendMouseMove(QWidget* widget, QPoint client)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(client), QPointF(widget->mapToGlobal(client)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void SendMouseRelease(QWidget* widget, QPoint client, Qt::MouseButton button)
{
    // The released button is the event's cause but no longer held, so the held-buttons argument is
    // NoButton.
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(client), QPointF(widget->mapToGlobal(client)),
                      button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void AnswerColorDialog(std::function<QColor(QColor initial)> answer)
{
    g_dialogShown = false;
    // The lambda copies answer because it runs after this function has returned.
    jktest::WhenModal<QColorDialog>(
        [answer](QColorDialog* dialog)
        {
            // Set before the answer is applied, so a cancelled dialog counts as shown too.
            g_dialogShown = true;
            QColor chosen = answer(dialog->currentColor());
            if (chosen.isValid())
            {
                dialog->setCurrentColor(chosen);
                dialog->accept();
            }
            else
                dialog->reject();
        });
}

bool ColorDialogWasShown()
{
    return g_dialogShown;
}

COLORREF ToColorRef(const QColor& color)
{
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}

COLORREF PixelOf(const QImage& image, int x, int y)
{
    return ToColorRef(QColor(image.pixel(x, y)));
}

void SaveScreenshot(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(JK_CONTROLS_SCREENSHOTS));
    QString path = QStringLiteral(JK_CONTROLS_SCREENSHOTS) + QLatin1Char('/') + name;
    // On failure QVERIFY2 records it and returns from this helper only; the calling test carries
    // on.
    QVERIFY2(image.save(path, "PNG"), qPrintable(path));
}
