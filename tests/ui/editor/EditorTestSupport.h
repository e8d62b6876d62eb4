// What the editor tests share: driving modal windows from inside their event loops, finding
// controls by id, reading texts, saving screenshots.
#pragma once

#include "platform/CString.h"
#include "platform/qt/DialogLayout.h"
#include "tests/support/WindowPoller.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace edtest
{
// The shared poller: WhenModal(match, action) and WhenModal<T>(action) run the action on the next
// modal window, ModalTimedOut() tells when none showed.
using jktest::ModalTimedOut;
using jktest::RejectAllModals;
using jktest::WhenModal;

// Answers the next message box by closing it, keeping its text.
void AnswerMessageBox(QString* text, int timeoutMs = 5000);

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
