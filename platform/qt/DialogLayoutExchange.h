// Data exchange between a dialog's members and its controls, found by their ids. Loading puts
// the members into the controls; saving reads the controls back and stops at the first value
// that does not read, with the platform's prompt and the focus in that control.
#pragma once

#include "platform/Export.h"

#include "platform/CString.h"

#include <functional>

class QWidget;

class JK_PLATFORM_QT_API CDataExchange
{
public:
    CDataExchange(QWidget* dialog, bool saveAndValidate);

    // The control with that id; it is the one a failure points the user at.
    QWidget* PrepareCtrl(int id);
    // The same for an edit: on failure its text is also selected.
    QWidget* PrepareEditCtrl(int id);
    // Ends the exchange: the focus goes to the last prepared control; UpdateData reports false.
    [[noreturn]] void Fail();

    bool m_bSaveAndValidate;
    QWidget* m_pDlgWnd;

private:
    QWidget* m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

// Thrown by Fail, caught by the dialog's UpdateData; never leaves it.
struct CDataExchangeFailure
{
};

// UpdateData of dialogs and pages: runs their exchange in one direction; FALSE when a value was
// refused (the prompt has been shown and the focus put in that control).
JK_PLATFORM_QT_API BOOL RunDataExchange(QWidget* window, BOOL saveAndValidate,
                                        const std::function<void(CDataExchange*)>& exchange);

// Text of an edit.
JK_PLATFORM_QT_API void DDX_Text(CDataExchange* exchange, int id, CString& value);
// A whole number in an edit: blanks around it, one optional sign, decimal digits, within the
// range of int. Anything else is refused with "Please enter an integer.".
JK_PLATFORM_QT_API void DDX_Text(CDataExchange* exchange, int id, int& value);

// The integer rule of the exchange, on its own.
JK_PLATFORM_QT_API bool ParseExchangeInt(const CString& text, int& value);

// The prompt the exchange shows for a refused integer.
JK_PLATFORM_QT_API extern const wchar_t* const kPromptParseInt;
