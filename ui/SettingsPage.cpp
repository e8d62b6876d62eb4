/*
 * Runs the Settings page: it shows the values its caller put into the members and writes the
 * user's changes back to those members. Numbers and colours travel both ways through
 * DoDataExchange. The font name and size do not: OnInitDialog selects them in their lists, and the
 * two selection handlers store a new choice at once. OnInitDialog also sets the arrows' ranges and
 * gives the controls their tooltips and spoken names from the shared text table. The members have
 * to be filled before the page opens, as its controls take their first values from them.
 */
#include "ui/SettingsPage.h"

#include "platform/ExtractSubString.h"
#include "platform/qt/WindowHandle.h"
#include "res/ResourceIds.h"
#include "ui/Manual.h"
#include "ui/SettingsFieldTexts.h"

#include <QComboBox>

// Twenty-six sizes with widening steps, a count the header repeats. A stored size between two
// steps, such as 17, is legal but has no item in the list.
const int CSettingsPage::kFontSizes[26] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                           22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

CSettingsPage::CSettingsPage() : CPropertyPage(IDD_SETTINGS) {}

CSettingsPage::~CSettingsPage() = default;

BOOL CSettingsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return EditorPageOnNotify(*this, wParam, lParam, result);
}

// One routine serves both directions, and the exchange object tells which: members to controls
// when the page is shown, controls to members when it is read. The font name and size have only a
// control line here, so reading the page never touches m_strFontName or m_nFontSize.
void CSettingsPage::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_SEEK_THUMB_HOVER, m_pickerSeekThumbHover);
    DDX_Control(exchange, IDC_SEEK_TRACK, m_pickerSeekTrack);
    DDX_Control(exchange, IDC_SEEK_THUMB, m_pickerSeekThumb);
    DDX_Control(exchange, IDC_SEEK_SPACING_SPIN, m_spinSeekSpacing);
    DDX_Control(exchange, IDC_PLAYLIST_BACKGROUND_HOVER, m_pickerPlaylistBackgroundHover);
    DDX_Control(exchange, IDC_PLAYLIST_TEXT_HOVER, m_pickerPlaylistTextHover);
    DDX_Control(exchange, IDC_PLAYLIST_PADDING_TOP_SPIN, m_spinPlaylistPaddingTop);
    DDX_Control(exchange, IDC_PLAYLIST_PADDING_RIGHT_SPIN, m_spinPlaylistPaddingRight);
    DDX_Control(exchange, IDC_PLAYLIST_PADDING_LEFT_SPIN, m_spinPlaylistPaddingLeft);
    DDX_Control(exchange, IDC_PLAYLIST_PADDING_BOTTOM_SPIN, m_spinPlaylistPaddingBottom);
    DDX_Control(exchange, IDC_PADDING_TOP_SPIN, m_spinPaddingTop);
    DDX_Control(exchange, IDC_PADDING_RIGHT_SPIN, m_spinPaddingRight);
    DDX_Control(exchange, IDC_PADDING_LEFT_SPIN, m_spinPaddingLeft);
    DDX_Control(exchange, IDC_PADDING_BOTTOM_SPIN, m_spinPaddingBottom);
    DDX_Control(exchange, IDC_BACKGROUND_ALPHA_SPIN, m_spinBackgroundAlpha);
    DDX_Control(exchange, IDC_BORDER_RADIUS_SPIN, m_spinBorderRadius);
    DDX_Control(exchange, IDC_BORDER_WIDTH_SPIN, m_spinBorderWidth);
    DDX_Control(exchange, IDC_BORDER, m_pickerBorder);
    DDX_Control(exchange, IDC_PLAYLIST_TEXT, m_pickerPlaylistText);
    DDX_Control(exchange, IDC_TEXT, m_pickerText);
    DDX_Control(exchange, IDC_PLAYLIST_BACKGROUND, m_pickerPlaylistBackground);
    DDX_Control(exchange, IDC_BACKGROUND, m_pickerBackground);
    DDX_Control(exchange, IDC_FONT_SIZE, m_comboFontSize);
    DDX_Control(exchange, IDC_FONT_NAME, m_comboFontName);

    // Each number goes through the id of its edit box, not through the arrows beside it, which
    // have their own _SPIN id.
    DDX_Text(exchange, IDC_BORDER_WIDTH, m_nBorderWidth);
    DDX_Text(exchange, IDC_BORDER_RADIUS, m_nBorderRadius);
    DDX_Text(exchange, IDC_BACKGROUND_ALPHA, m_nBackgroundAlpha);
    DDX_Text(exchange, IDC_PADDING_BOTTOM, m_nPaddingBottom);
    DDX_Text(exchange, IDC_PADDING_LEFT, m_nPaddingLeft);
    DDX_Text(exchange, IDC_PADDING_RIGHT, m_nPaddingRight);
    DDX_Text(exchange, IDC_PADDING_TOP, m_nPaddingTop);
    DDX_Text(exchange, IDC_PLAYLIST_PADDING_BOTTOM, m_nPlaylistPaddingBottom);
    DDX_Text(exchange, IDC_PLAYLIST_PADDING_LEFT, m_nPlaylistPaddingLeft);
    DDX_Text(exchange, IDC_PLAYLIST_PADDING_RIGHT, m_nPlaylistPaddingRight);
    DDX_Text(exchange, IDC_PLAYLIST_PADDING_TOP, m_nPlaylistPaddingTop);
    DDX_Text(exchange, IDC_SEEK_SPACING, m_nSeekSpacing);

    // A colour needs two lines in this routine: the control line above ties the picker to its id,
    // and the line here moves the COLORREF. A new colour setting needs both.
    DDX_PickerColor(exchange, IDC_BACKGROUND, m_clrBackground);
    DDX_PickerColor(exchange, IDC_PLAYLIST_BACKGROUND, m_clrPlaylistBackground);
    DDX_PickerColor(exchange, IDC_PLAYLIST_BACKGROUND_HOVER, m_clrPlaylistBackgroundHover);
    DDX_PickerColor(exchange, IDC_TEXT, m_clrText);
    DDX_PickerColor(exchange, IDC_PLAYLIST_TEXT, m_clrPlaylistText);
    DDX_PickerColor(exchange, IDC_PLAYLIST_TEXT_HOVER, m_clrPlaylistTextHover);
    DDX_PickerColor(exchange, IDC_BORDER, m_clrBorder);
    DDX_PickerColor(exchange, IDC_SEEK_TRACK, m_clrSeekTrack);
    DDX_PickerColor(exchange, IDC_SEEK_THUMB, m_clrSeekThumb);
    DDX_PickerColor(exchange, IDC_SEEK_THUMB_HOVER, m_clrSeekThumbHover);
}

BOOL CSettingsPage::OnInitDialog()
{
    // The base call has to come first: the code below works on the combo boxes and arrows, which
    // are tied to their controls through DoDataExchange.
    CPropertyPage::OnInitDialog();

    // A stored name that is not installed shows the first "Arial" face instead (or nothing);
    // the member keeps the stored name either way.
    if (m_comboFontName.SelectString(-1, m_strFontName) == CB_ERR)
        m_comboFontName.SelectString(0, L"Arial");

    for (int size : kFontSizes)
    {
        CString text;
        text.Format(L"%d", size);
        m_comboFontSize.AddString(text);
    }
    // Starting from no selection leaves the list blank when the stored size is not offered. With
    // 18 the loop stops at index 11; with 17 nothing matches, and m_nFontSize stays 17 until the
    // user picks another size.
    m_comboFontSize.SetCurSel(-1);
    // Compares the number read from each item's text, so the match does not depend on item i being
    // kFontSizes[i].
    for (int i = 0; i < m_comboFontSize.GetCount(); ++i)
        if (ParseLeadingInt(m_comboFontSize.GetLBText(i)) == m_nFontSize)
        {
            m_comboFontSize.SetCurSel(i);
            break;
        }

    // The ranges have to be set before the loop over the texts below, which reads them back to
    // build each number field's description.
    m_spinBorderWidth.SetRange(0, 99);
    m_spinBorderRadius.SetRange(0, 999);
    m_spinBackgroundAlpha.SetRange(0, 255);
    m_spinPaddingBottom.SetRange(0, 99);
    m_spinPaddingLeft.SetRange(0, 99);
    m_spinPaddingRight.SetRange(0, 99);
    m_spinPaddingTop.SetRange(0, 99);
    m_spinPlaylistPaddingBottom.SetRange(0, 99);
    m_spinPlaylistPaddingLeft.SetRange(0, 99);
    m_spinPlaylistPaddingRight.SetRange(0, 99);
    m_spinPlaylistPaddingTop.SetRange(0, 99);
    m_spinSeekSpacing.SetRange(0, 999);

    // Names a screen reader speaks, and tooltips telling what each field changes on the page; a
    // number field's description adds the arrows' range.
    CSpinButtonCtrl* spins[] = {
        &m_spinBackgroundAlpha,    &m_spinBorderWidth,          &m_spinBorderRadius,
        &m_spinPaddingLeft,        &m_spinPaddingTop,           &m_spinPaddingRight,
        &m_spinPaddingBottom,      &m_spinSeekSpacing,          &m_spinPlaylistPaddingLeft,
        &m_spinPlaylistPaddingTop, &m_spinPlaylistPaddingRight, &m_spinPlaylistPaddingBottom};
    for (const SETTINGS_FIELD_TEXT& text : g_settingsFieldTexts)
    {
        QWidget* control = GetDlgItem(text.id);
        // A row whose control is not on the page is passed over, and the remaining rows are still
        // applied.
        if (!control)
            continue;
        const QString name = QString::fromWCharArray(text.name);
        const QString tip = QString::fromWCharArray(text.tip);
        control->setToolTip(tip);
        // A picker takes the name as a label, to which it adds its current colour, so it must not
        // get the fixed accessible name below. It has no arrows either, hence the early continue.
        if (CColorPicker* picker = CColorPicker::FromHandle(HwndOf(control)))
        {
            picker->SetAccessibleLabel(name);
            continue;
        }
        control->setAccessibleName(name);
        // Finds the arrows that belong to this field by their buddy. A control without arrows,
        // such as the font list, matches none and keeps just its name and tooltip.
        for (CSpinButtonCtrl* spin : spins)
            if (spin->GetBuddy() == control)
            {
                int lower = 0, upper = 0;
                spin->GetRange(lower, upper);
                // For the background alpha this appends "The arrows go from 0 to 255." to the tip.
                // The tip is filled in first, so its own text must not contain a marker such as
                // %2, which the later arg calls would replace.
                control->setAccessibleDescription(
                    QStringLiteral("%1 The arrows go from %2 to %3.").arg(tip).arg(lower).arg(upper));
            }
    }

    // The message map: a choice in either list goes straight into its member.
    if (QComboBox* names = m_comboFontName.GetComboBox())
        connect(names, &QComboBox::activated, this, [this] { OnSelChangeFontName(); });
    // Qt sends activated for a choice by the user, not for a selection made in code, so only a
    // real choice overwrites the stored value.
    if (QComboBox* sizes = m_comboFontSize.GetComboBox())
        connect(sizes, &QComboBox::activated, this, [this] { OnSelChangeFontSize(); });
    return TRUE;
}

void CSettingsPage::OnSelChangeFontName()
{
    // With nothing selected the member keeps its value, so a stored font that is not installed
    // survives.
    int selection = m_comboFontName.GetCurSel();
    if (selection != CB_ERR)
        m_strFontName = m_comboFontName.GetLBText(selection);
}

void CSettingsPage::OnSelChangeFontSize()
{
    int selection = m_comboFontSize.GetCurSel();
    // Turns the item's text back into a number, "24" into 24, the reverse of the formatting in
    // OnInitDialog.
    if (selection != CB_ERR)
        m_nFontSize = ParseLeadingInt(m_comboFontSize.GetLBText(selection));
}
