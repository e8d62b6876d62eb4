#include "core/BreakpointEntry.h"
#include "core/QuillsiteExtension.h"

void CQuillsiteExtension::StoreBreakpointData()
{
    CString value;
    value.Format(L"%d|%d|%d|%d|%d|%d|%d|%d|%d", m_nFontSize, m_nPaddingLeft, m_nPaddingTop, m_nPaddingRight,
                 m_nPaddingBottom, m_nPlaylistPaddingLeft, m_nPlaylistPaddingTop, m_nPlaylistPaddingRight,
                 m_nPlaylistPaddingBottom);
    m_mapBreakpoints.SetAt(breakpoint::KeyOf(m_nBreakpoint), value);
}

void CQuillsiteExtension::LoadBreakpointData(int breakpoint, int)
{
    m_nBreakpoint = breakpoint;
    CString entry;
    if (!breakpoint::FindEntry(m_mapBreakpoints, breakpoint, entry) || entry.IsEmpty())
        return;
    int* const fields[breakpoint::kFieldCount] = {
        &m_nFontSize,           &m_nPaddingLeft,          &m_nPaddingTop,
        &m_nPaddingRight,       &m_nPaddingBottom,        &m_nPlaylistPaddingLeft,
        &m_nPlaylistPaddingTop, &m_nPlaylistPaddingRight, &m_nPlaylistPaddingBottom};
    breakpoint::ApplyEntry(entry, fields);
}
