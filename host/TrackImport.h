// The tracks actions that fill entries from files' tags: add-files, add-folder and import. Everything
// is read before the project is opened, so bad input is found before any file is written.
#pragma once

#include "host/Cli.h"
#include "host/TrackLocations.h"
#include "platform/CStringArray.h"
#include "tags/TagReader.h"

#include <map>
#include <string>
#include <vector>

namespace qshost
{
// True for add-files, add-folder and import.
bool IsTrackImportAction(const std::string& action);

class TrackImport
{
public:
    // Checks the action's words (args: PROJECT INDEX ACTION ...) and reads every file it names: tags,
    // cover pictures, playlists. What cannot be taken gets a line on stderr; so does a format browsers
    // do not play. BadInput when a word is wrong, a named file is missing, a playlist is not one, nothing
    // would be added, or (--strict) a format browsers do not play was found. Writes nothing.
    explicit TrackImport(const Arguments& args);

    // Leaves out entries whose file the element holds already or that come twice (one line with the
    // count) unless --allow-duplicates, reports two files that would publish under one name, then
    // writes the covers the entries use into the covers folder beside the project, one picture in
    // memory at a time, and appends the entries (FILE|TITLE|IMAGE|). Files and covers inside the
    // project's folder are kept relative through locations. Failure when a cover cannot be written;
    // tracks is then unchanged.
    void AppendTo(CStringArray& tracks, TrackLocations& locations);
    // What AppendTo would add, one line each on stdout (FILE, TITLE and the cover, tab-separated);
    // writes nothing.
    void PrintDryRun(const CStringArray& tracks);

    size_t Count() const { return m_tracks.size(); }

private:
    struct Track
    {
        CString file;
        CString title;
        std::string cover;    // the cover's file name in the covers folder, or empty
        CString imageAddress; // a playlist's web address for the picture, instead of a cover
        unsigned disc = 0;    // from the tags, 0 when untagged
        unsigned number = 0;  // the track number from the tags, else the number the name starts with
    };
    // Where a cover's bytes are read again when it is written: a picture file, or an audio file's tags.
    struct CoverSource
    {
        std::string path;
        bool embedded = false;
        size_t size = 0; // the picture's size when it was hashed
    };
    enum class Named
    {
        ByUser,   // add-files: a missing file is bad input
        InFolder, // found in a folder or a playlist: passed over with a line
    };
    // The track of a local file (absolute native path) from its tags, its cover noted for writing;
    // false when it was passed over. titleGiven (a playlist's, outside text), when not empty, is the
    // title, HTML-escaped as every title made from outside text is.
    bool ReadLocal(const std::string& path, const CString& titleGiven, Named named, Track& track);
    // A web address from a playlist, percent-encoded where it would leave its attribute; titled by
    // titleGiven, else by the last part of its path, decoded, either HTML-escaped.
    void AddRemote(const CString& address, const CString& titleGiven);
    void AddFolder(const std::string& folder, bool recursive);
    void AddPlaylist(const std::string& playlist);
    // The cover name of the picture of the file's folder ("folder.jpg"), once per folder; empty when none.
    std::string FolderCover(const std::string& folder);
    // The cover name of a picture file, read and named once per file; empty (with a line naming it as
    // "the WHAT") when it is no picture browsers show.
    std::string PictureFileCover(const std::string& path, const char* what);
    // The cover name of an embedded picture, hashed only when it differs from the one before.
    std::string EmbeddedCover(tags::Picture& picture, const std::string& path);
    // The title, or the file name when the title holds "|" (with a line saying so).
    CString UsableTitle(const CString& title, const CString& file, const std::string& what);
    // A line for stderr (the action's name put before it), held until reading is done: bad input is
    // then one line, and what was passed over is told after the progress.
    void Warn(const std::string& text);
    // The held lines written out.
    void Flush();
    // BadInput: what, with the first held line as the reason (or that alone when what is empty), and
    // that nothing was added.
    [[noreturn]] void Refuse(const std::string& what) const;
    void Progress(size_t done, size_t total);
    // Leaves out duplicates (unless allowed) and reports names that would collide; the tracks to add.
    std::vector<const Track*> ToAdd(const CStringArray& tracks);
    std::string CoverPath(const std::string& name) const;

    std::string m_action;
    std::string m_coversFolder;
    bool m_strict = false, m_allowDuplicates = false, m_terminal = false, m_progressShown = false;
    std::vector<Track> m_tracks;
    std::vector<std::string> m_unplayable; // "FILE: reason", for --strict
    std::vector<std::string> m_held;       // lines not yet written
    bool m_holding = true;
    std::map<std::string, CoverSource> m_covers;       // one per distinct picture, by file name
    std::map<std::string, std::string> m_folderCovers; // folder -> cover name (empty: none)
    std::map<std::string, std::string> m_pictureFiles; // picture file -> cover name
    tags::Picture m_lastPicture;                       // the last embedded picture hashed
    std::string m_lastPictureName;
};
} // namespace qshost
