// The property sheet and its pages: a dialog with one tab per page and OK, Cancel, Apply and
// Help buttons as its flags ask. Pages are built from their templates when first shown; a page
// is left only when its data exchange succeeds, and OK applies every page that was built.
#pragma once

#include "platform/Export.h"

#include "platform/WinTypes.h"
#include "platform/qt/DialogLayout.h"
#include "platform/qt/DialogLayoutDialog.h"

#include <QDialog>
#include <QVector>

class QPushButton;
class QTabWidget;

// Notification header, as pages receive it.
struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

// Common notification: a double click in a list.
constexpr UINT NM_DBLCLK = UINT(-3);

constexpr UINT PSN_SETACTIVE = UINT(-200);
constexpr UINT PSN_KILLACTIVE = UINT(-201);
constexpr UINT PSN_APPLY = UINT(-202);
constexpr UINT PSN_RESET = UINT(-203);
constexpr UINT PSN_HELP = UINT(-205);

constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSP_HASHELP = 0x00000020;

// The sheet's buttons carry these ids.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int IDHELP = 9;

class CPropertySheet;

class JK_PLATFORM_QT_API CPropertyPage : public QWidget
{
    Q_OBJECT
public:
    explicit CPropertyPage(int templateId);

    struct Header
    {
        DWORD dwFlags;
    } m_psp;

    // The caption of the page's template, the tab's text.
    QString Caption() const;
    // Builds the controls and runs OnInitDialog, once; false when the template is missing.
    bool Create();
    bool IsCreated() const { return m_created; }

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    QWidget* GetDlgItem(int id) const;
    const DialogUnits& Units() const { return m_units; }

    // The platform's notification handler: answers the sheet's notifications. A subclass that
    // overrides it passes what it does not take on to this one.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

    virtual BOOL OnSetActive();
    // Saves the controls into the members; false keeps the page showing.
    virtual BOOL OnKillActive();
    // Applies the page: runs OnOK.
    virtual BOOL OnApply();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    // Loads the members into the controls.
    virtual BOOL OnInitDialog();

private:
    int m_templateId;
    DialogUnits m_units;
    QSize m_size;
    bool m_created = false;
};

class JK_PLATFORM_QT_API CPropertySheet : public QDialog
{
    Q_OBJECT
public:
    CPropertySheet(const wchar_t* caption, QWidget* parent = nullptr, UINT selectPage = 0);

    struct Header
    {
        DWORD dwFlags;
    } m_psh;

    void AddPage(CPropertyPage* page);
    CPropertyPage* GetPage(int index) const { return m_pages.value(index); }
    CPropertyPage* GetActivePage() const { return m_pages.value(m_active); }
    int GetActiveIndex() const { return m_active; }
    // Leaves the current page and shows another; false when the current page refuses.
    BOOL SetActivePage(int index);

    // Runs the sheet modally: IDOK or IDCANCEL; -1 when it cannot be built.
    INT_PTR DoModal();

    // The sheet's buttons, by their ids.
    QPushButton* Button(int id) const;

    // What the buttons do.
    void PressOk();
    void PressCancel();
    void PressApply();
    void PressHelp();

    // Escape and the close box: Cancel.
    void reject() override;

private:
    bool Build();
    void ShowPage(int index);
    LRESULT Notify(CPropertyPage* page, UINT code);
    bool ApplyAll();
    void UpdateHelpButton();

    QString m_caption;
    QWidget* m_owner;
    UINT m_startPage;
    QVector<CPropertyPage*> m_pages;
    QTabWidget* m_tabs = nullptr;
    int m_active = -1;
    bool m_built = false;
};
