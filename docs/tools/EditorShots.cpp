// Pictures of the real editor for the manual and the README: loads the built module as a host
// does, gives one element the demo tracks, opens its properties offscreen and saves the Tracks
// page, the Track dialog, the Settings page and the colour popup as PNG files.
//   jukelet_editor_shots MODULE DEMO_DIR OUT_DIR
// Exit status: 0 written, 2 bad arguments, 1 the module or a window failed.
#include "ModuleEntry.h"
#include "QtRuntime.h"
#include "core/QuillsiteExtension.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <string>

namespace
{
// The dialog templates' control ids that the pictures need.
constexpr int kTrackList = 287;
constexpr int kEditTrack = 1240;
constexpr int kBackgroundPicker = 151;
// The property under which the window layer keeps a control's id.
constexpr char kControlIdProperty[] = "jukeletControlId";

QString g_outDir;
bool g_failed = false;

void Fail(const char* what)
{
    std::fprintf(stderr, "jukelet_editor_shots: %s\n", what);
    g_failed = true;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
            dialog->reject();
}

QWidget* Control(QWidget* dialog, int id)
{
    for (QWidget* child : dialog->findChildren<QWidget*>())
        if (child->property(kControlIdProperty).toInt() == id &&
            child->property(kControlIdProperty).isValid())
            return child;
    return nullptr;
}

void Save(const QImage& image, const char* name)
{
    QString path = g_outDir + QLatin1Char('/') + QLatin1String(name);
    if (!image.save(path))
        Fail("cannot write a picture");
}

// Runs action once a visible top-level window that matches shows up (a modal dialog runs its own
// event loop, so the next step has to be waiting before it opens).
void WhenShown(const char* what, std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [=]
                     {
                         for (QWidget* top : QApplication::topLevelWidgets())
                         {
                             if (top->isVisible() && match(top))
                             {
                                 timer->stop();
                                 timer->deleteLater();
                                 delete clock;
                                 // Let the window lay itself out and paint once.
                                 QTimer::singleShot(150, top, [=] { action(top); });
                                 return;
                             }
                         }
                         if (clock->elapsed() > 20000)
                         {
                             timer->stop();
                             timer->deleteLater();
                             delete clock;
                             Fail(what);
                         }
                     });
    timer->start();
}

void ShootSheet(QWidget* sheet)
{
    Save(sheet->grab().toImage(), "editor-tracks.png");
    auto* list = qobject_cast<QTreeWidget*>(Control(sheet, kTrackList));
    auto* edit = qobject_cast<QAbstractButton*>(Control(sheet, kEditTrack));
    if (!list || !edit || list->topLevelItemCount() < 2)
        return Fail("the Tracks page lacks its list or its Edit button");
    list->topLevelItem(1)->setSelected(true);
    WhenShown(
        "the Track dialog", [](QWidget* top) { return top->inherits("CTrackDlg"); },
        [](QWidget* dialog)
        {
            Save(dialog->grab().toImage(), "editor-track-dialog.png");
            qobject_cast<QDialog*>(dialog)->reject();
        });
    edit->click(); // returns when the Track dialog has closed

    auto* tabs = sheet->findChild<QTabWidget*>();
    if (!tabs)
        return Fail("the sheet has no pages");
    tabs->setCurrentIndex(1);
    QTimer::singleShot(
        150, sheet,
        [sheet]
        {
            Save(sheet->grab().toImage(), "editor-settings.png");
            auto* picker = qobject_cast<QAbstractButton*>(Control(sheet, kBackgroundPicker));
            if (!picker)
                return Fail("the Settings page lacks its Background picker");
            // The popup is the frameless window that is no dialog.
            auto isPopup = [sheet](QWidget* top) {
                return top != sheet && !qobject_cast<QDialog*>(top) &&
                       (top->windowFlags() & Qt::FramelessWindowHint);
            };
            WhenShown("the colour popup", isPopup,
                      [sheet](QWidget* popup)
                      {
                          // The popup is a window of its own: put it where it opened over the page,
                          // and show the whole page around it, so that no label is cut.
                          QImage page = sheet->grab().toImage();
                          QImage shot = popup->grab().toImage();
                          QPoint offset = popup->geometry().topLeft() - sheet->geometry().topLeft();
                          QImage composed(page.size().expandedTo(QSize(offset.x() + shot.width() + 10,
                                                                       offset.y() + shot.height() + 10)),
                                          QImage::Format_RGB32);
                          composed.fill(page.pixel(0, 0));
                          {
                              QPainter painter(&composed);
                              painter.drawImage(0, 0, page);
                              painter.drawImage(offset, shot);
                          }
                          Save(composed, "editor-colour-popup.png");
                          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                          QApplication::sendEvent(popup, &escape);
                          qobject_cast<QDialog*>(sheet)->reject();
                      });
            picker->click();
        });
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: jukelet_editor_shots MODULE DEMO_DIR OUT_DIR\n");
        return 2;
    }
    jkdocs::PrepareOffscreenQt();
    QApplication app(argc, argv);
    g_outDir = QString::fromLocal8Bit(argv[3]);

    const jkdocs::ModuleEntry module = jkdocs::LoadModule("jukelet_editor_shots", argv[1]);
    if (!module.create)
        return 1;
    CQuillsiteExtension* element = module.create();
    if (!element)
        return 1;
    // The demo's tracks, as the Tracks page writes entries.
    const std::string demo = argv[2];
    const char* const titles[] = {"Arpeggio", "Falling Scale", "Nursery Line"};
    element->m_arrTracks.RemoveAll();
    for (int n = 1; n <= 3; ++n)
    {
        std::string entry = demo + "/track" + std::to_string(n) + ".mp3|" + titles[n - 1] + "|" + demo +
                            "/cover" + std::to_string(n) + ".jpg|";
        element->m_arrTracks.Add(CString(QString::fromStdString(entry).toStdWString().c_str()));
    }

    WhenShown(
        "the property sheet", [](QWidget* top) { return top->inherits("CPropertySheet"); }, ShootSheet);
    element->Properties(nullptr);
    module.destroy(element);
    return g_failed ? 1 : 0;
}
