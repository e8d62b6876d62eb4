// Binary archive on a file: little-endian numbers, counts and texts in the layout that existing
// project files use. Loading past the end throws CArchiveException* (endOfFile).
#pragma once

#include "platform/Export.h"

#include "CFile.h"

class JK_PLATFORM_API CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2
    };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_nMode & load) != 0; }
    bool IsStoring() const { return (m_nMode & load) == 0; }
    void Flush();
    void Close();

    void Write(const void* data, UINT count);
    // Reads up to count bytes; fewer only at the end of the data.
    UINT Read(void* data, UINT count);

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(int value);
    CArchive& operator<<(DWORD value);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(DWORD& value);

    // A count: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    // Bytes left to load: what the buffer holds plus what the file has after it.
    ULONGLONG GetRemaining() const;
    // Throws endOfFile at once when count items of at least bytesEach bytes cannot be there,
    // so a damaged count never makes a reader allocate for data that does not exist.
    void EnsureAvailable(ULONGLONG count, UINT bytesEach) const;

    static UINT GetAnsiCodePage();

    UINT m_nMode;

private:
    void FillBuffer(UINT needed);
    void ReadExact(void* data, UINT count);

    CFile* m_file;
    std::vector<BYTE> m_buffer;
    size_t m_cur = 0;
    size_t m_end = 0;
    bool m_closed = false;
};

JK_PLATFORM_API CArchive& operator<<(CArchive& archive, const CString& text);
JK_PLATFORM_API CArchive& operator>>(CArchive& archive, CString& text);
