/*
 * Edits the playlist as rows of a list, apart from the stored entries. OnInitDialog splits each
 * entry of m_arrTracks into a row, so the array must be filled before the page opens. Buttons, the
 * Delete key, double clicks and dropped files then change only the rows, and OnOK joins these back
 * into the array. Until then the array holds the old state. Columns 0, 1 and 2 are file, title and
 * image throughout.
 */
#include "ui/JukeletDlg.h"

#include "core/TrackEntry.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowHandle.h"
#include "res/ResourceIds.h"
#include "ui/Manual.h"
#include "ui/TrackDlg.h"
#include "ui/TrackFromTags.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

CJukeletDlg::CJukeletDlg() : CPropertyPage(IDD_TRACKS) {}

CJukeletDlg::~CJukeletDlg() = default;

// The shared handler opens the manual on a help request and then runs the base class's handling.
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
    // Comes first because the list and the buttons used below must exist by then.
    CPropertyPage::OnInitDialog();

    RECT client{};
    m_listTracks.GetClientRect(&client);
    // Leaves two thin borders free on each side: a client width of 304 leaves 300, so Filename and
    // Title get 150 each.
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

    // Row 0 is taken as the current row, so that Edit, Remove and the moves act on it at once.
    if (m_listTracks.GetItemCount() > 0)
        m_listTracks.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (QTreeWidget* list = m_listTracks.Widget())
    {
        list->setAccessibleName(QStringLiteral("Tracks"));
        // Delete removes as Remove does; files dropped from a file manager are added as Add adds
        // several files.
        list->installEventFilter(this);
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        // Keys go to the list itself but drags and drops to its viewport, so the filter sits on
        // both and tells them apart by the watched object.
        list->viewport()->installEventFilter(this);
    }

    // The message map.
    auto onClick = [this](int id, void (CJukeletDlg::*handler)())
    {
        // An id without a push button is passed over. The handler is captured by value, since the
        // click comes long after onClick has returned.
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
                    // Packs Qt's signal as the notification that OnDblClkList takes; the header
                    // lives only for this call.
                    NMHDR header{HwndOf(m_listTracks.Widget()), UINT_PTR(IDC_TRACK_LIST), NM_DBLCLK};
                    LRESULT result = 0;
                    OnDblClkList(&header, &result);
                });
    return TRUE;
}

QStringList CJukeletDlg::DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
    {
        // Entries that are not local files are left out instead of spoiling the drop: a song, a
        // folder and a web link together give just the song.
        if (!url.isLocalFile())
            continue;
        QFileInfo file(url.toLocalFile());
        if (file.isFile())
            files << QDir::toNativeSeparators(file.absoluteFilePath());
    }
    return files;
}

bool CJukeletDlg::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* list = m_listTracks.Widget();
    // Without a bound list there is nothing to compare the watched object with.
    if (!list)
        return CPropertyPage::eventFilter(watched, event);
    if (watched == list && event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare key removes; with Shift or Ctrl it goes on to the list.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
        {
            OnRemove();
            return true;
        }
    }
    if (watched == list->viewport())
    {
        switch (event->type())
        {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // both. They are answered here in either case, and the list's own drag handling
            // doesn't see them.
            auto* drag = static_cast<QDropEvent*>(event);
            if (!DroppedFiles(drag->mimeData()).isEmpty())
            {
                // Names the action a copy, so that the source doesn't take it for a move and
                // remove its files.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop:
        {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = DroppedFiles(drop->mimeData());
            if (files.isEmpty())
            {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            // Accepted even if AddFiles then refuses the names; the user learns of that from its
            // message box.
            drop->accept();
            AddFiles(files);
            return true;
        }
        default:
            break;
        }
    }
    return CPropertyPage::eventFilter(watched, event);
}

void CJukeletDlg::AddFiles(const QStringList& files)
{
    // All names are checked before the first row is added, so a refusal leaves the list as it was:
    // if the second of three files holds the separator, none is added.
    for (const QString& file : files)
        if (file.contains(QLatin1Char('|')))
        {
            QMessageBox::warning(this, window()->windowTitle(),
                                 QString::fromWCharArray(CTrackDlg::kSeparatorRefused));
            return;
        }
    for (const QString& file : files)
    {
        CString path = FromQString(file), title, image;
        FillTrackFromTags(path, title, image);
        AppendRow(path, title, image);
    }
}

// The topmost selected row, or -1 for none. With several rows selected, Edit and the moves act on
// this one alone.
int CJukeletDlg::SelectedRow() const
{
    return m_listTracks.GetNextItem(-1, LVNI_SELECTED);
}

void CJukeletDlg::AppendRow(const CString& file, const CString& title, const CString& image)
{
    // Inserting at the row count appends. The first cell has to go in first, because the other two
    // are set by the index it returns.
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
    // No file array means a single track, taken as entered in the dialog. Otherwise the dialog's
    // own title and image are not used.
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

// Works on copies of the cells, so a cancelled dialog leaves the row unchanged.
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

// Edits the selected row; the notification's header is not consulted.
void CJukeletDlg::OnDblClkList(NMHDR*, LRESULT* result)
{
    OnEdit();
    *result = 0;
}

void CJukeletDlg::OnRemove()
{
    // Rows below a deleted one move up, so the selection is asked for anew each time: with 1 and 3
    // selected, deleting 1 turns 3 into 2, which is found next.
    for (int row = SelectedRow(); row >= 0; row = SelectedRow())
        m_listTracks.DeleteItem(row);
}

void CJukeletDlg::OnRemoveAll()
{
    m_listTracks.DeleteAllItems();
}

// Moves a row by taking it out and inserting it again at its target. At either end of the list
// nothing happens.
void CJukeletDlg::MoveSelected(int offset)
{
    int row = SelectedRow();
    int target = row + offset;
    // The row needs its own test: with no selection it is -1, and an offset of +1 would give the
    // valid target 0.
    if (row < 0 || target < 0 || target >= m_listTracks.GetItemCount())
        return;
    // The texts are copied out first, since the deletion takes the cells with it.
    CString file = m_listTracks.GetItemText(row, 0);
    CString title = m_listTracks.GetItemText(row, 1);
    CString image = m_listTracks.GetItemText(row, 2);
    m_listTracks.DeleteItem(row);
    // The target needs no correction for the deleted row: in A, B, C, moving B down leaves A, C,
    // and inserting at 2 gives A, C, B.
    int inserted = m_listTracks.InsertItem(target, file);
    m_listTracks.SetItemText(inserted, 1, title);
    m_listTracks.SetItemText(inserted, 2, image);
    // Selects the row at its new place, so that pressing the button again moves the same track on.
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
    // Emptied first, or the rows would be added behind the old entries.
    m_arrTracks.RemoveAll();
    for (int row = 0; row < m_listTracks.GetItemCount(); ++row)
        m_arrTracks.Add(TrackEntry::Join(m_listTracks.GetItemText(row, 0), m_listTracks.GetItemText(row, 1),
                                         m_listTracks.GetItemText(row, 2)));
    // Called last, so the array is complete when the base class handles the confirmation.
    CPropertyPage::OnOK();
}
