// Tags for the editor. The element does not know where its project lives, so a cover goes beside the
// music it came from: one "covers" folder per album folder, shared by its tracks, and published like
// any other local image.
#include "ui/TrackFromTags.h"

#include "platform/FileSystem.h"
#include "platform/OutsideText.h"
#include "tags/CoverFile.h"
#include "tags/FolderCover.h"
#include "tags/TagReader.h"
#include "tags/TrackTitle.h"

void FillTrackFromTags(const CString& file, CString& title, CString& image)
{
    if (file.IsEmpty() || (!title.IsEmpty() && !image.IsEmpty()))
        return;
    tags::TrackTags tags = tags::ReadTrackTags(file.GetString());
    if (tags.status != tags::TrackTags::Status::Audio)
        return;
    if (title.IsEmpty())
    {
        title = tags::EntryTitle(tags.title, tags.artist, file.GetString());
        // "|" would split the entry; the file name (already free of it) serves instead.
        if (title.Find(L'|') >= 0)
            title = HtmlEscaped(tags::FileTitle(file.GetString()));
    }
    if (!image.IsEmpty())
        return;
    std::string native = NativePath(file.GetString());
    size_t separator = native.rfind('/');
    std::string folder = separator == std::string::npos ? std::string(".") : native.substr(0, separator);
    std::string chosen;
    if (tags.hasCover && !tags::CoverFileName(tags.cover).empty())
        chosen = tags::WriteCover(tags.cover, folder + "/covers").path;
    else
        // The folder's own picture ("folder.jpg") is a file already: the entry names it where it is.
        chosen = tags::FolderCoverPath(folder);
    if (chosen.empty())
        return;
    image = FromUtf8(chosen);
}
