// Tooltip control: texts shown when the pointer rests on rectangles of a window.
#pragma once

#include "platform/Export.h"

#include "CString.h"

#include <memory>

class JK_PLATFORM_QT_API CToolTipCtrl
{
public:
    CToolTipCtrl();
    ~CToolTipCtrl();
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

    // Makes the control for the window whose tools it shows; FALSE when the window does not exist
    // or the control exists already.
    BOOL Create(HWND parent, DWORD style = 0);
    // A tool: the text shows while the pointer rests in rect (client coordinates of window).
    // Tools may share an identifier; the first one added wins where rectangles overlap.
    BOOL AddTool(HWND window, LPCWSTR text, LPCRECT rect, UINT_PTR id);
    int GetToolCount() const;
    // The text of the tool under the point of window (client coordinates); empty when none is.
    CString ToolTextAt(HWND window, POINT point) const;
    BOOL IsCreated() const;
    // Ends the control and its tools.
    void DestroyWindow();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
