/*
 * Builds a dialog from its template on the first DoModal, loads the members into the controls
 * through OnInitDialog, and then runs Qt's modal loop. OK saves through UpdateData before closing,
 * while Cancel, Escape and the close box all come to OnCancel without saving. Both end in
 * EndDialog, whose result is what exec returns to the caller.
 */
#include "platform/qt/DialogLayoutDialog.h"

#include <QPushButton>

CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId) {}

bool CDialog::CreateFromTemplate()
{
    // A second DoModal reuses the controls; placing them again would duplicate every one and
    // connect the buttons twice.
    if (m_created)
        return true;
    const JK_DIALOG_TEMPLATE* dialogTemplate = LoadDialogTemplate(m_templateId);
    if (!dialogTemplate)
        return false;
    m_units = DialogUnitsFor(*dialogTemplate);
    setFont(m_units.font);
    setWindowTitle(QString::fromWCharArray(dialogTemplate->caption));
    // A modal frame with caption and system menu: fixed size, no help or size buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(m_units.Size(dialogTemplate->cx, dialogTemplate->cy));
    PlaceControls(*dialogTemplate, m_units, this);
    // The base dialog answers OK and Cancel by their standard ids.
    if (auto* ok = qobject_cast<QPushButton*>(GetDlgItem(int(IDOK))))
        connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    if (auto* cancel = qobject_cast<QPushButton*>(GetDlgItem(int(IDCANCEL))))
        connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_created = true;
    return true;
}

INT_PTR CDialog::DoModal()
{
    if (!CreateFromTemplate())
        return -1;
    // FALSE from OnInitDialog means the override has set the focus itself, so it is not moved
    // here.
    if (OnInitDialog())
    {
        // The first control in tab order takes the focus, as the dialog manager gives it.
        QWidget* first = nextInFocusChain();
        // The focus chain is a ring, so coming back to the dialog means no control accepts Tab.
        while (first && first != this && !(first->focusPolicy() & Qt::TabFocus))
            first = first->nextInFocusChain();
        if (first && first != this)
            first->setFocus(Qt::TabFocusReason);
    }
    return exec();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    return RunDataExchange(this, saveAndValidate,
                           [this](CDataExchange* exchange) { DoDataExchange(exchange); });
}

QWidget* CDialog::GetDlgItem(int id) const
{
    return FindControl(this, id);
}

void CDialog::EndDialog(INT_PTR result)
{
    done(int(result));
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open, with the focus where the exchange put it.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Routed through OnCancel so that overrides see these too. EndDialog calls done, not reject, so
// this does not call itself.
void CDialog::reject()
{
    OnCancel();
}
