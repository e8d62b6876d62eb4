/*
 * Looks for the active modal window from a timer parented to the application, which keeps firing
 * inside the nested event loop that a modal window runs. A match is handed to the test's action;
 * running out of time sets the flag that ModalTimedOut() reads and closes what is open.
 */
#include "tests/support/WindowPoller.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace jktest
{
namespace
{
bool g_timedOut = false;
} // namespace

void RejectAllModals()
{
    // Closing one window can uncover another, so each pass asks again; the bound ends the loop if
    // a window refuses to close.
    for (int guard = 0; guard < 20; ++guard)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QApplication::processEvents();
    }
}

void WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [=]
                     {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal && modal->isVisible() && match(modal))
                         {
                             // Stopped before action runs, since action may spin an event loop in
                             // which another tick would run it again.
                             timer->stop();
                             timer->deleteLater();
                             action(modal);
                             return;
                         }
                         if (clock->elapsed() > timeoutMs)
                         {
                             timer->stop();
                             timer->deleteLater();
                             g_timedOut = true;
                             RejectAllModals();
                         }
                     });
    timer->start();
}

bool ModalTimedOut()
{
    bool result = g_timedOut;
    g_timedOut = false;
    return result;
}
} // namespace jktest
