// Driving modal windows from inside their event loops: a test arranges what to do with the window it
// expects, then makes the call that opens it. The window is looked for every 10 ms, with a bound, so
// a window that never shows fails the test instead of hanging it.
#pragma once

#include <QWidget>

#include <functional>

namespace jktest
{
// Runs action on the first visible modal window that match accepts, from inside its event loop.
// When none shows within the time, every open modal window is rejected (so nothing hangs) and
// ModalTimedOut() reports it. Needs the application to exist.
void WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action,
               int timeoutMs = 5000);

// The same for the first modal window of class T.
template <class T> void WhenModal(std::function<void(T*)> action, int timeoutMs = 5000)
{
    WhenModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [action](QWidget* w) { action(qobject_cast<T*>(w)); }, timeoutMs);
}

// True when a WhenModal waited in vain since the last call; clears the flag.
bool ModalTimedOut();

// Rejects (or closes) every open modal window, the innermost first.
void RejectAllModals();
} // namespace jktest
