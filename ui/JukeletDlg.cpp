#include "ui/JukeletDlg.h"

#include "core/TrackEntry.h"
#include "platform/qt/WindowHandle.h"
#include "res/ResourceIds.h"
#include "ui/Manual.h"
#include "ui/TrackDlg.h"
#include "ui/TrackFromTags.h"

#include <QPushButton>
#include <QTreeWidget>

CJukeletDlg::CJukeletDlg() : CPropertyPage(IDD_TRACKS) {}

CJukeletDlg::~CJukeletDlg() = default;

BOOL CJukeletDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return EditorPageOnNotify(*this, wParam, lParam, result);
}

void CJukeletDlg::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_TRACK_LIST, m_listTracks);
}

BOOL CJukeletDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    RECT client{};
    m_listTracks.GetClientRect(&client);
    client.left += 2 * kThinBorder;
    client.right -= 2 * kThinBorder;
    int width = client.right - client.left;
    m_listTracks.InsertColumn(0, L"Filename", LVCFMT_LEFT, width / 2);
    m_listTracks.InsertColumn(1, L"Title", LVCFMT_LEFT, width / 2);
    // The image column exists but stays closed until the user drags it open.
    m_listTracks.InsertColumn(2, L"Image", LVCFMT_LEFT, 0);
    m_listTracks.SetExtendedStyle(m_listTracks.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    for (INT_PTR i = 0; i < m_arrTracks.GetSize(); ++i)
    {
        AppendRow(TrackEntry::Get(m_arrTracks[i], TrackEntry::File),
                  TrackEntry::Get(m_arrTracks[i], TrackEntry::Title),
                  TrackEntry::Get(m_arrTracks[i], TrackEntry::Image));
    }

    // The message map.
    auto onClick = [this](int id, void (CJukeletDlg::*handler)())
    {
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id)))
            connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(IDC_ADD, &CJukeletDlg::OnAdd);
    onClick(IDC_REMOVE, &CJukeletDlg::OnRemove);
    onClick(IDC_REMOVE_ALL, &CJukeletDlg::OnRemoveAll);
    onClick(IDC_MOVE_UP, &CJukeletDlg::OnMoveUp);
    onClick(IDC_MOVE_DOWN, &CJukeletDlg::OnMoveDown);
    onClick(IDC_EDIT_TRACK, &CJukeletDlg::OnEdit);
    if (QTreeWidget* list = m_listTracks.Widget())
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this]
                {
                    NMHDR header{HwndOf(m_listTracks.Widget()), UINT_PTR(IDC_TRACK_LIST), NM_DBLCLK};
                    LRESULT result = 0;
                    OnDblClkList(&header, &result);
                });
    return TRUE;
}

int CJukeletDlg::SelectedRow() const
{
    return m_listTracks.GetNextItem(-1, LVNI_SELECTED);
}

void CJukeletDlg::AppendRow(const CString& file, const CString& title, const CString& image)
{
    int row = m_listTracks.InsertItem(m_listTracks.GetItemCount(), file);
    m_listTracks.SetItemText(row, 1, title);
    m_listTracks.SetItemText(row, 2, image);
}

void CJukeletDlg::OnAdd()
{
    CTrackDlg dialog;
    dialog.m_bSeveralFiles = true;
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_arrFiles.GetSize() == 0)
    {
        AppendRow(dialog.m_strFile, dialog.m_strTitle, dialog.m_strImage);
        return;
    }
    // Several files browsed at once: one row each, titled and pictured from its tags.
    for (INT_PTR i = 0; i < dialog.m_arrFiles.GetSize(); ++i)
    {
        CString title, image;
        FillTrackFromTags(dialog.m_arrFiles[i], title, image);
        AppendRow(dialog.m_arrFiles[i], title, image);
    }
}

void CJukeletDlg::OnEdit()
{
    int row = SelectedRow();
    if (row < 0)
        return;
    CTrackDlg dialog;
    dialog.m_strFile = m_listTracks.GetItemText(row, 0);
    dialog.m_strImage = m_listTracks.GetItemText(row, 2);
    dialog.m_strTitle = m_listTracks.GetItemText(row, 1);
    if (dialog.DoModal() != IDOK)
        return;
    m_listTracks.SetItemText(row, 0, dialog.m_strFile);
    m_listTracks.SetItemText(row, 1, dialog.m_strTitle);
    m_listTracks.SetItemText(row, 2, dialog.m_strImage);
}

void CJukeletDlg::OnDblClkList(NMHDR*, LRESULT* result)
{
    OnEdit();
    *result = 0;
}

void CJukeletDlg::OnRemove()
{
    for (int row = SelectedRow(); row >= 0; row = SelectedRow())
        m_listTracks.DeleteItem(row);
}

void CJukeletDlg::OnRemoveAll()
{
    m_listTracks.DeleteAllItems();
}

void CJukeletDlg::MoveSelected(int offset)
{
    int row = SelectedRow();
    int target = row + offset;
    if (row < 0 || target < 0 || target >= m_listTracks.GetItemCount())
        return;
    CString file = m_listTracks.GetItemText(row, 0);
    CString title = m_listTracks.GetItemText(row, 1);
    CString image = m_listTracks.GetItemText(row, 2);
    m_listTracks.DeleteItem(row);
    int inserted = m_listTracks.InsertItem(target, file);
    m_listTracks.SetItemText(inserted, 1, title);
    m_listTracks.SetItemText(inserted, 2, image);
    m_listTracks.SetItemState(inserted, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CJukeletDlg::OnMoveUp()
{
    MoveSelected(-1);
}

void CJukeletDlg::OnMoveDown()
{
    MoveSelected(+1);
}

void CJukeletDlg::OnOK()
{
    m_arrTracks.RemoveAll();
    for (int row = 0; row < m_listTracks.GetItemCount(); ++row)
        m_arrTracks.Add(TrackEntry::Join(m_listTracks.GetItemText(row, 0), m_listTracks.GetItemText(row, 1),
                                         m_listTracks.GetItemText(row, 2)));
    CPropertyPage::OnOK();
}
