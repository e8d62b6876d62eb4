#include "CStringArray.h"

#include "CArchive.h"

void CStringArray::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
    {
        archive.WriteCount(DWORD_PTR(m_items.size()));
        for (const auto& item : m_items)
            archive << item;
        return;
    }
    DWORD_PTR count = archive.ReadCount();
    // Every text takes at least one byte: refuse a count the data cannot hold before allocating.
    archive.EnsureAvailable(count, 1);
    SetSize(INT_PTR(count));
    for (auto& item : m_items)
        archive >> item;
}
