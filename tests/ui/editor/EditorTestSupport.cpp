/*
 * Lets a test deal with modal windows that block its own call: a handler is armed first, on a
 * timer or through the shared poller, and then runs inside the modal window's event loop. The
 * remaining helpers convert text between CString and QString by way of wide characters, and save
 * pictures of widgets. A modal helper therefore has to be called before the code that opens the
 * window.
 */
#include "tests/ui/editor/EditorTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace edtest
{
void AnswerMessageBox(QString* text, int timeoutMs)
{
    WhenModal<QMessageBox>(
        [text](QMessageBox* box)
        {
            if (text)
                *text = box->text();
            box->done(QMessageBox::Ok);
        },
        timeoutMs);
}

void RefuseAnyModal(bool* opened, int timeoutMs)
{
    *opened = false;
    auto* timer = new QTimer(qApp);
    // The lambda holds a share of the clock, since it runs after this function has returned. It
    // also writes through opened, which must live as long as the timer.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [=]
                     {
                         if (QApplication::activeModalWidget())
                         {
                             *opened = true;
                             RejectAllModals();
                         }
                         if (clock->elapsed() > timeoutMs)
                         {
                             timer->stop();
                             timer->deleteLater();
                         }
                     });
    timer->start();
}

QString Q(const CString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}

CString C(const QString& text)
{
    return CString(text.toStdWString());
}

QString SaveScreenshot(QWidget* widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(JK_EDITOR_SCREENSHOTS));
    // The layout tests run once per screen resolution, side by side: each run writes its own files.
    const int dpi = widget->logicalDpiY();
    // At 96 dpi the name stays plain; 144 dpi gives "name-144dpi.png".
    const QString suffix = dpi == 96 ? QString() : QStringLiteral("-%1dpi").arg(dpi);
    QString path =
        QStringLiteral(JK_EDITOR_SCREENSHOTS) + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}
} // namespace edtest
