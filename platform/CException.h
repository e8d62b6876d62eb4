// The platform's exception types. They are thrown as pointers to heap objects and the catcher
// calls Delete(), as the module's catch sites expect.
#pragma once

#include "platform/Export.h"

#include "CString.h"

// Each class has a member defined in the platform library, so that its type information exists
// once in the process, however many modules catch it.
class JK_PLATFORM_API CException
{
public:
    virtual ~CException();
    void Delete() { delete this; }
    virtual CString GetErrorMessage() const = 0;
};

class JK_PLATFORM_API CMemoryException : public CException
{
public:
    CString GetErrorMessage() const override;
};

class JK_PLATFORM_API CArchiveException : public CException
{
public:
    enum
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };
    explicit CArchiveException(int cause = none, const wchar_t* fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName)
    {
    }
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};

class JK_PLATFORM_API CFileException : public CException
{
public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG osError = -1, const wchar_t* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {
    }
    CString GetErrorMessage() const override;
    // Maps an errno value to a cause.
    static int OsErrorToException(LONG osError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] JK_PLATFORM_API void AfxThrowArchiveException(int cause, const wchar_t* fileName = nullptr);
[[noreturn]] JK_PLATFORM_API void AfxThrowFileException(int cause, LONG osError = -1,
                                                        const wchar_t* fileName = nullptr);
