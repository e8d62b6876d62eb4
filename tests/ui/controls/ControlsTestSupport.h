// What the control tests share: the stand-in library's call log, a parent window that records the
// picker messages, input sent straight to a widget, and the colour dialog answered from a timer.
#pragma once

#include "StandInLog.h"

#include "platform/Window.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

extern "C" __attribute__((visibility("default"))) JK_STANDIN_LOG jk_uxtheme_standin_log;

// Which visual-styles library the run has: "counting", "partial", "real" or "none".
QString UxThemeScenario();
void ResetStandInLog();

struct PickerMessage
{
    UINT message;
    COLORREF color;
    LPARAM id;
    bool operator==(const PickerMessage& other) const
    {
        return message == other.message && color == other.color && id == other.id;
    }
};
char* toString(const PickerMessage& message);
char* toString(const std::vector<PickerMessage>& messages);

// A top-level window that keeps every message sent to it.
class MessageLogWindow : public QWidget
{
public:
    MessageLogWindow();
    HWND Handle() const { return m_hwnd; }
    std::vector<PickerMessage> messages;

private:
    HWND m_hwnd;
};

void SendMouseMove(QWidget* widget, QPoint client);
void SendMouseRelease(QWidget* widget, QPoint client, Qt::MouseButton button = Qt::LeftButton);
void SendKey(QWidget* widget, Qt::Key key);

// Runs once the colour dialog is showing (checked from a timer while it runs modally). The
// callback gets the dialog's colour at opening and says how to answer: a colour to accept, or an
// invalid colour to cancel.
void AnswerColorDialog(std::function<QColor(QColor initial)> answer);
// Whether the last answered dialog was seen at all.
bool ColorDialogWasShown();

COLORREF PixelOf(const QImage& image, int x, int y);
COLORREF ToColorRef(const QColor& color);
void SaveScreenshot(const QImage& image, const QString& name);
