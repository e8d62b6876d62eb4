/*
 * Files the element's current sizes under its current breakpoint and brings back those of another,
 * which becomes current even when it has no entry.
 */
#include "core/BreakpointEntry.h"
#include "core/QuillsiteExtension.h"

void CQuillsiteExtension::StoreBreakpointData()
{
    m_mapBreakpoints.SetAt(breakpoint::KeyOf(m_nBreakpoint),
                           breakpoint::FormatEntry(breakpoint::CurrentSizes(*this)));
}

void CQuillsiteExtension::LoadBreakpointData(int breakpoint, int)
{
    m_nBreakpoint = breakpoint;
    CString entry;
    if (!breakpoint::FindEntry(m_mapBreakpoints, breakpoint, entry) || entry.IsEmpty())
        return;
    // Starting from the current sizes keeps those the entry leaves out.
    breakpoint::Sizes sizes = breakpoint::CurrentSizes(*this);
    breakpoint::ApplyEntry(entry, sizes);
    breakpoint::SetCurrentSizes(*this, sizes);
}
