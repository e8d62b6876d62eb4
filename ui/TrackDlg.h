// The Track dialog: one playlist entry's audio file, image and title, each typed or browsed for.
#pragma once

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
    void OnBrowseFile();
    void OnBrowseImage();
    void Browse(const wchar_t* filter, CString& target);
};
