#include "core/BreakpointEntry.h"

#include "platform/ExtractSubString.h"

namespace breakpoint
{
CString KeyOf(int breakpoint)
{
    CString key;
    key.Format(L"%d", breakpoint);
    return key;
}

bool FindEntry(const CMapStringToString& map, int breakpoint, CString& entry)
{
    return map.Lookup(KeyOf(breakpoint), entry) != FALSE;
}

void ApplyEntry(const CString& entry, int* const (&targets)[kFieldCount])
{
    CString field;
    for (int i = 0; i < kFieldCount; ++i)
    {
        AfxExtractSubString(field, entry, i, L'|');
        if (!field.IsEmpty())
            *targets[i] = ParseLeadingInt(field);
    }
}
} // namespace breakpoint
