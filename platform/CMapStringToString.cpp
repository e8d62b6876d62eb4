/*
 * Keeps pairs in a vector in insertion order and finds them through a hash index from key to
 * vector position. Insertion and removal must change both together, while iteration and storing
 * walk the vector alone.
 */
#include "CMapStringToString.h"

#include "CArchive.h"

size_t CMapStringToString::IndexOf(const wchar_t* key) const
{
    auto it = m_index.find(std::wstring(key ? key : L""));
    return it == m_index.end() ? size_t(-1) : it->second;
}

BOOL CMapStringToString::Lookup(const wchar_t* key, CString& value) const
{
    size_t i = IndexOf(key);
    if (i == size_t(-1))
        return FALSE;
    value = m_pairs[i].second;
    return TRUE;
}

// A missing key is added with an empty value. The returned reference lasts only until the next
// insertion or removal, which may move the pairs.
CString& CMapStringToString::operator[](const wchar_t* key)
{
    size_t i = IndexOf(key);
    if (i != size_t(-1))
        return m_pairs[i].second;
    m_pairs.emplace_back(CString(key), CString());
    m_index.emplace(m_pairs.back().first.str(), m_pairs.size() - 1);
    return m_pairs.back().second;
}

void CMapStringToString::SetAt(const wchar_t* key, const wchar_t* value)
{
    (*this)[key] = value;
}

BOOL CMapStringToString::RemoveKey(const wchar_t* key)
{
    size_t i = IndexOf(key);
    if (i == size_t(-1))
        return FALSE;
    // The index entry goes first because its key is read from the pair about to be erased.
    m_index.erase(m_pairs[i].first.str());
    m_pairs.erase(m_pairs.begin() + std::ptrdiff_t(i));
    // Pairs behind the gap have moved down one: removing position 1 of 4 turns indexes 2 and 3
    // into 1 and 2.
    for (auto& entry : m_index)
        if (entry.second > i)
            --entry.second;
    return TRUE;
}

void CMapStringToString::RemoveAll()
{
    m_pairs.clear();
    m_index.clear();
}

POSITION CMapStringToString::GetStartPosition() const
{
    return m_pairs.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t(1));
}

void CMapStringToString::GetNextAssoc(POSITION& position, CString& key, CString& value) const
{
    // The cursor is the position plus one, since zero means the end: with two pairs it runs 1, 2,
    // null.
    size_t i = size_t(reinterpret_cast<uintptr_t>(position)) - 1;
    key = m_pairs[i].first;
    value = m_pairs[i].second;
    position = i + 1 < m_pairs.size() ? reinterpret_cast<POSITION>(uintptr_t(i + 2)) : nullptr;
}

void CMapStringToString::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
    {
        archive.WriteCount(DWORD_PTR(m_pairs.size()));
        for (const auto& [key, value] : m_pairs)
            archive << key << value;
        return;
    }
    DWORD_PTR count = archive.ReadCount();
    // Each pair takes at least two bytes (two empty texts): refuse counts the data cannot hold.
    archive.EnsureAvailable(count, 2);
    CString key, value;
    for (DWORD_PTR n = 0; n < count; ++n)
    {
        archive >> key >> value;
        SetAt(key, value);
    }
}
