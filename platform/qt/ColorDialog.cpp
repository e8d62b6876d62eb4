// The colour dialog on QColorDialog.
#include "platform/ColorDialog.h"

#include "platform/qt/WindowHandle.h"

#include <QColorDialog>
#include <QPointer>

// rgbResult changes only when a valid colour is accepted; otherwise it keeps its value and the
// call returns FALSE.
BOOL ChooseColorW(CHOOSECOLORW* choose)
{
    if (!choose || choose->lStructSize != sizeof(CHOOSECOLORW))
        return FALSE;
    QWidget* owner = WidgetOf(choose->hwndOwner);
    // The owner may be destroyed while exec() runs its event loop, taking this child with it; the
    // pointer then turns null, so no colour is read and the delete does nothing.
    QPointer<QColorDialog> dialog = new QColorDialog(owner);
    if (choose->Flags & CC_RGBINIT)
    {
        COLORREF c = choose->rgbResult;
        dialog->setCurrentColor(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    // Every colour is allowed and the dialog always shows its full form.
    int result = dialog->exec();
    BOOL chosen = FALSE;
    if (dialog && result == QDialog::Accepted)
    {
        QColor color = dialog->selectedColor();
        if (color.isValid())
        {
            // Red goes in the low byte: (255, 128, 0) becomes 0x000080FF.
            choose->rgbResult = RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
            chosen = TRUE;
        }
    }
    delete dialog.data();
    return chosen;
}
