// Relative track entries: resolved against the project's folder when the project is opened, written
// relative again when it is saved.
#include "host/TrackLocations.h"

#include "core/QuillsiteExtension.h" // TrackEntry, through the module's public header

#include <filesystem>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
// The entry's fields, its closing part (what follows the image) kept as it is.
struct Fields
{
    CString file, title, image, rest;
    bool hasTitle = false, hasImage = false;
};

Fields Split(const CString& entry)
{
    Fields fields;
    int first = entry.Find(TrackEntry::kSeparator);
    if (first < 0)
    {
        fields.file = entry;
        return fields;
    }
    fields.file = entry.Left(first);
    fields.hasTitle = true;
    int second = entry.Find(TrackEntry::kSeparator, first + 1);
    if (second < 0)
    {
        fields.title = entry.Mid(first + 1);
        return fields;
    }
    fields.title = entry.Mid(first + 1, second - first - 1);
    int third = entry.Find(TrackEntry::kSeparator, second + 1);
    fields.hasImage = true;
    fields.image = third < 0 ? entry.Mid(second + 1) : entry.Mid(second + 1, third - second - 1);
    fields.rest = third < 0 ? CString() : entry.Mid(third);
    return fields;
}

// The fields joined again as Split found them.
CString Joined(const Fields& fields)
{
    CString out = fields.file;
    if (fields.hasTitle)
        out += CString(TrackEntry::kSeparator) + fields.title;
    if (fields.hasImage)
        out += CString(TrackEntry::kSeparator) + fields.image + fields.rest;
    return out;
}
} // namespace

bool IsRelativeLocation(const CString& field)
{
    std::wstring text = field.GetString();
    if (text.empty() || text[0] == L'/' || text[0] == L'\\')
        return false;
    size_t colon = text.find(L':');
    return colon == std::wstring::npos || colon > text.find_first_of(L"/\\");
}

TrackLocations::TrackLocations(const std::string& folder) : m_folder(folder)
{
    std::string prefix = folder.empty() || folder.back() != '/' ? folder + "/" : folder;
    CString text = FromUtf8(prefix);
    if (ToUtf8(text.GetString()) == prefix && text.Find(TrackEntry::kSeparator) < 0)
        m_prefix = text;
}

CString TrackLocations::Resolved(const CString& entry)
{
    if (m_prefix.IsEmpty())
        return entry;
    Fields fields = Split(entry);
    auto resolve = [&](CString& field)
    {
        if (!IsRelativeLocation(field))
            return false;
        fs::path path = (fs::path(m_folder) / ToUtf8(field.GetString())).lexically_normal();
        field = FromUtf8(path.string());
        // Stored relative again only when it still lies inside the folder ("../x" stays as resolved).
        if (field.Find(m_prefix) == 0)
            m_relative.insert(field.GetString());
        return true;
    };
    bool changed = resolve(fields.file);
    changed = (fields.hasImage && resolve(fields.image)) || changed;
    return changed ? Joined(fields) : entry;
}

void TrackLocations::KeepRelative(const CString& field)
{
    if (!m_prefix.IsEmpty() && field.GetLength() > m_prefix.GetLength() && field.Find(m_prefix) == 0)
        m_relative.insert(field.GetString());
}

CString TrackLocations::FieldStored(const CString& field) const
{
    if (m_relative.count(field.GetString()) == 0)
        return field;
    return field.Mid(m_prefix.GetLength());
}

CString TrackLocations::Stored(const CString& entry) const
{
    if (m_relative.empty())
        return entry;
    Fields fields = Split(entry);
    fields.file = FieldStored(fields.file);
    if (fields.hasImage)
        fields.image = FieldStored(fields.image);
    return Joined(fields);
}
} // namespace qshost
