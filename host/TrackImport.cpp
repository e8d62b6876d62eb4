// add-files, add-folder and import: entries with titles and covers from the files' tags.
#include "host/TrackImport.h"

#include "core/QuillsiteExtension.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/OutputText.h"
#include "host/Playlist.h"
#include "platform/OutsideText.h"
#include "tags/CoverFile.h"
#include "tags/FolderCover.h"
#include "tags/TrackTitle.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <filesystem>
#include <iostream>
#include <set>
#include <tuple>
#include <unistd.h>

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

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// Folders as a person expects them: "abba" beside "Beatles", "Disc 2" before "Disc 10".
bool FolderLess(const std::string& a, const std::string& b)
{
    std::string la = Lower(a), lb = Lower(b);
    if (la != lb)
        return NaturalLess(la, lb);
    return a < b;
}

// The number a file name starts with ("03 - x.mp3" gives 3, "1-02 y.flac" gives 1); 0 when none.
unsigned LeadingNameNumber(const std::string& name)
{
    unsigned value = 0;
    for (char c : name)
    {
        if (c < '0' || c > '9')
            break;
        unsigned digit = unsigned(c - '0');
        value = value > (0xFFFFFFFFu - digit) / 10 ? 0xFFFFFFFFu : value * 10 + digit;
    }
    return value;
}

// Extensions of the audio formats TagLib reads; other files in a folder are not looked at.
bool HasAudioExtension(const std::string& name)
{
    static const std::set<std::string> kAudio = {
        "mp3", "mp2", "mpga", "m4a", "m4b", "m4p",  "mp4", "aac",  "3g2",  "flac", "fla",
        "ogg", "oga", "opus", "spx", "wav", "wave", "aif", "aiff", "aifc", "wma",  "asf",
        "wv",  "ape", "mpc",  "tta", "mod", "s3m",  "it",  "xm",   "dsf",  "mka",  "webm"};
    size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 && kAudio.count(Lower(name.substr(dot + 1))) > 0;
}

// "C:\Music\x.mp3", "C:/x.mp3" or "\\server\share\x.mp3": a path on another system.
bool IsWindowsPath(const std::wstring& text)
{
    bool drive = text.size() >= 3 &&
                 ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z')) &&
                 text[1] == L':' && (text[2] == L'\\' || text[2] == L'/');
    return drive || text.rfind(L"\\\\", 0) == 0;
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

// The text's first count characters make a scheme's name: a letter, then letters, digits, "+", "-", ".".
bool IsSchemeName(const std::wstring& text, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        wchar_t c = text[i];
        bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        if (!letter && !(i > 0 && ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.')))
            return false;
    }
    return true;
}

// "scheme://": an address that another program fetches.
bool HasScheme(const std::wstring& text)
{
    size_t colon = text.find(L"://");
    if (colon == std::wstring::npos || colon == 0)
        return false;
    return IsSchemeName(text, colon);
}

// "scheme:" before any separator, the scheme longer than a drive letter: "javascript:x", "data:x",
// "http://x" (which HasScheme also takes).
bool HasAnyScheme(const std::wstring& text)
{
    size_t colon = text.find(L':');
    if (colon == std::wstring::npos || colon < 2 || colon > text.find_first_of(L"/\\"))
        return false;
    return IsSchemeName(text, colon);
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
    m_strict = args.Flag("--strict");
    m_allowDuplicates = args.Flag("--allow-duplicates");
    m_terminal = ::isatty(STDERR_FILENO) == 1;
    // Covers live beside the project, so that the project and its pictures move together.
    m_coversFolder = (fs::absolute(args.At(0)).lexically_normal().parent_path() / "covers").string();
    CString coversText;
    if (!ToEntryText(m_coversFolder, coversText) || coversText.Find(L'|') >= 0)
        throw BadInput(m_action + ": the covers folder " + m_coversFolder + " cannot be named in a track");
    if (action == "add-files")
    {
        if (args.Count() < 4)
            args.Expect({"PROJECT", "INDEX", "add-files", "FILE"});
        size_t total = args.Count() - 3;
        for (size_t i = 3; i < args.Count(); ++i)
        {
            Progress(i - 3, total);
            Track track;
            if (ReadLocal(fs::absolute(args.At(i)).lexically_normal().string(), CString(), Named::ByUser,
                          track))
                m_tracks.push_back(std::move(track));
        }
        Progress(total, total);
        if (m_tracks.empty())
            Refuse("");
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
    if (m_strict && !m_unplayable.empty())
        throw BadInput(m_action + ": " + m_unplayable.front() +
                       (m_unplayable.size() > 1
                            ? " (and " + std::to_string(m_unplayable.size() - 1) + " more)"
                            : std::string()) +
                       "; --strict takes only formats browsers play, so nothing was added");
    Flush();
}

void TrackImport::Refuse(const std::string& what) const
{
    std::string text = what;
    if (!m_held.empty())
    {
        std::string reason = m_held.front();
        if (m_held.size() > 1)
            reason += " (and " + std::to_string(m_held.size() - 1) + " more)";
        text = what.empty() ? reason : what + " (" + reason + ")";
    }
    throw BadInput(m_action + ": " + text + "; nothing was added");
}

void TrackImport::Flush()
{
    m_holding = false;
    for (const std::string& line : m_held)
        Warn(line);
    m_held.clear();
}

void TrackImport::Warn(const std::string& text)
{
    if (m_holding)
    {
        m_held.push_back(text);
        return;
    }
    // A progress line in the way is ended first.
    if (m_progressShown)
    {
        std::cerr << "\r\x1b[K";
        m_progressShown = false;
    }
    std::cerr << MessageLine(m_action + ": " + text) << '\n';
}

void TrackImport::Progress(size_t done, size_t total)
{
    // Only a person watching a terminal wants it; a log or a pipe gets the lines that matter alone.
    if (!m_terminal || total == 0)
        return;
    std::cerr << "\r\x1b[K" << m_action << ": read " << done << " of " << total << " files";
    m_progressShown = true;
    if (done == total)
    {
        std::cerr << '\n';
        m_progressShown = false;
    }
    std::cerr.flush();
}

CString TrackImport::UsableTitle(const CString& title, const CString& file, const std::string& what)
{
    if (title.Find(L'|') < 0)
        return title;
    Warn(what + ": its title holds '|', which separates the fields of a track; the file name is the title");
    return HtmlEscaped(tags::FileTitle(file.GetString()));
}

std::string TrackImport::CoverPath(const std::string& name) const
{
    return m_coversFolder + "/" + name;
}

std::string TrackImport::PictureFileCover(const std::string& path, const char* what)
{
    auto seen = m_pictureFiles.find(path);
    if (seen != m_pictureFiles.end())
        return seen->second;
    tags::Picture picture;
    std::string name;
    if (tags::ReadPictureFile(path, picture))
        name = tags::CoverFileName(picture);
    if (name.empty())
        Warn("passed over the " + std::string(what) + " " + path + ": not a picture browsers show");
    else
        m_covers.try_emplace(name, CoverSource{path, false, picture.data.size()});
    m_pictureFiles[path] = name;
    return name;
}

std::string TrackImport::FolderCover(const std::string& folder)
{
    auto known = m_folderCovers.find(folder);
    if (known != m_folderCovers.end())
        return known->second;
    std::string name;
    std::string picturePath = tags::FolderCoverPath(folder);
    if (!picturePath.empty())
        name = PictureFileCover(picturePath, "cover");
    m_folderCovers[folder] = name;
    return name;
}

std::string TrackImport::EmbeddedCover(tags::Picture& picture, const std::string& path)
{
    // An album's tracks carry the same picture one after another: comparing with the last one costs
    // less than hashing it again, and only that one is kept.
    if (!m_lastPictureName.empty() && picture.data == m_lastPicture.data &&
        picture.mimeType == m_lastPicture.mimeType)
        return m_lastPictureName;
    std::string name = tags::CoverFileName(picture);
    if (name.empty())
        return name;
    m_covers.try_emplace(name, CoverSource{path, true, picture.data.size()});
    m_lastPicture = std::move(picture);
    m_lastPictureName = name;
    return name;
}

bool TrackImport::ReadLocal(const std::string& path, const CString& titleGiven, Named named, Track& track)
{
    auto passOver = [&](const std::string& why)
    {
        Warn("passed over " + path + ": " + why);
        return false;
    };
    CString file;
    if (!ToEntryText(path, file))
        return passOver("its name is not UTF-8");
    if (file.Find(L'|') >= 0)
        return passOver("its name holds '|', which separates the fields of a track");
    tags::TrackTags tags = tags::ReadTrackTags(file.GetString());
    std::error_code error;
    if (tags.status == tags::TrackTags::Status::Unreadable && fs::is_directory(path, error))
        return passOver("is a folder, not a file (add-folder takes a folder)");
    if (tags.status == tags::TrackTags::Status::Unreadable)
    {
        if (named == Named::ByUser)
            throw BadInput(m_action + ": " + path + ": cannot be read");
        return passOver("cannot be read");
    }
    if (tags.status == tags::TrackTags::Status::NotAudio)
        return passOver("not an audio file");
    if (!tags.unplayable.empty())
    {
        Warn(path + ": " + tags.unplayable);
        m_unplayable.push_back(path + ": " + tags.unplayable);
    }
    track.file = file;
    // A playlist's title is outside text like a tag: escaped, so the page shows it as written.
    track.title =
        UsableTitle(titleGiven.IsEmpty() ? tags::EntryTitle(tags.title, tags.artist, file.GetString())
                                         : HtmlEscaped(titleGiven),
                    file, path);
    track.disc = tags.disc;
    track.number = tags.track ? tags.track : LeadingNameNumber(fs::path(path).filename().string());
    if (tags.hasCover)
        track.cover = EmbeddedCover(tags.cover, path);
    if (track.cover.empty())
        track.cover = FolderCover(fs::path(path).parent_path().string());
    return true;
}

void TrackImport::AddRemote(const CString& address, const CString& titleGiven)
{
    std::string what = ToUtf8(address.GetString());
    if (address.Find(L'|') >= 0)
    {
        Warn("passed over " + what + ": it holds '|', which separates the fields of a track");
        return;
    }
    Track track;
    // The page writes a web address as it stands: what would leave the attribute is encoded here.
    track.file = AttributeSafeAddress(address);
    track.title = HtmlEscaped(titleGiven);
    if (track.title.IsEmpty())
    {
        // The last part of the address's path, without query or fragment, decoded for reading.
        std::string text = what.substr(0, what.find_first_of("?#"));
        track.title = HtmlEscaped(tags::FileTitle(FromUtf8(PercentDecoded(text)).GetString()));
    }
    track.title = UsableTitle(track.title, address, what);
    m_tracks.push_back(std::move(track));
}

void TrackImport::AddFolder(const std::string& folder, bool recursive)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw BadInput(m_action + ": " + folder + " is not a folder");
    fs::path root = fs::absolute(folder).lexically_normal();
    std::vector<fs::path> files;
    size_t notAudio = 0;
    auto consider = [&](const fs::directory_entry& entry)
    {
        std::error_code e;
        if (!entry.is_regular_file(e))
            return;
        // Pictures, notes, playlists and the like are expected in a music folder: counted, not named.
        if (HasAudioExtension(entry.path().filename().string()))
            files.push_back(entry.path());
        else
            ++notAudio;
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
    for (size_t i = 0; i < files.size(); ++i)
    {
        Progress(i, files.size());
        Track track;
        if (ReadLocal(files[i].string(), CString(), Named::InFolder, track))
            found.push_back({files[i].parent_path().lexically_relative(root).string(),
                             files[i].filename().string(), std::move(track)});
    }
    Progress(files.size(), files.size());
    if (notAudio > 0)
        Warn("passed over " + std::to_string(notAudio) + (notAudio == 1 ? " file" : " files") + " that " +
             (notAudio == 1 ? "is" : "are") + " not audio");
    if (found.empty())
        Refuse(folder + " holds no audio file");

    // Folder by folder (an album stays together), each in name order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) {
                         return a.folder != b.folder ? FolderLess(a.folder, b.folder)
                                                     : NaturalLess(a.name, b.name);
                     });
    // In a folder by disc (none counts as the first) and number (from the tag, else from the name),
    // the unnumbered last; when two files share a key (two discs without disc tags, say) the keys do
    // not tell the order, and the names alone do.
    for (size_t begin = 0; begin < found.size();)
    {
        size_t end = begin;
        while (end < found.size() && found[end].folder == found[begin].folder)
            ++end;
        auto key = [](const Found& f)
        { return std::make_tuple(f.track.number == 0, f.track.disc ? f.track.disc : 1u, f.track.number); };
        std::set<std::tuple<bool, unsigned, unsigned>> keys;
        bool clash = false;
        for (size_t i = begin; i < end && !clash; ++i)
            clash = found[i].track.number > 0 && !keys.insert(key(found[i])).second;
        if (!clash)
            std::stable_sort(found.begin() + std::ptrdiff_t(begin), found.begin() + std::ptrdiff_t(end),
                             [&](const Found& a, const Found& b) { return key(a) < key(b); });
        begin = end;
    }
    for (Found& f : found)
        m_tracks.push_back(std::move(f.track));
}

void TrackImport::AddPlaylist(const std::string& playlist)
{
    std::vector<PlaylistEntry> entries = ParsePlaylist(ReadWholeFile(playlist, "PLAYLIST"), playlist);
    if (entries.empty())
        throw BadInput(m_action + ": " + playlist + " names no track");
    fs::path base = fs::absolute(playlist).lexically_normal().parent_path();
    // A location as a local path: file:// addresses decoded, relative ones found from the playlist's
    // folder; empty (with a line) when it names nothing here.
    auto localPath = [&](const std::wstring& location, bool uri) -> std::string
    {
        if (location.rfind(L"file://", 0) == 0)
        {
            // file:///path and file://localhost/path name local files.
            std::string rest = ToUtf8(location.substr(7));
            if (rest.rfind("localhost/", 0) == 0)
                rest.erase(0, 9);
            std::string decoded = PercentDecoded(rest);
            // file:///C:/Music/x.mp3 names a Windows file.
            if (decoded.size() > 3 && decoded[0] == '/' &&
                IsWindowsPath(FromUtf8(decoded.substr(1)).GetString()))
            {
                Warn("passed over " + ToUtf8(location) +
                     ": a Windows path, not found here: " + decoded.substr(1));
                return {};
            }
            if (rest.empty() || rest[0] != '/')
            {
                Warn("passed over " + ToUtf8(location) + ": not a local file address");
                return {};
            }
            return decoded;
        }
        if (IsWindowsPath(location))
        {
            Warn("passed over a Windows path, not found here: " + ToUtf8(location));
            return {};
        }
        // A file of exactly that name is the one meant (a backslash is part of a name here); only when
        // there is none is the entry read as written on Windows, backslashes separating. A relative URI
        // is percent-encoded.
        auto resolve = [&base](const std::string& text)
        {
            fs::path path(text);
            return (path.is_absolute() ? path : base / path).lexically_normal().string();
        };
        std::string text = uri ? PercentDecoded(ToUtf8(location)) : ToUtf8(location);
        std::string local = resolve(text);
        std::error_code error;
        if (text.find('\\') != std::string::npos && !fs::exists(fs::symlink_status(local, error)))
        {
            std::replace(text.begin(), text.end(), '\\', '/');
            local = resolve(text);
        }
        return local;
    };
    // The playlist's own picture for a track comes before the file's.
    auto takeImage = [&](const PlaylistEntry& entry, Track& track)
    {
        std::wstring image = entry.image.GetString();
        if (!image.empty())
        {
            if (image.rfind(L"file://", 0) != 0 && HasAnyScheme(image))
            {
                // As for locations: only a web address is a picture the page fetches.
                bool web = StartsWithNoCase(image, L"http://") || StartsWithNoCase(image, L"https://");
                if (!web)
                    Warn("passed over the image " + ToUtf8(image) + ": not an http or https address");
                else if (entry.image.Find(L'|') < 0)
                {
                    track.imageAddress =
                        AttributeSafeAddress(entry.image); // kept inside its attribute, as locations are
                    track.cover.clear();
                }
            }
            else if (std::string picture = localPath(image, entry.uri); !picture.empty())
            {
                std::string name = PictureFileCover(picture, "image");
                if (!name.empty())
                    track.cover = name;
            }
        }
    };
    for (size_t i = 0; i < entries.size(); ++i)
    {
        Progress(i, entries.size());
        const PlaylistEntry& entry = entries[i];
        std::wstring location = entry.location.GetString();
        CString title = entry.title;
        if (!entry.creator.IsEmpty() && !title.IsEmpty())
            title = title + L" - " + entry.creator;
        if (location.rfind(L"file://", 0) != 0 && HasScheme(location))
        {
            // Only what the page fetches as a web address: another scheme (javascript:, data:) would
            // be a link of its own kind, or a local file to the element.
            if (!StartsWithNoCase(location, L"http://") && !StartsWithNoCase(location, L"https://"))
            {
                Warn("passed over " + ToUtf8(location) + ": not an http or https address");
                continue;
            }
            size_t before = m_tracks.size();
            AddRemote(entry.location, title);
            if (m_tracks.size() > before)
                takeImage(entry, m_tracks.back());
            continue;
        }
        std::string local = localPath(location, entry.uri);
        Track track;
        if (local.empty() || !ReadLocal(local, title, Named::InFolder, track))
            continue;
        takeImage(entry, track);
        m_tracks.push_back(std::move(track));
    }
    Progress(entries.size(), entries.size());
    if (m_tracks.empty())
        Refuse(playlist + " names no track that can be added");
}

std::vector<const TrackImport::Track*> TrackImport::ToAdd(const CStringArray& tracks)
{
    std::set<std::wstring> files;
    // Publish names: the file name with its extension in lower case, as the element files it.
    std::map<std::wstring, std::wstring> names;
    auto publishName = [](const CString& file) -> std::wstring
    {
        std::wstring text = file.GetString();
        if (HasScheme(text))
            return {};
        size_t separator = text.find_last_of(L'/');
        std::wstring name = separator == std::wstring::npos ? text : text.substr(separator + 1);
        size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos)
            for (size_t i = dot; i < name.size(); ++i)
                name[i] = wchar_t(std::towlower(name[i]));
        return name;
    };
    auto note = [&](const CString& file)
    {
        std::wstring name = publishName(file);
        if (name.empty())
            return;
        auto [it, added] = names.emplace(name, file.GetString());
        if (!added && it->second != file.GetString())
            Warn(ToUtf8(it->second) + " and " + ToUtf8(file.GetString()) +
                 " would be published under one name, " + ToUtf8(name) +
                 "; both entries would play one file");
    };
    for (INT_PTR i = 0; i < tracks.GetSize(); ++i)
    {
        CString file = TrackEntry::Get(tracks[i], TrackEntry::File);
        files.insert(file.GetString());
        std::wstring name = publishName(file);
        if (!name.empty())
            names.emplace(name, file.GetString());
    }
    std::vector<const Track*> add;
    size_t skipped = 0;
    for (const Track& track : m_tracks)
    {
        if (!files.insert(track.file.GetString()).second && !m_allowDuplicates)
        {
            ++skipped;
            continue;
        }
        note(track.file);
        add.push_back(&track);
    }
    if (skipped > 0)
        Warn("skipped " + std::to_string(skipped) + (skipped == 1 ? " file" : " files") +
             " already in the playlist (--allow-duplicates adds them again)");
    return add;
}

void TrackImport::PrintDryRun(const CStringArray& tracks)
{
    for (const Track* track : ToAdd(tracks))
    {
        std::string cover = !track->imageAddress.IsEmpty() ? ToUtf8(track->imageAddress.GetString())
                            : track->cover.empty()         ? std::string()
                                                           : CoverPath(track->cover);
        std::cout << ToUtf8(track->file.GetString()) << '\t' << ToUtf8(track->title.GetString()) << '\t'
                  << cover << '\n';
    }
}

void TrackImport::AppendTo(CStringArray& tracks, TrackLocations& locations)
{
    std::vector<const Track*> add = ToAdd(tracks);
    std::set<std::string> used;
    for (const Track* track : add)
        if (!track->cover.empty())
            used.insert(track->cover);
    // Each cover read again from where it came and written, so that only one is in memory at a time.
    std::map<std::string, CString> written;
    for (const std::string& name : used)
    {
        const CoverSource& source = m_covers.at(name);
        tags::Picture picture;
        if (source.embedded)
        {
            tags::TrackTags tags = tags::ReadTrackTags(FromUtf8(source.path).GetString());
            picture = std::move(tags.cover);
        }
        else
            tags::ReadPictureFile(source.path, picture);
        // Not hashed again: the name stands for what was read, and a picture that is not the size it
        // had then has been changed meanwhile.
        if (picture.data.size() != source.size || tags::CoverExtension(picture).empty())
            throw Failure(m_action + ": " + source.path +
                          " changed while it was imported; nothing was added");
        tags::WrittenCover cover = tags::WriteCover(picture, m_coversFolder, name);
        if (cover.path.empty())
            throw Failure(m_action + ": cannot write the cover " + cover.error);
        written[name] = FromUtf8(cover.path);
    }
    CStringArray added;
    for (const Track* track : add)
    {
        CString image = !track->imageAddress.IsEmpty() ? track->imageAddress
                        : track->cover.empty()         ? CString()
                                                       : written[track->cover];
        locations.KeepRelative(track->file);
        if (!image.IsEmpty())
            locations.KeepRelative(image);
        // The entry as the editor writes one: file, title, image, and a closing separator.
        added.Add(TrackEntry::Join(track->file, track->title, image));
    }
    for (INT_PTR i = 0; i < added.GetSize(); ++i)
        tracks.Add(added[i]);
}
} // namespace qshost
