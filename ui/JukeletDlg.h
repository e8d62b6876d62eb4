// The Tracks page: the element's playlist as rows of file, title and image, with Add, Edit,
// Remove, Remove All, Move Up and Move Down. It works on its own copy of the track list and
// rebuilds that copy from its rows when the sheet is confirmed.
#pragma once

#include "platform/CStringArray.h"
#include "platform/qt/DialogLayoutControls.h"
#include "platform/qt/PropertySheet.h"

class CJukeletDlg : public CPropertyPage
{
    Q_OBJECT
public:
    // Its run-time class is its meta-object: named "CJukeletDlg", it builds a page with this
    // constructor.
    Q_INVOKABLE CJukeletDlg();
    ~CJukeletDlg() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

    CStringArray m_arrTracks;
    CListCtrl m_listTracks;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

private:
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnEdit();
    void OnDblClkList(NMHDR* header, LRESULT* result);

    int SelectedRow() const;
    void AppendRow(const CString& file, const CString& title, const CString& image);
    void MoveSelected(int offset);
};
