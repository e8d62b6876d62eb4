/*
 * Edits one track's file, image and title, and can instead return a whole list of audio files.
 * Typed text lives in the edit boxes and reaches the members only through UpdateData, so each
 * Browse handler reads the boxes, changes one member and writes all of them back. OnOK lets no
 * field containing "|" through, and picking several files ends the dialog without passing through
 * OnOK.
 */
#include "ui/TrackDlg.h"

#include "platform/qt/DialogLayoutFileDialog.h"
#include "platform/qt/QtText.h"
#include "res/ResourceIds.h"
#include "ui/TrackFromTags.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// Pairs of a description and its patterns, split by "|" and closed by "||"; a semicolon separates
// patterns within one pair.
const wchar_t* const CTrackDlg::kAudioFilter =
    L"Audio Files (*.mp3, *.m4a)|*.mp3;*.m4a|All Files (*.*)|*.*||";
const wchar_t* const CTrackDlg::kImageFilter =
    L"Images (*.jpg, *.gif, *.png, *.webp)|*.jpg;*.gif;*.png;*.webp|All Files (*.*)|*.*||";
const wchar_t* const CTrackDlg::kSeparatorRefused =
    L"The character \"|\" separates the parts of a track and cannot be used in its file, image or title.";

CTrackDlg::CTrackDlg(QWidget* parent) : CDialog(IDD_TRACK, parent) {}

CTrackDlg::~CTrackDlg() = default;

void CTrackDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_TRACK_FILE, m_strFile);
    DDX_Text(exchange, IDC_TRACK_IMAGE, m_strImage);
    DDX_Text(exchange, IDC_TRACK_TITLE, m_strTitle);
}

BOOL CTrackDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The two buttons read "Browse..." alike; a screen reader needs to tell them apart.
    if (auto* browse = qobject_cast<QPushButton*>(GetDlgItem(IDC_BROWSE_FILE)))
    {
        browse->setAccessibleName(QStringLiteral("Browse for the audio file"));
        connect(browse, &QPushButton::clicked, this, [this] { OnBrowseFile(); });
    }
    if (auto* browse = qobject_cast<QPushButton*>(GetDlgItem(IDC_BROWSE_IMAGE)))
    {
        browse->setAccessibleName(QStringLiteral("Browse for the image"));
        connect(browse, &QPushButton::clicked, this, [this] { OnBrowseImage(); });
    }
    return TRUE;
}

// Checks the boxes rather than the members, which may still hold older text. The first offending
// field in the order file, image, title gets the message and the focus.
void CTrackDlg::OnOK()
{
    for (int id : {IDC_TRACK_FILE, IDC_TRACK_IMAGE, IDC_TRACK_TITLE})
    {
        auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
        if (edit && edit->text().contains(QLatin1Char('|')))
        {
            QMessageBox::warning(this, windowTitle(), QString::fromWCharArray(kSeparatorRefused));
            edit->setFocus(Qt::OtherFocusReason);
            // Puts the cursor just before the first bar: for "a|b" that is position 1.
            edit->setCursorPosition(int(edit->text().indexOf(QLatin1Char('|'))));
            return;
        }
    }
    CDialog::OnOK();
}

// Returns what the box shows now, which may be newer than the member, or an empty string if the id
// is not a line edit.
CString CTrackDlg::FieldText(int id)
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
    return edit ? FromQString(edit->text()) : CString();
}

void CTrackDlg::OnBrowseFile()
{
    DWORD flags = OFN_HIDEREADONLY | OFN_NOVALIDATE | (m_bSeveralFiles ? OFN_ALLOWMULTISELECT : 0);
    const CString current = FieldText(IDC_TRACK_FILE);
    CFileDialog dialog(TRUE, nullptr, current, flags, kAudioFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<CString> files = dialog.GetPathNames();
    if (m_bSeveralFiles && files.size() > 1)
    {
        // All names are checked before the first is added, so a refusal leaves m_arrFiles as it
        // was and the dialog open.
        for (const CString& file : files)
            if (file.Find(L'|') >= 0)
            {
                QMessageBox::warning(this, windowTitle(), QString::fromWCharArray(kSeparatorRefused));
                return;
            }
        for (const CString& file : files)
            m_arrFiles.Add(file);
        // Ends the dialog directly: the three text fields are neither checked nor stored, and the
        // caller takes its result from m_arrFiles.
        EndDialog(IDOK);
        return;
    }
    // What was typed into the other fields survives the round trip through the members; a title or
    // image still empty is filled from the file's tags.
    UpdateData(TRUE);
    // Has to follow UpdateData(TRUE), which would otherwise overwrite the new path with the old
    // text. A "|" in this path is caught later by OnOK.
    m_strFile = dialog.GetPathName();
    FillTrackFromTags(m_strFile, m_strTitle, m_strImage);
    UpdateData(FALSE);
}

void CTrackDlg::OnBrowseImage()
{
    const CString current = FieldText(IDC_TRACK_IMAGE);
    CFileDialog dialog(TRUE, nullptr, current, OFN_HIDEREADONLY | OFN_NOVALIDATE, kImageFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Same order as for the audio file, but the chosen image replaces whatever the field held and
    // no tags are read.
    UpdateData(TRUE);
    m_strImage = dialog.GetPathName();
    UpdateData(FALSE);
}
