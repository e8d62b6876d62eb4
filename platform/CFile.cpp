/*
 * Reads and writes binary data through one interface, on a POSIX descriptor or in a byte vector.
 * Creating a file for writing goes through a ReplacingFile, which owns the descriptor that m_fd
 * then only borrows; other opens make m_fd an owned descriptor. Reads and writes use m_fd alike in
 * both cases, and Close decides how the file ends: plain close, commit, or hand-over to the
 * current WriteBatch. Failed reads, writes, seeks and closes throw, while a failed open returns
 * FALSE.
 */
#include "CFile.h"

#include "FileSystem.h"
#include "WriteBatch.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const wchar_t* fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // m_fd belongs to the ReplacingFile here, so it must not be closed separately as well.
    if (m_replacing)
        m_replacing.reset(); // never closed: the temporary file goes, the earlier file stays
    else if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(const wchar_t* fileName, UINT openFlags, CFileException* error)
{
    // Reopening finishes the previous file first, and an error from that is thrown, not returned
    // through error.
    if (m_fd >= 0)
        Close();
    m_strFileName = fileName;
    int flags = O_CLOEXEC;
    switch (openFlags & 3)
    {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (openFlags & modeCreate)
    {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    // A file opened only for reading is a name from outside, taken by its bytes; one that is written
    // is a path composed from the host's folders.
    std::string path = (openFlags & 3) == modeRead ? NativePath(fileName) : NativeWritePath(fileName);
    // Only create, truncate and write-only together take the replacing route: modeCreate |
    // modeWrite is 0x1001 and qualifies, while modeCreate | modeReadWrite is 0x1002 and truncates
    // the existing file in place.
    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && (openFlags & 3) == modeWrite)
    {
        auto replacing = std::make_unique<ReplacingFile>(path);
        if (replacing->Create(0666))
        {
            m_fd = replacing->Fd();
            m_replacing = std::move(replacing);
            return TRUE;
        }
        errno = replacing->Error();
        if (WriteBatch* batch = WriteBatch::Current())
            batch->NoteFailed(path, std::string(), errno);
    }
    else
        m_fd = ::open(path.c_str(), flags, 0666);
    if (m_fd < 0)
    {
        int e = errno;
        if (error)
        {
            error->m_cause = CFileException::OsErrorToException(e);
            error->m_lOsError = e;
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    // One read may deliver less than asked, so it repeats until count is met or the file ends; a
    // result below count therefore means end of file.
    while (done < count)
    {
        ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            AfxThrowFileException(CFileException::OsErrorToException(errno), errno, m_strFileName);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count)
    {
        ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            // Saved at once, because the batch call may change errno before the throw.
            int e = errno;
            // The batch learns why this destination did not come out.
            if (WriteBatch* batch = m_replacing ? WriteBatch::Current() : nullptr)
                batch->NoteFailed(NativeWritePath(m_strFileName), std::string(), e);
            AfxThrowFileException(CFileException::OsErrorToException(e), e, m_strFileName);
        }
        done += UINT(n);
    }
}

void CFile::Flush()
{
    // A file of a batch reaches the disk with the batch's one sync, before it takes its place.
    if (m_replacing && WriteBatch::Current())
        return;
    if (m_fd < 0)
        return;
    CountFlush();
    // EINVAL and EROFS come from descriptors that cannot be synced, such as pipes, and are not
    // reported as failures.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        AfxThrowFileException(CFileException::OsErrorToException(errno), errno, m_strFileName);
}

void CFile::Close()
{
    if (m_replacing)
    {
        // Both members are cleared before anything can fail, so after a throw the object counts as
        // closed, and a second Close or the destructor does nothing more.
        std::unique_ptr<ReplacingFile> replacing = std::move(m_replacing);
        m_fd = -1;
        if (WriteBatch* batch = WriteBatch::Current())
        {
            std::string path = NativeWritePath(m_strFileName);
            std::string temporary = replacing->Detach();
            if (temporary.empty())
            {
                int e = replacing->Error();
                batch->NoteFailed(path, std::string(), e);
                AfxThrowFileException(CFileException::OsErrorToException(e), e, m_strFileName);
            }
            batch->NoteWritten(path, std::string(), std::move(temporary));
            return;
        }
        if (!replacing->Commit(false))
        {
            int e = replacing->Error();
            AfxThrowFileException(CFileException::OsErrorToException(e), e, m_strFileName);
        }
        return;
    }
    if (m_fd >= 0)
    {
        int rc = ::close(m_fd);
        // Linux releases the descriptor even when close fails with EINTR, so it is forgotten
        // without a retry, which could hit a number already reused.
        m_fd = -1;
        if (rc != 0 && errno != EINTR)
            AfxThrowFileException(CFileException::OsErrorToException(errno), errno, m_strFileName);
    }
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return 0;
    return ULONGLONG(st.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    off_t at = m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_CUR);
    return at < 0 ? 0 : ULONGLONG(at);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    off_t at = ::lseek(m_fd, off_t(offset), whence);
    if (at < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return ULONGLONG(at);
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may leave the position past the end, which counts as nothing left. With 10 bytes and
    // position 8, asking for 5 copies 2.
    size_t left = m_position < m_data.size() ? m_data.size() - m_position : 0;
    size_t n = count < left ? count : left;
    if (n)
        std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return UINT(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    // Writing past the end grows the vector and zero-fills the gap: 10 bytes, position 15 and 3
    // new bytes give 18, with bytes 10 to 14 zero.
    if (m_position + count > m_data.size())
        m_data.resize(m_position + count);
    if (count)
        std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == end ? LONGLONG(m_data.size()) : from == current ? LONGLONG(m_position) : 0;
    LONGLONG at = base + offset;
    if (at < 0)
        AfxThrowFileException(CFileException::badSeek);
    m_position = size_t(at);
    return ULONGLONG(at);
}
