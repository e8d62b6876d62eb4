// A modal dialog built from one of the module's templates: the template gives the caption, the
// size and the controls; the subclass gives the data exchange and the handlers.
#pragma once

#include "platform/Export.h"

#include "platform/WinTypes.h"
#include "platform/qt/DialogLayout.h"
#include "platform/qt/DialogLayoutExchange.h"

#include <QDialog>

constexpr INT_PTR IDOK = 1;
constexpr INT_PTR IDCANCEL = 2;

class JK_PLATFORM_QT_API CDialog : public QDialog
{
    Q_OBJECT
public:
    CDialog(int templateId, QWidget* parent);

    // Creates the controls, runs OnInitDialog and the dialog; IDOK, IDCANCEL, or -1 when the
    // template cannot be found.
    virtual INT_PTR DoModal();
    // Runs the data exchange in one direction; false when saving met a value that does not read.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    QWidget* GetDlgItem(int id) const;
    void EndDialog(INT_PTR result);

    const DialogUnits& Units() const { return m_units; }

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

public:
    // Escape and the close box: Cancel.
    void reject() override;

private:
    bool CreateFromTemplate();

    int m_templateId;
    DialogUnits m_units;
    bool m_created = false;
};
