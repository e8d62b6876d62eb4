// What the editor tests share: driving modal windows from inside their event loops, finding
// controls by id, reading texts, saving screenshots.
#pragma once

#include "platform/CString.h"
#include "platform/qt/DialogLayout.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace edtest
{
// Runs action on the next modal window that matches, from inside its event loop. When none
// shows within the time, every open modal window is rejected (so nothing hangs) and
// ModalTimedOut() reports it.
void WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action,
               int timeoutMs = 5000);

template <class T> void WhenModal(std::function<void(T*)> action, int timeoutMs = 5000)
{
    WhenModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [action](QWidget* w) { action(qobject_cast<T*>(w)); }, timeoutMs);
}

// Answers the next message box by closing it, keeping its text.
void AnswerMessageBox(QString* text, int timeoutMs = 5000);

// True when a WhenModal waited in vain since the last call; clears the flag.
bool ModalTimedOut();

// Closes any modal window that opens within the time, recording that one did.
void RefuseAnyModal(bool* opened, int timeoutMs = 300);

template <class T> T* Control(const QWidget* dialog, int id)
{
    return qobject_cast<T*>(FindControl(dialog, id));
}

QString Q(const CString& text);
CString C(const QString& text);

// Writes the widget as a PNG into the build's screenshot folder; returns the file path.
QString SaveScreenshot(QWidget* widget, const QString& name);
} // namespace edtest
