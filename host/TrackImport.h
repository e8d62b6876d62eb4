// The tracks actions that fill entries from files' tags: add-files, add-folder and import. Everything
// is read before the project is opened, so bad input is found before any file is written.
#pragma once

#include "host/Cli.h"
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
    // pictures, playlists. Passed-over files get a warning line on stderr. BadInput when a word or a
    // named file is wrong, an entry would hold "|", or nothing would be added. Writes nothing.
    explicit TrackImport(const Arguments& args);

    // Writes the covers the entries use into the covers folder beside the project, then appends the
    // entries (FILE|TITLE|IMAGE|, as the editor writes them). Failure when a cover cannot be written;
    // tracks is then unchanged.
    void AppendTo(CStringArray& tracks) const;

    size_t Count() const { return m_tracks.size(); }

private:
    struct Track
    {
        CString file;
        CString title;
        std::string cover;   // the cover's file name in the covers folder, or empty
        unsigned disc = 0;   // from the tags, 0 when untagged
        unsigned number = 0; // the track number from the tags, 0 when untagged
    };
    enum class Missing
    {
        Refuse,   // a file the user named: bad input
        PassOver, // a file found in a folder or a playlist: a warning
    };
    // The track of a local file (absolute native path) from its tags, its cover kept for writing;
    // false when it was passed over. titleGiven (a playlist's, outside text), when not empty, is the
    // title, HTML-escaped as every title made from outside text is.
    bool ReadLocal(const std::string& path, const CString& titleGiven, Missing missing, Track& track);
    // A web address from a playlist, percent-encoded where it would leave its attribute; titled by
    // titleGiven, else by the last part of its path, decoded, either HTML-escaped.
    void AddRemote(const CString& address, const CString& titleGiven);
    void AddFolder(const std::string& folder, bool recursive);
    void AddPlaylist(const std::string& playlist);
    // BadInput naming what when a field of the track holds "|".
    void CheckFields(const Track& track, const std::string& what) const;

    std::string m_action;
    std::string m_coversFolder;
    std::vector<Track> m_tracks;
    std::map<std::string, tags::Picture> m_covers; // one per distinct picture, by file name
};
} // namespace qshost
