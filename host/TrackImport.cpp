// add-files, add-folder and import: entries with titles and covers from the files' tags.
#include "host/TrackImport.h"

#include "core/QuillsiteExtension.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/OutputText.h"
#include "host/Playlist.h"
#include "platform/OutsideText.h"
#include "tags/CoverFile.h"
#include "tags/TrackTitle.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
// Names in the order a person expects: runs of digits compare by their value ("2" before "10").
bool NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size())
    {
        if (digit(a[i]) && digit(b[j]))
        {
            size_t i0 = i, j0 = j;
            while (i0 < a.size() && a[i0] == '0')
                ++i0;
            while (j0 < b.size() && b[j0] == '0')
                ++j0;
            size_t i1 = i0, j1 = j0;
            while (i1 < a.size() && digit(a[i1]))
                ++i1;
            while (j1 < b.size() && digit(b[j1]))
                ++j1;
            // Longer runs without leading zeros are larger; equal lengths compare digit by digit.
            if (i1 - i0 != j1 - j0)
                return i1 - i0 < j1 - j0;
            int order = a.compare(i0, i1 - i0, b, j0, j1 - j0);
            if (order != 0)
                return order < 0;
            i = i1;
            j = j1;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

// A path's text as the element holds it; false when the name is not UTF-8 (it could not be shown).
bool ToEntryText(const std::string& native, CString& text)
{
    text = FromUtf8(native);
    return ToUtf8(text.GetString()) == native;
}

bool IsHidden(const fs::path& path)
{
    std::string name = path.filename().string();
    return !name.empty() && name[0] == '.';
}

// "scheme://": an address that another program fetches.
bool HasScheme(const std::wstring& text)
{
    size_t colon = text.find(L"://");
    if (colon == std::wstring::npos || colon == 0)
        return false;
    for (size_t i = 0; i < colon; ++i)
    {
        wchar_t c = text[i];
        bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        if (!letter && !(i > 0 && ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.')))
            return false;
    }
    return true;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || LowerCaseOf(text[i]) != prefix[i])
            return false;
    return true;
}

// %XX sequences decoded as UTF-8 (%00 stays: no path or title holds a NUL); text that does not decode
// stays as it was.
std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) && text.compare(i + 1, 2, "00") != 0)
        {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    }
    CString check;
    return ToEntryText(out, check) ? out : text;
}
} // namespace

bool IsTrackImportAction(const std::string& action)
{
    return action == "add-files" || action == "add-folder" || action == "import";
}

TrackImport::TrackImport(const Arguments& args) : m_action("tracks " + args.At(2))
{
    const std::string& action = args.At(2);
    // Covers live beside the project, so that the project and its pictures move together.
    m_coversFolder = (fs::absolute(args.At(0)).lexically_normal().parent_path() / "covers").string();
    CString coversText;
    if (!ToEntryText(m_coversFolder, coversText) || coversText.Find(L'|') >= 0)
        throw BadInput(m_action + ": the covers folder " + m_coversFolder + " cannot be named in a track");
    if (action == "add-files")
    {
        if (args.Count() < 4)
            args.Expect({"PROJECT", "INDEX", "add-files", "FILE"});
        for (size_t i = 3; i < args.Count(); ++i)
        {
            Track track;
            ReadLocal(fs::absolute(args.At(i)).lexically_normal().string(), CString(), Missing::Refuse,
                      track);
            m_tracks.push_back(std::move(track));
        }
    }
    else if (action == "add-folder")
    {
        args.Expect({"PROJECT", "INDEX", "add-folder", "DIR"});
        AddFolder(args.At(3), args.Flag("--recursive"));
    }
    else
    {
        args.Expect({"PROJECT", "INDEX", "import", "PLAYLIST"});
        AddPlaylist(args.At(3));
    }
}

void TrackImport::CheckFields(const Track& track, const std::string& what) const
{
    if (track.file.Find(L'|') >= 0 || track.title.Find(L'|') >= 0)
        throw BadInput(
            m_action + ": " + what +
            ": its name or title holds '|', which separates the fields of a track; nothing was added");
}

bool TrackImport::ReadLocal(const std::string& path, const CString& titleGiven, Missing missing, Track& track)
{
    auto passOver = [&](const std::string& why)
    {
        if (missing == Missing::Refuse)
            throw BadInput(m_action + ": " + path + ": " + why);
        std::cerr << MessageLine(m_action + ": passed over " + path + ": " + why) << '\n';
        return false;
    };
    CString file;
    if (!ToEntryText(path, file))
        return passOver("its name is not UTF-8");
    tags::TrackTags tags = tags::ReadTrackTags(file.GetString());
    std::error_code error;
    if (tags.status == tags::TrackTags::Status::Unreadable && fs::is_directory(path, error))
        return passOver("is a folder, not a file (add-folder takes a folder)");
    if (tags.status == tags::TrackTags::Status::Unreadable)
        return passOver("cannot be read");
    if (tags.status == tags::TrackTags::Status::NotAudio)
        return passOver("not an audio file");
    track.file = file;
    // A playlist's title is outside text like a tag: escaped, so the page shows it as written.
    track.title = titleGiven.IsEmpty() ? tags::EntryTitle(tags.title, tags.artist, file.GetString())
                                       : HtmlEscaped(titleGiven);
    track.disc = tags.disc;
    track.number = tags.track;
    CheckFields(track, path);
    if (tags.hasCover)
    {
        track.cover = tags::CoverFileName(tags.cover);
        if (!track.cover.empty())
            m_covers.try_emplace(track.cover, std::move(tags.cover));
    }
    return true;
}

void TrackImport::AddRemote(const CString& address, const CString& titleGiven)
{
    Track track;
    // The page writes a web address as it stands: what would leave the attribute is encoded here.
    track.file = AttributeSafeAddress(address);
    track.title = HtmlEscaped(titleGiven);
    if (track.title.IsEmpty())
    {
        // The last part of the address's path, without query or fragment, decoded for reading.
        std::string text = ToUtf8(address.GetString());
        text = text.substr(0, text.find_first_of("?#"));
        track.title = HtmlEscaped(tags::FileTitle(FromUtf8(PercentDecoded(text)).GetString()));
    }
    CheckFields(track, ToUtf8(address.GetString()));
    m_tracks.push_back(std::move(track));
}

void TrackImport::AddFolder(const std::string& folder, bool recursive)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw BadInput(m_action + ": " + folder + " is not a folder");
    fs::path root = fs::absolute(folder).lexically_normal();
    std::vector<fs::path> files;
    auto consider = [&](const fs::directory_entry& entry)
    {
        std::error_code e;
        if (entry.is_regular_file(e))
            files.push_back(entry.path());
    };
    if (recursive)
    {
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error))
        {
            // Hidden files and folders are other programs' business.
            if (IsHidden(it->path()))
            {
                std::error_code e;
                if (it->is_directory(e))
                    it.disable_recursion_pending();
                continue;
            }
            consider(*it);
        }
    }
    else
    {
        fs::directory_iterator it(root, error), end;
        for (; !error && it != end; it.increment(error))
            if (!IsHidden(it->path()))
                consider(*it);
    }
    if (error)
        throw BadInput(m_action + ": " + folder + ": " + error.message());

    struct Found
    {
        std::string folder, name;
        Track track;
    };
    std::vector<Found> found;
    for (const fs::path& path : files)
    {
        Track track;
        if (ReadLocal(path.string(), CString(), Missing::PassOver, track))
            found.push_back({path.parent_path().lexically_relative(root).string(), path.filename().string(),
                             std::move(track)});
    }
    // Each folder in turn (an album stays together); in it tagged tracks by disc (an untagged disc
    // counts as the first) and number, then the untagged ones, each group by name.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b)
              {
                  if (a.folder != b.folder)
                      return NaturalLess(a.folder, b.folder);
                  bool aTagged = a.track.number > 0, bTagged = b.track.number > 0;
                  if (aTagged != bTagged)
                      return aTagged;
                  if (aTagged)
                  {
                      auto aKey = std::make_pair(a.track.disc ? a.track.disc : 1u, a.track.number);
                      auto bKey = std::make_pair(b.track.disc ? b.track.disc : 1u, b.track.number);
                      if (aKey != bKey)
                          return aKey < bKey;
                  }
                  return NaturalLess(a.name, b.name);
              });
    if (found.empty())
        throw BadInput(m_action + ": " + folder + " holds no audio file; nothing was added");
    for (Found& f : found)
        m_tracks.push_back(std::move(f.track));
}

void TrackImport::AddPlaylist(const std::string& playlist)
{
    std::vector<PlaylistEntry> entries = ParsePlaylist(ReadWholeFile(playlist, "PLAYLIST"), playlist);
    if (entries.empty())
        throw BadInput(m_action + ": " + playlist + " names no track");
    fs::path base = fs::absolute(playlist).lexically_normal().parent_path();
    for (const PlaylistEntry& entry : entries)
    {
        std::wstring location = entry.location.GetString();
        std::string local;
        if (location.rfind(L"file://", 0) == 0)
        {
            // file:///path and file://localhost/path name local files.
            std::string rest = ToUtf8(location.substr(7));
            if (rest.rfind("localhost/", 0) == 0)
                rest.erase(0, 9);
            if (rest.empty() || rest[0] != '/')
            {
                std::cerr << MessageLine(m_action + ": passed over " + ToUtf8(location) +
                                         ": not a local file address")
                          << '\n';
                continue;
            }
            local = PercentDecoded(rest);
        }
        else if (HasScheme(location))
        {
            // Only what the page fetches as a web address: another scheme (javascript:, data:) would
            // be a link of its own kind, or a local file to the element.
            if (!StartsWithNoCase(location, L"http://") && !StartsWithNoCase(location, L"https://"))
            {
                std::cerr << MessageLine(m_action + ": passed over " + ToUtf8(location) +
                                         ": not an http or https address")
                          << '\n';
                continue;
            }
            AddRemote(entry.location, entry.title);
            continue;
        }
        else
        {
            // A file of exactly that name is the one meant (a backslash is part of a name here);
            // only when there is none is the entry read as written on Windows, backslashes separating.
            auto resolve = [&base](const std::string& text)
            {
                fs::path path(text);
                return (path.is_absolute() ? path : base / path).lexically_normal().string();
            };
            std::string text = ToUtf8(location);
            local = resolve(text);
            std::error_code error;
            if (text.find('\\') != std::string::npos && !fs::exists(fs::symlink_status(local, error)))
            {
                std::replace(text.begin(), text.end(), '\\', '/');
                local = resolve(text);
            }
        }
        Track track;
        if (ReadLocal(local, entry.title, Missing::PassOver, track))
            m_tracks.push_back(std::move(track));
    }
    if (m_tracks.empty())
        throw BadInput(m_action + ": " + playlist + " names no track that can be added; nothing was added");
}

void TrackImport::AppendTo(CStringArray& tracks) const
{
    std::map<std::string, CString> written;
    for (const auto& [name, picture] : m_covers)
    {
        tags::WrittenCover cover = tags::WriteCover(picture, m_coversFolder);
        if (cover.path.empty())
            throw Failure(m_action + ": cannot write the cover " + cover.error);
        written[name] = FromUtf8(cover.path);
    }
    for (const Track& track : m_tracks)
    {
        CString image = track.cover.empty() ? CString() : written[track.cover];
        // The entry as the editor writes one: file, title, image, and a closing separator.
        tracks.Add(TrackEntry::Join(track.file, track.title, image));
    }
}
} // namespace qshost
