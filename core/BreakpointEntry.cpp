/*
 * Converts between an element's nine size members, a Sizes value and the "|"-joined entry text.
 * Every conversion walks kFields, so the table's order is also the stored order, and reordering it
 * would misread entries already saved.
 */
#include "core/BreakpointEntry.h"

#include "platform/ExtractSubString.h"

namespace breakpoint
{
Sizes CurrentSizes(const CQuillsiteExtension& element)
{
    Sizes sizes{};
    for (const Field& field : kFields)
        sizes.*field.size = element.*field.member;
    return sizes;
}

void SetCurrentSizes(CQuillsiteExtension& element, const Sizes& sizes)
{
    for (const Field& field : kFields)
        element.*field.member = sizes.*field.size;
}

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

CString FormatEntry(const Sizes& sizes)
{
    CString entry;
    CString number;
    for (int i = 0; i < kFieldCount; ++i)
    {
        if (i > 0)
            entry += L'|';
        number.Format(L"%d", sizes.*kFields[i].size);
        entry += number;
    }
    return entry;
}

void ApplyEntry(const CString& entry, Sizes& sizes)
{
    CString field;
    for (int i = 0; i < kFieldCount; ++i)
    {
        // The return value is ignored, so a missing field must come back empty. "14||3" sets
        // fontSize to 14 and paddingTop to 3, leaving the rest.
        AfxExtractSubString(field, entry, i, L'|');
        if (!field.IsEmpty())
            sizes.*kFields[i].size = ParseLeadingInt(field);
    }
}
} // namespace breakpoint
