// A host as small as a real one: it makes its own window with the platform layer, loads the built
// module with dlopen and hands it that window's handle, a bitmap goes the other way. Both sides use
// the process's one copy of the platform libraries, so a handle, a graphics object and an exception
// mean the same thing on either side.
#include "core/QuillsiteExtension.h"
#include "platform/CException.h"
#include "platform/Gdi.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/WindowHandle.h"
#include "tests/support/WindowPoller.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <dlfcn.h>

#include <functional>

namespace
{
// Runs check on the first modal window that appears while the call runs, then cancels it. False
// when none appeared within five seconds.
bool WhileModal(const std::function<void()>& call, const std::function<void(QWidget*)>& check)
{
    bool seen = false;
    jktest::WhenModal([](QWidget*) { return true; },
                      [&](QWidget* modal)
                      {
                          seen = true;
                          check(modal);
                          if (auto* dialog = qobject_cast<QDialog*>(modal))
                              dialog->reject();
                      });
    call();
    jktest::ModalTimedOut(); // clears the flag; seen tells the caller
    return seen;
}
} // namespace

class OneRuntimeTests : public QObject
{
    Q_OBJECT

    void* m_module = nullptr;
    CreateExtensionObjectFn m_create = nullptr;
    DeleteExtensionObjectFn m_delete = nullptr;
    GetToolbarBitmapFn m_toolbarBitmap = nullptr;

    template <typename Fn> Fn Export(const char* name) { return reinterpret_cast<Fn>(dlsym(m_module, name)); }

private slots:
    void initTestCase()
    {
        // Kept mapped after dlclose: the window-system libraries keep static allocations.
        m_module = dlopen(JUKELET_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        QVERIFY2(m_module, dlerror());
        m_create = Export<CreateExtensionObjectFn>("CreateExtensionObject");
        m_delete = Export<DeleteExtensionObjectFn>("DeleteExtensionObject");
        m_toolbarBitmap = Export<GetToolbarBitmapFn>("GetToolbarBitmap");
        QVERIFY(m_create && m_delete && m_toolbarBitmap);
    }

    void cleanupTestCase()
    {
        if (m_module)
            dlclose(m_module);
    }

    // The window the host makes owns the sheet: the sheet is its child, modal, and stays above it.
    void sheetIsOwnedByTheHostWindow()
    {
        QWidget frame;
        frame.setWindowTitle(QStringLiteral("host frame"));
        frame.resize(320, 200);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        HWND owner = HwndOf(&frame);
        QVERIFY(owner);

        CQuillsiteExtension* element = m_create();
        QVERIFY(element);
        QPointer<QWidget> parent;
        QPointer<QWindow> transientParent;
        bool modal = false;
        bool ownedByHandle = false;
        bool seen = WhileModal([&] { element->Properties(owner); },
                               [&](QWidget* sheet)
                               {
                                   parent = sheet->parentWidget();
                                   transientParent = sheet->windowHandle()
                                                         ? sheet->windowHandle()->transientParent()
                                                         : nullptr;
                                   modal = sheet->isModal() && qobject_cast<CPropertySheet*>(sheet);
                                   ownedByHandle = GetParent(HwndOf(sheet)) == owner;
                               });
        m_delete(element);
        QVERIFY2(seen, "Properties showed no sheet");
        QCOMPARE(parent.data(), &frame);
        QCOMPARE(transientParent.data(), frame.windowHandle());
        QVERIFY(modal);
        QVERIFY(ownedByHandle);
    }

    // The handle a host makes names the same widget for the module: the module's view of the
    // window layer is the host's, to the very functions, and a handle the host has ended is ended
    // for the module too.
    void hostHandleNamesTheSameWidgetInTheModule()
    {
        QCOMPARE(dlsym(m_module, "_Z8WidgetOfP6HWND__"), reinterpret_cast<void*>(&WidgetOf));
        QCOMPARE(dlsym(m_module, "_Z6HwndOfP7QWidget"), reinterpret_cast<void*>(&HwndOf));

        auto* window = new QWidget;
        HWND handle = HwndOf(window);
        CQuillsiteExtension* element = m_create();
        QPointer<QWidget> parent;
        bool seen = WhileModal([&] { element->Properties(handle); },
                               [&](QWidget* sheet) { parent = sheet->parentWidget(); });
        QVERIFY(seen);
        QCOMPARE(parent.data(), window);

        // Gone for the host, gone for the module: the sheet then has no owner.
        QVERIFY(DestroyWindow(handle));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seen = WhileModal([&] { element->Properties(handle); },
                          [&](QWidget* sheet) { parent = sheet->parentWidget(); });
        m_delete(element);
        QVERIFY(seen);
        QVERIFY(parent.isNull());
    }

    // The toolbar bitmap the module returns is the host's to draw and to delete.
    void moduleBitmapIsDrawnAndDeletedByTheHost()
    {
        HBITMAP bitmap = m_toolbarBitmap();
        QVERIFY(bitmap);
        BITMAP info{};
        QCOMPARE(GetObjectW(bitmap, int(sizeof info), &info), int(sizeof info));
        QCOMPARE(int(info.bmWidth), 16);
        QCOMPARE(int(info.bmHeight), 16);
        QCOMPARE(int(info.bmBitsPixel), 24);

        // Drawn at (4, 4) on a white canvas through the platform's BMP bytes.
        std::vector<BYTE> file = BitmapFileBytes(bitmap);
        QImage picture = QImage::fromData(file.data(), int(file.size()), "BMP");
        QCOMPARE(picture.size(), QSize(16, 16));
        QImage canvas(24, 24, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            painter.drawImage(4, 4, picture);
        }
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                COLORREF expected = bitmap->PixelAt(x, y);
                QRgb drawn = canvas.pixel(4 + x, 4 + y);
                QCOMPARE(RGB(BYTE(qRed(drawn)), BYTE(qGreen(drawn)), BYTE(qBlue(drawn))), expected);
            }
        QCOMPARE(DeleteObject(bitmap), TRUE);
    }

    // What the platform throws inside the module's operations reaches the host as the host's own
    // type: one type identity, not two copies with the same name.
    void platformExceptionsHaveOneTypeOnBothSides()
    {
        const BYTE truncated[] = {0x64, 0x00};
        CMemFile file(truncated, sizeof truncated);
        CArchive archive(&file, CArchive::load);
        CQuillsiteExtension* element = m_create();
        bool caught = false;
        try
        {
            element->Serialize(archive);
        }
        catch (CArchiveException* e)
        {
            caught = true;
            QCOMPARE(&typeid(*e), &typeid(CArchiveException));
            QCOMPARE(e->m_cause, int(CArchiveException::endOfFile));
            e->Delete();
        }
        m_delete(element);
        QVERIFY(caught);
    }
};

QTEST_MAIN(OneRuntimeTests)
#include "OneRuntimeTests.moc"
