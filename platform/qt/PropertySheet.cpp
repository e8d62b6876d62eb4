/*
 * Runs a modal dialog of tabbed pages that belong to the caller. DoModal builds the frame once,
 * shows the start page and runs the event loop; a page gets its controls from its dialog template
 * when it is first shown. The sheet speaks to pages through Notify, which sends a code to OnNotify
 * and returns the answer left in its result. Changing page, OK and Apply first ask the active page
 * with PSN_KILLACTIVE, and a refusal stops them. Pages and the m_psh flags must be in place before
 * DoModal, because Build reads them only once.
 */
#include "platform/qt/PropertySheet.h"

#include "platform/qt/QtText.h"
#include "platform/qt/WindowHandle.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

// Gives the focus to the first control of the page that takes it by tab. Before the sheet is
// shown no control is visible yet, so a control counts when it is not hidden on its page; the
// window then hands the focus to it when it opens.
void FocusFirstControl(QWidget* page)
{
    const QList<QWidget*> children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        if (!child->isHidden() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
        {
            child->setFocus(Qt::TabFocusReason);
            return;
        }
}
} // namespace

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage(int templateId) : QWidget(nullptr), m_psp{0}, m_templateId(templateId)
{
    // Font, units and size are fixed here, before any control exists, because Build lays out the
    // sheet with the first page's units while no page has been created yet.
    if (const JK_DIALOG_TEMPLATE* dialogTemplate = LoadDialogTemplate(m_templateId))
    {
        m_units = DialogUnitsFor(*dialogTemplate);
        m_size = m_units.Size(dialogTemplate->cx, dialogTemplate->cy);
        setFont(m_units.font);
        setFixedSize(m_size);
    }
}

QString CPropertyPage::Caption() const
{
    // Read from the template, so the tab can be labelled before Create has run.
    const JK_DIALOG_TEMPLATE* dialogTemplate = LoadDialogTemplate(m_templateId);
    return dialogTemplate ? QString::fromWCharArray(dialogTemplate->caption) : QString();
}

bool CPropertyPage::Create()
{
    if (m_created)
        return true;
    const JK_DIALOG_TEMPLATE* dialogTemplate = LoadDialogTemplate(m_templateId);
    if (!dialogTemplate)
        return false;
    // The controls must exist before OnInitDialog, whose UpdateData(FALSE) exchanges data with
    // them. The created flag is set in between, so a nested call to Create returns at once instead
    // of placing them twice.
    PlaceControls(*dialogTemplate, m_units, this);
    m_created = true;
    OnInitDialog();
    return true;
}

BOOL CPropertyPage::UpdateData(BOOL saveAndValidate)
{
    return RunDataExchange(this, saveAndValidate,
                           [this](CDataExchange* exchange) { DoDataExchange(exchange); });
}

QWidget* CPropertyPage::GetDlgItem(int id) const
{
    return FindControl(this, id);
}

BOOL CPropertyPage::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || !result)
        return FALSE;
    switch (header->code)
    {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    // A nonzero result means refusal here, so the answer is turned round: OnKillActive returning
    // FALSE stores TRUE, and the sheet stays on the page.
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnCancel();
        *result = 0;
        return TRUE;
    // Other codes, PSN_HELP among them, leave the result alone, so Notify returns its initial 0.
    default:
        return FALSE;
    }
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Leaving a page saves its controls, and a failed exchange keeps the page active. As OK and
    // Apply ask this first, the active page's data is already saved when OnApply runs, which does
    // no exchange itself.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::DoDataExchange(CDataExchange*) {}

BOOL CPropertyPage::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

// ---- CPropertySheet ----

CPropertySheet::CPropertySheet(const wchar_t* caption, QWidget* parent, UINT selectPage)
    : QDialog(parent), m_psh{0}, m_caption(ToQString(caption)), m_owner(parent), m_startPage(selectPage)
{
    setWindowTitle(m_caption);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page)
        m_pages.push_back(page);
}

QPushButton* CPropertySheet::Button(int id) const
{
    return qobject_cast<QPushButton*>(FindControl(this, id));
}

bool CPropertySheet::Build()
{
    if (m_built)
        return true;
    // Refused before anything is built, so pages can still be added and Build tried again.
    if (m_pages.isEmpty())
        return false;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The sheet speaks the pages' font and measures its margins and buttons in their units.
    const DialogUnits& units = m_pages.first()->Units();
    setFont(units.font);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(units.X(7), units.Y(7), units.X(7), units.Y(7));
    layout->setSpacing(units.Y(7));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setUsesScrollButtons(false);
    // Adding a tab makes the tab widget the page's parent. The first one also changes the current
    // tab, which goes unnoticed because currentChanged is connected only further down.
    for (CPropertyPage* page : m_pages)
        m_tabs->addTab(page, page->Caption());
    layout->addWidget(m_tabs);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(units.X(4));
    buttons->addStretch(1);
    auto addButton = [&](int id, const QString& text)
    {
        auto* button = new QPushButton(text, this);
        SetControlId(button, id);
        button->setObjectName(QStringLiteral("control%1").arg(id));
        button->setFixedSize(units.Size(50, 14));
        // Otherwise a focused button would take over as default, and Enter would no longer mean
        // OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* ok = addButton(int(IDOK), tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPropertySheet::PressOk);
    connect(addButton(int(IDCANCEL), tr("Cancel")), &QPushButton::clicked, this,
            &CPropertySheet::PressCancel);
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        connect(addButton(ID_APPLY_NOW, tr("&Apply")), &QPushButton::clicked, this,
                &CPropertySheet::PressApply);
    if (m_psh.dwFlags & PSH_HASHELP)
        connect(addButton(IDHELP, tr("Help")), &QPushButton::clicked, this, &CPropertySheet::PressHelp);
    layout->addLayout(buttons);

    // A click on a tab asks the current page first; the tab bar follows only when it agrees.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int index)
            {
                if (index == m_active || index < 0)
                    return;
                // Qt has already switched tabs when this signal arrives, so the old tab is
                // restored silently before the page is asked. With page 0 active and tab 2
                // clicked, the bar returns to 0, and ShowPage moves it to 2 only if page 0 agrees.
                QSignalBlocker block(m_tabs);
                m_tabs->setCurrentIndex(m_active);
                SetActivePage(index);
            });
    m_built = true;
    return true;
}

LRESULT CPropertySheet::Notify(CPropertyPage* page, UINT code)
{
    // The header lives on the stack for this one call, so a page must not keep the pointer.
    // Starting the result at 0 makes an unanswered PSN_KILLACTIVE or PSN_APPLY count as consent.
    NMHDR header{HwndOf(this), 0, code};
    LRESULT result = 0;
    page->OnNotify(0, reinterpret_cast<LPARAM>(&header), &result);
    return result;
}

void CPropertySheet::UpdateHelpButton()
{
    if (QPushButton* help = Button(IDHELP))
    {
        CPropertyPage* page = GetActivePage();
        help->setEnabled(page && (page->m_psp.dwFlags & PSP_HASHELP));
    }
}

void CPropertySheet::ShowPage(int index)
{
    // An index out of range yields null. The active index changes only once the page has been
    // created, so a failure leaves the earlier one standing.
    CPropertyPage* page = m_pages.value(index);
    if (!page || !page->Create())
        return;
    m_active = index;
    {
        QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    // Sent before the help button and focus are settled, so flags and enabled states that the page
    // changes in OnSetActive are taken into account.
    Notify(page, PSN_SETACTIVE);
    UpdateHelpButton();
    FocusFirstControl(page);
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return FALSE;
    // Choosing the page already shown succeeds without notifying it.
    if (index == m_active)
        return TRUE;
    if (CPropertyPage* current = GetActivePage(); current && Notify(current, PSN_KILLACTIVE) != 0)
        return FALSE;
    ShowPage(index);
    return TRUE;
}

bool CPropertySheet::ApplyAll()
{
    for (int i = 0; i < m_pages.size(); ++i)
    {
        CPropertyPage* page = m_pages[i];
        // A page that was never shown has no controls and nothing to apply.
        if (!page->IsCreated())
            continue;
        if (Notify(page, PSN_APPLY) == PSNRET_INVALID_NOCHANGEPAGE)
        {
            // Brings the refusing page forward and stops. If page 1 of three refuses, page 0 has
            // already applied its changes and page 2 is not asked.
            SetActivePage(i);
            return false;
        }
    }
    return true;
}

void CPropertySheet::PressOk()
{
    if (CPropertyPage* current = GetActivePage(); current && Notify(current, PSN_KILLACTIVE) != 0)
        return;
    if (!ApplyAll())
        return;
    done(int(IDOK));
}

void CPropertySheet::PressApply()
{
    if (CPropertyPage* current = GetActivePage(); current && Notify(current, PSN_KILLACTIVE) != 0)
        return;
    // The sheet stays open whatever the outcome, so the result is not needed.
    ApplyAll();
}

void CPropertySheet::PressCancel()
{
    // No PSN_KILLACTIVE is sent, so input that fails validation cannot hold up a cancel.
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated())
            Notify(page, PSN_RESET);
    done(int(IDCANCEL));
}

void CPropertySheet::PressHelp()
{
    if (CPropertyPage* page = GetActivePage())
        Notify(page, PSN_HELP);
}

void CPropertySheet::reject()
{
    // QDialog calls this for Escape and the close button, so those also send the pages PSN_RESET.
    // PressCancel ends through done, which does not come back here.
    PressCancel();
}

INT_PTR CPropertySheet::DoModal()
{
    if (!Build())
        return -1;
    // A start page past the end falls back to the first: 5 with three pages shows page 0.
    ShowPage(int(m_startPage) < m_pages.size() ? int(m_startPage) : 0);
    if (m_active < 0)
        return -1;
    INT_PTR result = exec();
    // The pages belong to the caller: they leave the tab widget before it goes. The sheet has
    // ended, so the tab changes this makes are no page changes: no page is asked to leave.
    disconnect(m_tabs, nullptr, this, nullptr);
    for (CPropertyPage* page : m_pages)
        page->setParent(nullptr);
    return result;
}
