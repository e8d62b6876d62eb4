// Text-to-text map. Iteration follows insertion order, so saved files are reproducible.
#pragma once

#include "platform/Export.h"

#include "CString.h"

#include <unordered_map>
#include <vector>

class CArchive;

// An iteration cursor: 0 ends the walk.
typedef struct POSITION__* POSITION;

class JK_PLATFORM_API CMapStringToString
{
public:
    explicit CMapStringToString(INT_PTR blockSize = 10) {}

    INT_PTR GetCount() const { return INT_PTR(m_pairs.size()); }
    INT_PTR GetSize() const { return INT_PTR(m_pairs.size()); }
    bool IsEmpty() const { return m_pairs.empty(); }

    BOOL Lookup(const wchar_t* key, CString& value) const;
    void SetAt(const wchar_t* key, const wchar_t* value);
    CString& operator[](const wchar_t* key);
    BOOL RemoveKey(const wchar_t* key);
    void RemoveAll();

    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& key, CString& value) const;

    // Archive form: a count, then key and value of every pair.
    void Serialize(CArchive& archive);

private:
    size_t IndexOf(const wchar_t* key) const;

    std::vector<std::pair<CString, CString>> m_pairs;
    std::unordered_map<std::wstring, size_t> m_index;
};
