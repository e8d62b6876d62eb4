// Where a track's local files are: entries for files inside the project's folder are stored relative
// to it, so the project and its media and covers move together; qshost resolves them on opening.
#pragma once

#include "platform/CString.h"

#include <set>
#include <string>

namespace qshost
{
// True for a field naming a local file relative to some folder: not empty, not starting with "/" or
// "\", and not an address or a drive ("http:", "data:", "C:" before any separator).
bool IsRelativeLocation(const CString& field);

class TrackLocations
{
public:
    // folder: the project's folder, absolute and lexically normal (native, UTF-8).
    explicit TrackLocations(const std::string& folder);

    // entry (FILE|TITLE|IMAGE|...) with its relative file and image made absolute against the folder;
    // each field so resolved is remembered and stored relative again by Stored. Entries stay as they
    // are when the folder cannot be named in an entry (not UTF-8, or holding "|").
    CString Resolved(const CString& entry);
    // Remembers an absolute field inside the folder to be stored relative (an import's files and covers).
    void KeepRelative(const CString& field);
    // entry with each remembered field written relative to the folder; other fields as they are.
    CString Stored(const CString& entry) const;

private:
    CString FieldStored(const CString& field) const;

    std::string m_folder;
    CString m_prefix; // the folder and "/", as entry text; empty when the folder cannot be named
    std::set<std::wstring> m_relative;
};
} // namespace qshost
