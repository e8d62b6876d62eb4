// One playlist element as the settings keep it: the audio file reference, the title and the image
// reference joined by "|", closed by one more "|" as the Tracks page writes each entry. A missing
// field reads as empty; nothing is escaped, so no field holds a "|". Part of the host contract
// (m_arrTracks holds these texts), so it is header-only: a host reads and writes entries without
// linking the module.
#pragma once

#include "platform/CString.h"
#include "platform/ExtractSubString.h"

struct TrackEntry
{
    enum Field
    {
        File = 0,
        Title = 1,
        Image = 2
    };
    static constexpr wchar_t kSeparator = L'|';

    // The field of entry, or empty text when the entry has fewer fields.
    static CString Get(const wchar_t* entry, Field field)
    {
        CString value;
        AfxExtractSubString(value, entry, int(field), kSeparator);
        return value;
    }

    // The entry for the three fields, closing separator included: "FILE|TITLE|IMAGE|".
    static CString Join(const CString& file, const CString& title, const CString& image)
    {
        return file + kSeparator + title + kSeparator + image + kSeparator;
    }

    // entry with its file field replaced; the title, the image and a closing separator stay as
    // they were (an entry without a separator becomes "NAME|").
    static CString WithFile(const CString& entry, const wchar_t* file)
    {
        int separator = entry.Find(kSeparator);
        CString rest = separator >= 0 ? entry.Mid(separator + 1) : CString();
        return CString(file) + kSeparator + rest;
    }
};
