// The popup of the colour button: a borderless window with a grid of the 140 named colours (each
// with its name as a tooltip) and a box below it that opens the system colour dialog. Made with
// new by the picker on a click; it holds the mouse capture while open, reports to the picker with
// the picker messages, and deletes itself when its window goes.
#pragma once

#include "platform/CString.h"
#include "platform/ToolTip.h"
#include "platform/Window.h"

#include <QFont>
#include <QWidget>

class CColorPicker;

class CColorPopup : public QWidget
{
public:
    // point: top-left corner in screen coordinates (the button's bottom-left); moreText: the
    // label of the box below the grid, none or empty for no box.
    CColorPopup(POINT point, COLORREF color, CColorPicker* picker, LPCWSTR moreText = nullptr);
    ~CColorPopup() override;

    // A pixel size scaled to the screen's resolution (never below the 96-dpi size).
    int ScaleForDpi(int value) const;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The popup a handle names, or null.
    static CColorPopup* FromHandle(HWND window);

    // Entry coding: 0..139 a grid cell, -2 the More Colors box, -1 none.
    BOOL GetEntryRect(int index, RECT* rect) const;
    int IndexOf(int row, int column) const;
    void RowColumnOf(int index, int* row, int* column) const;

    // The state, for those who draw or test it.
    int GetColorCount() const { return m_nColors; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetCellSize() const { return m_nCellSize; }
    int GetInset() const { return m_nInset; }
    int GetHover() const { return m_nHover; }
    int GetMarked() const { return m_nMarked; }
    COLORREF GetStartColor() const { return m_crStart; }
    COLORREF GetResultColor() const { return m_crResult; }
    RECT GetMoreBox() const { return m_rcMoreBox; }
    const CString& GetMoreText() const { return m_strMoreText; }
    RECT GetPopupRect() const { return m_rcPopup; }
    int GetScreenDpi() const { return m_nScreenDpi; }
    const CToolTipCtrl& GetToolTip() const { return m_tooltip; }

protected:
    // Every event passes here first (the tooltip sees it, the capture is taken back).
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseMove(POINT point);
    void OnLButtonUp(POINT screenPoint);
    BOOL OnKeyDown(UINT key);
    void OnActivateApp(BOOL active);
    void OnKillFocus();
    void OnNcDestroy();

    void SetWindowSize();
    void CreateToolTips();
    void FindCellFromColor(COLORREF color);
    void MoveHover(int index);
    void EndPick(UINT message);
    void DrawEntry(QPainter& painter, HDC dc, int index);

private:
    int m_nColors;
    int m_nColumns;
    int m_nRows;
    int m_nCellSize;
    int m_nInset;
    int m_nHover;
    int m_nMarked;
    COLORREF m_crStart;
    COLORREF m_crResult;
    CString m_strMoreText;
    RECT m_rcMoreBox;
    RECT m_rcPopup;
    QFont m_font;
    // Logical palette of the 140 colours, for palette devices only (version, then red, green,
    // blue and flags per entry).
    struct Palette
    {
        WORD version = 0x300;
        BYTE entries[140][4] = {};
    } m_palette;
    CToolTipCtrl m_tooltip;
    CColorPicker* m_pPicker;
    // Messages go to the picker's window: it may have gone while the popup was open.
    HWND m_hWndPicker = nullptr;
    BOOL m_bDialogOpen;
    int m_nScreenDpi;
    HWND m_hWnd = nullptr;
    bool m_bCreated = false;
    bool m_bApplicationActive = true;
};
