// The Settings page: font, colours, background opacity, border, paddings, seek bar and playlist.
// Its members mirror the settings fields of the same names; the controls show them while the
// page is open and give them back when it is left.
#pragma once

#include "platform/qt/DialogLayoutControls.h"
#include "platform/qt/PropertySheet.h"
#include "ui/ColorPicker.h"
#include "ui/FontComboBox.h"

class CSettingsPage : public CPropertyPage
{
    Q_OBJECT
public:
    // Its run-time class is its meta-object, named "CSettingsPage".
    Q_INVOKABLE CSettingsPage();
    ~CSettingsPage() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The sizes the font-size list offers, in its order.
    static const int kFontSizes[26];

    CString m_strFontName;
    int m_nFontSize = 0;
    COLORREF m_clrBackground = 0;
    int m_nBackgroundAlpha = 0;
    COLORREF m_clrText = 0;
    COLORREF m_clrBorder = 0;
    int m_nBorderWidth = 0;
    int m_nBorderRadius = 0;
    int m_nPaddingLeft = 0;
    int m_nPaddingTop = 0;
    int m_nPaddingRight = 0;
    int m_nPaddingBottom = 0;
    COLORREF m_clrSeekTrack = 0;
    COLORREF m_clrSeekThumb = 0;
    COLORREF m_clrSeekThumbHover = 0;
    int m_nSeekSpacing = 0;
    COLORREF m_clrPlaylistText = 0;
    COLORREF m_clrPlaylistTextHover = 0;
    COLORREF m_clrPlaylistBackground = 0;
    COLORREF m_clrPlaylistBackgroundHover = 0;
    int m_nPlaylistPaddingLeft = 0;
    int m_nPlaylistPaddingTop = 0;
    int m_nPlaylistPaddingRight = 0;
    int m_nPlaylistPaddingBottom = 0;

    CColorPicker m_pickerBackground;
    CColorPicker m_pickerText;
    CColorPicker m_pickerBorder;
    CColorPicker m_pickerSeekTrack;
    CColorPicker m_pickerSeekThumb;
    CColorPicker m_pickerSeekThumbHover;
    CColorPicker m_pickerPlaylistText;
    CColorPicker m_pickerPlaylistTextHover;
    CColorPicker m_pickerPlaylistBackground;
    CColorPicker m_pickerPlaylistBackgroundHover;
    CSpinButtonCtrl m_spinBackgroundAlpha;
    CSpinButtonCtrl m_spinBorderWidth;
    CSpinButtonCtrl m_spinBorderRadius;
    CSpinButtonCtrl m_spinPaddingLeft;
    CSpinButtonCtrl m_spinPaddingTop;
    CSpinButtonCtrl m_spinPaddingRight;
    CSpinButtonCtrl m_spinPaddingBottom;
    CSpinButtonCtrl m_spinSeekSpacing;
    CSpinButtonCtrl m_spinPlaylistPaddingLeft;
    CSpinButtonCtrl m_spinPlaylistPaddingTop;
    CSpinButtonCtrl m_spinPlaylistPaddingRight;
    CSpinButtonCtrl m_spinPlaylistPaddingBottom;
    CComboBox m_comboFontSize;
    CFontComboBox m_comboFontName;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

private:
    void OnSelChangeFontName();
    void OnSelChangeFontSize();
};
