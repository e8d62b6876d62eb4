// Binary files: a disk file on a descriptor, and a file in memory (the host frames archives in memory).
#pragma once

#include "platform/Export.h"

#include "CException.h"
#include "FileSystem.h"

#include <memory>
#include <vector>

class JK_PLATFORM_API CFile
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    CFile() = default;
    // Opens or throws CFileException*.
    CFile(const wchar_t* fileName, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Windows-style names: a backslash counts as a separator. Reports failures through error.
    // A file created for writing (modeCreate without modeNoTruncate) is written beside its name and
    // takes its place at Close: a link standing there is replaced, not written through, and a file
    // that is never closed leaves nothing behind.
    virtual BOOL Open(const wchar_t* fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    virtual void Close();
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);

protected:
    int m_fd = -1;
    CString m_strFileName;
    std::unique_ptr<ReplacingFile> m_replacing;
};

// A growable file in memory; starts empty for storing or holds given bytes for loading.
class JK_PLATFORM_API CMemFile : public CFile
{
public:
    CMemFile() = default;
    CMemFile(const BYTE* data, size_t size) : m_data(data, data + size) {}

    BOOL Open(const wchar_t*, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void Flush() override {}
    void Close() override {}
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG Seek(LONGLONG offset, UINT from) override;

    const std::vector<BYTE>& Data() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    size_t m_position = 0;
};
