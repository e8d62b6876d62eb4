// Growable list of texts.
#pragma once

#include "platform/Export.h"

#include "CString.h"

#include <vector>

class CArchive;

// Wraps a vector of CString and offers signed indexes. Element access is unchecked, so an index
// must lie from 0 to GetSize() - 1; references to elements may end when the list grows or is
// cleared.
class JK_PLATFORM_API CStringArray
{
public:
    CStringArray() = default;

    INT_PTR GetSize() const { return INT_PTR(m_items.size()); }
    INT_PTR GetCount() const { return INT_PTR(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Growing adds empty texts, shrinking drops the last ones, and a negative size empties the
    // list.
    void SetSize(INT_PTR size) { m_items.resize(size_t(size < 0 ? 0 : size)); }

    const CString& GetAt(INT_PTR index) const { return m_items[size_t(index)]; }
    CString& ElementAt(INT_PTR index) { return m_items[size_t(index)]; }
    void SetAt(INT_PTR index, const wchar_t* text) { m_items[size_t(index)] = text; }
    const CString& operator[](INT_PTR index) const { return m_items[size_t(index)]; }
    CString& operator[](INT_PTR index) { return m_items[size_t(index)]; }

    INT_PTR Add(const CString& text)
    {
        m_items.push_back(text);
        return INT_PTR(m_items.size()) - 1;
    }
    INT_PTR Add(const wchar_t* text) { return Add(CString(text)); }
    void RemoveAll() { m_items.clear(); }
    void Copy(const CStringArray& other)
    {
        if (this != &other)
            m_items = other.m_items;
    }
    INT_PTR Append(const CStringArray& other)
    {
        // Taken before the insertion, so appending 2 texts to 3 returns 3, the index of the first
        // new one.
        INT_PTR first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }

    // Archive form: a count, then the texts in order.
    void Serialize(CArchive& archive);

private:
    std::vector<CString> m_items;
};
