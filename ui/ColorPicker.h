// The colour button: an owner-drawn push button showing one colour as a swatch with a drop-down
// arrow. A click opens the popup grid (ui/ColorPopup.h); what happens is reported to the button's
// parent window with the picker messages below, all SENT (synchronous), colour in wParam and the
// button's control id in lParam.
//
// Placing one: either take over a push button the dialog layout placed (SubclassDlgItem with its
// control id, or SubclassWindow), or let the picker make its own (Create). Either way the button
// keeps its left and top and gets the picker's height. The picker object may outlive the button;
// it then keeps its colour and can attach to a new button later.
#pragma once

#include "platform/CString.h"
#include "platform/Window.h"
#include "ui/VisualStyle.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QWidget;
class CDataExchange;

// Picker messages. From the popup to the picker lParam is 0; from the picker to its parent lParam
// is the picker's control id.
constexpr UINT WM_PICKER_SELCHANGE = 2025;    // the hover moved (and after a pick that changed the colour)
constexpr UINT WM_PICKER_DROPDOWN = 2026;     // the popup has just been opened
constexpr UINT WM_PICKER_CLOSEUP = 2027;      // the popup has closed, ahead of the end message
constexpr UINT WM_PICKER_SELENDOK = 2028;     // a colour was confirmed
constexpr UINT WM_PICKER_SELENDCANCEL = 2029; // the pick was abandoned

// No colour: drawn as the button face.
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

class CColorPicker : public QObject
{
public:
    CColorPicker();
    ~CColorPicker() override;

    // Takes over the push button with that control id among parent's children.
    BOOL SubclassDlgItem(UINT id, QWidget* parent);
    // Takes over the push button the handle names (FALSE for anything else, or when attached already).
    BOOL SubclassWindow(HWND button);
    // Makes a push button of its own: child of parent, at rect (parent's client coordinates, pixels),
    // with the control id; visible, a tab stop.
    BOOL Create(QWidget* parent, const RECT& rect, UINT id);
    // Lets go of the button (it goes back to drawing itself).
    HWND UnsubclassWindow();

    HWND GetSafeHwnd() const;
    QAbstractButton* GetButton() const;
    // The picker attached to the window, or null.
    static CColorPicker* FromHandle(HWND window);
    // The name of its run-time class, and a new picker made from it.
    static const char* GetRuntimeClassName() { return "CColorPicker"; }
    static CColorPicker* CreateObject() { return new CColorPicker; }

    COLORREF GetColor() const;
    // Stores the colour and, when the button exists, redraws it at once.
    void SetColor(COLORREF color);

    // What a screen reader calls the button; its name is this label and then its colour (the
    // colour's name when it is one of the grid's, else its hex value), kept up with SetColor.
    // Without one, the name the button had when attached, else its text.
    void SetAccessibleLabel(const QString& label);

    // The state, for those who draw or test it.
    BOOL IsDropped() const { return m_bDropped; }
    RECT GetArrowRect() const { return m_rcArrow; }
    const CString& GetMoreText() const { return m_strMoreText; }

protected:
    virtual void PreSubclassWindow();
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

    int OnCreate();
    void OnClicked();
    LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    void UpdateSize();

    COLORREF m_crColor;
    BOOL m_bDropped;
    CString m_strMoreText;
    RECT m_rcArrow;
    CVisualStyle m_visualStyle;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL Attach(QAbstractButton* button);
    void Detach();
    // Sends a picker message to the parent window, when there is one.
    void NotifyParent(UINT message, COLORREF color);
    void Paint();
    void UpdateAccessibleName();

    QPointer<QAbstractButton> m_button;
    HWND m_hWnd = nullptr;
    QString m_label;
    QMetaObject::Connection m_clicked;
    QMetaObject::Connection m_destroyed;
};

// Data exchange for a picker attached by an earlier control exchange: saving reads its colour into
// value, loading shows value in it. A control that is not a picker leaves value alone.
void DDX_PickerColor(CDataExchange* pDX, int nIDC, COLORREF& value);

// Attaches the picker to the push button with that id, once.
void DDX_Control(CDataExchange* exchange, int id, CColorPicker& control);
