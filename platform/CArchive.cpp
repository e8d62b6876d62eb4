/*
 * Buffers binary data between a CFile and its caller, in the one direction that the mode selects.
 * Storing gathers bytes in m_buffer up to m_cur until Flush passes them to the file; loading
 * refills the same buffer and serves what lies between m_cur and m_end. The number operators fix
 * little-endian order, and counts and texts are built on them. A caller that stores must call
 * Close to learn of a failed last write, because the destructor discards that error.
 */
#include "CArchive.h"

#include "CodePage.h"

#include <cstring>

// Used to decode narrow texts on loading; storing writes UTF-16 and does not need it.
static UINT g_ansiCodePage = 1252;

UINT CArchive::GetAnsiCodePage()
{
    return g_ansiCodePage;
}

// A request below 512 bytes is raised to 512.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_nMode(mode), m_file(file), m_buffer(size_t(bufferSize < 512 ? 512 : bufferSize))
{
}

CArchive::~CArchive()
{
    if (!m_closed && IsStoring() && !(m_nMode & bNoFlushOnDelete))
    {
        // A destructor must not throw: a failed final write is lost here, as Close() reports it.
        try
        {
            Flush();
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
}

void CArchive::Flush()
{
    if (IsStoring())
    {
        if (m_cur)
            m_file->Write(m_buffer.data(), UINT(m_cur));
        // Reached only when the write did not throw, so after a failure the bytes still count as
        // pending.
        m_cur = 0;
    }
}

void CArchive::Close()
{
    if (!m_closed)
    {
        // If this throws, the archive stays open, and the destructor tries the pending bytes once
        // more unless bNoFlushOnDelete is set.
        Flush();
        m_closed = true;
    }
}

void CArchive::Write(const void* data, UINT count)
{
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly);
    auto* in = static_cast<const BYTE*>(data);
    // Pending bytes go out first to keep the order. With a 4096-byte buffer holding 4000, a write
    // of 200 flushes the 4000 and then buffers the 200.
    if (m_cur + count > m_buffer.size())
    {
        Flush();
        // The buffer is empty here, so a block at least as large as it can go straight to the file
        // without overtaking earlier data.
        if (count >= m_buffer.size())
        {
            m_file->Write(in, count);
            return;
        }
    }
    std::memcpy(m_buffer.data() + m_cur, in, count);
    m_cur += count;
}

void CArchive::FillBuffer(UINT needed)
{
    // Moves the unread tail to the front to make room behind it; the two ranges can overlap, hence
    // memmove.
    size_t have = m_end - m_cur;
    if (have && m_cur)
        std::memmove(m_buffer.data(), m_buffer.data() + m_cur, have);
    m_cur = 0;
    m_end = have;
    if (m_buffer.size() < needed)
        m_buffer.resize(needed);
    // Each read asks for as much as fits, but the loop stops once the needed bytes are there. At
    // the end of the file fewer may be present, so the caller has to check.
    while (m_end < needed)
    {
        UINT n = m_file->Read(m_buffer.data() + m_end, UINT(m_buffer.size() - m_end));
        if (n == 0)
            break;
        m_end += n;
    }
}

UINT CArchive::Read(void* data, UINT count)
{
    if (IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    auto* out = static_cast<BYTE*>(data);
    UINT done = 0;
    while (done < count)
    {
        // The file is touched only once the buffer is used up, so bytes are delivered in file
        // order.
        if (m_cur == m_end)
        {
            // Large reads go straight to the file.
            if (count - done >= m_buffer.size())
            {
                UINT n = m_file->Read(out + done, count - done);
                done += n;
                break;
            }
            FillBuffer(1);
            // Still empty after a refill means the file has ended, and the short count tells the
            // caller so.
            if (m_cur == m_end)
                break;
        }
        size_t n = std::min<size_t>(count - done, m_end - m_cur);
        std::memcpy(out + done, m_buffer.data() + m_cur, n);
        m_cur += n;
        done += UINT(n);
    }
    return done;
}

void CArchive::ReadExact(void* data, UINT count)
{
    // The quick path for numbers that lie wholly in the buffer. Otherwise Read joins the pieces
    // across a refill, and a short result becomes an endOfFile exception.
    if (m_end - m_cur >= count)
    {
        std::memcpy(data, m_buffer.data() + m_cur, count);
        m_cur += count;
        return;
    }
    if (Read(data, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetRemaining() const
{
    // The file position already lies behind the buffered bytes. With length 10000, position 4096
    // and 96 bytes unread, 5904 + 96 = 6000 remain.
    ULONGLONG length = m_file->GetLength();
    ULONGLONG position = m_file->GetPosition();
    return (m_end - m_cur) + (length > position ? length - position : 0);
}

void CArchive::EnsureAvailable(ULONGLONG count, UINT bytesEach) const
{
    // Looks at the buffer first to spare the file queries. Dividing rather than multiplying keeps
    // a huge count from overflowing: with 10 bytes left and 4 bytes each, 2 items pass and 3
    // throw. A size of zero per item turns the check off.
    if (bytesEach && count <= (m_end - m_cur) / bytesEach)
        return;
    ULONGLONG remaining = GetRemaining();
    if (bytesEach && count > remaining / bytesEach)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    BYTE b[2] = {BYTE(value), BYTE(value >> 8)};
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    BYTE b[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(int value)
{
    // The bit pattern is kept, so -1 is stored as FF FF FF FF and loads as -1 again.
    return *this << DWORD(value);
}

CArchive& CArchive::operator>>(BYTE& value)
{
    ReadExact(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    BYTE b[2];
    ReadExact(b, 2);
    value = WORD(b[0] | (b[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    BYTE b[4];
    ReadExact(b, 4);
    // Each byte is widened before its shift; left as a signed int, a top byte of 0x80 or more
    // would not fit after moving up 24 bits.
    value = DWORD(b[0]) | (DWORD(b[1]) << 8) | (DWORD(b[2]) << 16) | (DWORD(b[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(int& value)
{
    DWORD raw;
    *this >> raw;
    value = int(raw);
    return *this;
}

void CArchive::WriteCount(DWORD_PTR count)
{
    // 0xFFFF itself takes the long form, because that value is the mark for it: 65534 is stored as
    // FE FF, 65535 as FF FF FF FF 00 00.
    if (count < 0xFFFF)
        *this << WORD(count);
    else
    {
        *this << WORD(0xFFFF);
        *this << DWORD(count);
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD small;
    *this >> small;
    if (small != 0xFFFF)
        return small;
    DWORD large;
    *this >> large;
    return large;
}

// Text: marker FF FE FF (UTF-16 follows), then the length in one, three or seven bytes, then the units.
CArchive& operator<<(CArchive& archive, const CString& text)
{
    // Characters above U+FFFF travel as surrogate pairs; a lone surrogate passes through unchanged.
    const std::wstring& chars = text.str();
    // The stored length counts UTF-16 units, so a character above U+FFFF adds two.
    size_t n = chars.size();
    for (wchar_t c : chars)
        n += (uint32_t(c) > 0xFFFF && uint32_t(c) < 0x110000) ? 1 : 0;
    archive << BYTE(0xFF) << WORD(0xFFFE);
    // A length of 254 fits in one byte, while 300 becomes FF 2C 01. The limits keep FF and FFFF
    // free as marks that a longer form follows.
    if (n < 255)
        archive << BYTE(n);
    else if (n < 0xFFFE)
        archive << BYTE(0xFF) << WORD(n);
    else
        archive << BYTE(0xFF) << WORD(0xFFFF) << DWORD(n);
    BYTE chunk[512];
    size_t used = 0;
    auto put = [&](uint32_t unit)
    {
        // The chunk size is even and units are two bytes, so testing for a full chunk before each
        // unit is enough.
        if (used == sizeof chunk)
        {
            archive.Write(chunk, UINT(used));
            used = 0;
        }
        chunk[used++] = BYTE(unit);
        chunk[used++] = BYTE(unit >> 8);
    };
    for (wchar_t ch : chars)
    {
        uint32_t c = uint32_t(ch);
        if (c > 0xFFFF && c < 0x110000)
        {
            // For U+1F600 this leaves 0xF600; the upper ten bits give D83D and the lower ten DE00.
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        }
        else
            put(c > 0xFFFF ? 0xFFFD : c);
    }
    if (used)
        archive.Write(chunk, UINT(used));
    return archive;
}

CArchive& operator>>(CArchive& archive, CString& text)
{
    bool wide = false;
    BYTE b;
    WORD w = 0;
    DWORD length = 0;
    archive >> b;
    // A first byte below FF is the length of a narrow text. After FF, the word FFFE marks a wide
    // text, whose own length follows; another word is a narrow length.
    if (b < 0xFF)
        length = b;
    else
    {
        archive >> w;
        if (w == 0xFFFE)
        {
            wide = true;
            archive >> b;
            if (b < 0xFF)
                length = b;
            else
                archive >> w;
        }
        // For a wide text w now holds the length word read after the mark, for a narrow one the
        // word after the first FF; both extend to 32 bits in the same way.
        if (!wide || b == 0xFF)
        {
            if (w < 0xFFFF)
                length = w;
            else
            {
                DWORD dw;
                archive >> dw;
                if (dw == 0xFFFFFFFF)
                {
                    // A 64-bit length: no real text is that long, and no archive holds its bytes.
                    AfxThrowArchiveException(CArchiveException::endOfFile);
                }
                length = dw;
            }
        }
    }
    UINT unit = wide ? 2 : 1;
    // Must come before the allocation, so that a damaged length throws instead of claiming memory
    // for it.
    archive.EnsureAvailable(length, unit);
    std::vector<BYTE> bytes(size_t(length) * unit);
    if (!bytes.empty() && archive.Read(bytes.data(), UINT(bytes.size())) != bytes.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (wide)
    {
        std::u16string units(length, u'\0');
        for (size_t i = 0; i < length; ++i)
            units[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        text = CString(FromUtf16(units));
    }
    else
        text = CString(FromCodePage(bytes.data(), bytes.size(), CArchive::GetAnsiCodePage()));
    return archive;
}
