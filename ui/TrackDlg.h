// The Track dialog: one playlist entry's audio file, image and title, each typed or browsed for.
#pragma once

#include "platform/CStringArray.h"
#include "platform/qt/DialogLayoutDialog.h"

class CTrackDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CTrackDlg(QWidget* parent = nullptr);
    ~CTrackDlg() override;

    CString m_strFile;
    CString m_strImage;
    CString m_strTitle;

    // Set by the caller before DoModal to let the file's Browse pick several files. When it returns
    // more than one, the dialog ends at once with IDOK and m_arrFiles holds them in the order given
    // (each to become its own track); otherwise m_arrFiles stays empty.
    bool m_bSeveralFiles = false;
    CStringArray m_arrFiles;

    static const wchar_t* const kAudioFilter;
    static const wchar_t* const kImageFilter;
    // Shown when OK meets a "|" in a field: the character separates an entry's fields.
    static const wchar_t* const kSeparatorRefused;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Refuses a "|" in any field, keeping every text as typed; otherwise the base OK.
    void OnOK() override;

private:
    // Browse starts in the folder of the file the field names, with its name filled in.
    CString FieldText(int id);
    void OnBrowseFile();
    void OnBrowseImage();
};
