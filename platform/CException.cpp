/*
 * Provides the message texts of the platform's exceptions, the mapping from errno values to file
 * causes, and the two functions that throw. Both allocate the exception with new and throw the
 * pointer, so the handler that finishes with it must call Delete.
 */
#include "CException.h"

#include <cerrno>
#include <cstring>

CException::~CException() = default;

CString CMemoryException::GetErrorMessage() const
{
    return L"Out of memory.";
}

CString CArchiveException::GetErrorMessage() const
{
    switch (m_cause)
    {
    case endOfFile:
        return L"The archive ended before all data was read.";
    case readOnly:
        return L"Tried to write into an archive opened for loading.";
    case writeOnly:
        return L"Tried to read from an archive opened for storing.";
    case badSchema:
        return L"The archive holds an unknown layout.";
    // Causes without a text of their own, such as badIndex, end up here.
    default:
        return L"The archive is damaged.";
    }
}

CString CFileException::GetErrorMessage() const
{
    CString text;
    // The default of -1 means that no system error is known, which gives the plain text.
    if (m_lOsError > 0)
        text = FromUtf8(std::strerror(int(m_lOsError)));
    else
        text = L"File error";
    if (!m_strFileName.IsEmpty())
        text += L": " + m_strFileName;
    return text;
}

int CFileException::OsErrorToException(LONG osError)
{
    switch (osError)
    {
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EIO:
        return hardIO;
    // Also the result for 0 and for the default of -1.
    default:
        return genericException;
    }
}

void AfxThrowArchiveException(int cause, const wchar_t* fileName)
{
    throw new CArchiveException(cause, fileName);
}

void AfxThrowFileException(int cause, LONG osError, const wchar_t* fileName)
{
    throw new CFileException(cause, osError, fileName);
}
