// The Tracks page: the element's playlist as rows of file, title and image, with Add, Edit,
// Remove, Remove All, Move Up and Move Down. It works on its own copy of the track list and
// rebuilds that copy from its rows when the sheet is confirmed.
#pragma once

#include "platform/CStringArray.h"
#include "platform/qt/DialogLayoutControls.h"
#include "platform/qt/PropertySheet.h"

#include <QStringList>

class QMimeData;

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

    // The local files (not folders) a drop carries, as native full paths, in the order given.
    static QStringList DroppedFiles(const QMimeData* data);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Delete in the list, and files dragged onto it.
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    // One row per file, titled and pictured from its tags, as Add makes them; refuses them all
    // with the message of the Track dialog when a name holds "|".
    void AddFiles(const QStringList& files);
};
