/*
 * Turns the bytes of a project into element records and back, purely in memory; the path serves
 * only the error texts. Parsing moves one cursor from front to back and throws BadInput at the
 * first mismatch, so a caller never gets a partial list. Formatting appends the same fields in the
 * same order, so a layout change has to be made on both sides.
 */
#include "host/ProjectFile.h"

#include "host/Errors.h"

#include <cstring>

namespace qshost
{
namespace
{
constexpr unsigned char kMagic[8] = {'Q', 'S', 'H', 'P', 'R', 'O', 'J', 0x1A};
constexpr uint32_t kFormatVersion = 1;
// Identifier, four rectangle sides, breakpoint and block length: 28 bytes, the size of an element
// whose block is empty. It must follow any change to the fields read below.
constexpr size_t kElementHeader = 4 + 16 + 4 + 4;

// Keeps references to the bytes and the path, so both must outlive it. m_at never passes the end
// as long as callers of Take check first, and Left relies on that: its unsigned subtraction would
// wrap.
class Reader
{
public:
    Reader(const std::vector<unsigned char>& bytes, const std::string& path) : m_bytes(bytes), m_path(path) {}
    size_t Left() const { return m_bytes.size() - m_at; }
    uint32_t U32(const char* what)
    {
        if (Left() < 4)
            throw BadInput(m_path + ": damaged project, it ends inside " + what);
        // Built by shifts, so the result does not depend on the host's byte order: 10 27 00 00
        // gives 10000.
        uint32_t v = uint32_t(m_bytes[m_at]) | uint32_t(m_bytes[m_at + 1]) << 8 |
                     uint32_t(m_bytes[m_at + 2]) << 16 | uint32_t(m_bytes[m_at + 3]) << 24;
        m_at += 4;
        return v;
    }
    int32_t I32(const char* what) { return int32_t(U32(what)); }
    // Does no bounds check: the caller compares n with Left() beforehand.
    const unsigned char* Take(size_t n)
    {
        const unsigned char* p = m_bytes.data() + m_at;
        m_at += n;
        return p;
    }

private:
    const std::vector<unsigned char>& m_bytes;
    const std::string& m_path;
    size_t m_at = 0;
};

void PutU32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
} // namespace

std::vector<ElementRecord> ParseProject(const std::vector<unsigned char>& bytes, const std::string& path)
{
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw BadInput(path + ": not a qshost project");
    Reader in(bytes, path);
    in.Take(sizeof kMagic);
    uint32_t version = in.U32("the header");
    if (version != kFormatVersion)
        throw BadInput(path + ": project format version " + std::to_string(version) +
                       " is not supported (only " + std::to_string(kFormatVersion) + ")");
    uint32_t count = in.U32("the header");
    // Exactly kMaxProjectElements still passes.
    if (count > kMaxProjectElements)
        throw BadInput(path + ": the project holds " + std::to_string(count) +
                       " elements, more than qshost keeps (" + std::to_string(kMaxProjectElements) + ")");
    // Each element takes at least its header, so a damaged count cannot make us allocate for nothing.
    if (count > in.Left() / kElementHeader)
        throw BadInput(path + ": damaged project, it announces " + std::to_string(count) +
                       " elements but is too short for them");
    std::vector<ElementRecord> elements(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        ElementRecord& e = elements[i];
        e.id = in.I32("an element header");
        e.rect.left = in.I32("an element header");
        e.rect.top = in.I32("an element header");
        e.rect.right = in.I32("an element header");
        e.rect.bottom = in.I32("an element header");
        e.breakpoint = in.I32("an element header");
        uint32_t length = in.U32("an element header");
        // Compared with what is left rather than added to the position, so a huge length cannot
        // overflow the test.
        if (length > in.Left())
            throw BadInput(path + ": damaged project, the block of element " + std::to_string(i) +
                           " runs past the end of the file");
        const unsigned char* block = in.Take(length);
        e.block.assign(block, block + length);
    }
    if (in.Left() != 0)
        throw BadInput(path + ": damaged project, " + std::to_string(in.Left()) +
                       " bytes follow the last element");
    return elements;
}

std::vector<unsigned char> FormatProject(const std::vector<ElementRecord>& elements)
{
    std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
    PutU32(out, kFormatVersion);
    PutU32(out, uint32_t(elements.size()));
    for (const ElementRecord& e : elements)
    {
        // The casts keep the bit pattern of negative values: a breakpoint of -1 is stored as FF FF
        // FF FF and I32 reads it back as -1.
        PutU32(out, uint32_t(e.id));
        PutU32(out, uint32_t(e.rect.left));
        PutU32(out, uint32_t(e.rect.top));
        PutU32(out, uint32_t(e.rect.right));
        PutU32(out, uint32_t(e.rect.bottom));
        PutU32(out, uint32_t(e.breakpoint));
        PutU32(out, uint32_t(e.block.size()));
        out.insert(out.end(), e.block.begin(), e.block.end());
    }
    return out;
}
} // namespace qshost
