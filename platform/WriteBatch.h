// Writes that take effect together: one publish, as its host sees it. While a batch is open, the
// process's copies (CopyFileW) and the files it creates for writing (CFile) leave their new contents
// under temporary names beside their destinations, and the batch renames them into place at Commit;
// a batch that ends without Commit removes them, so the files that stood there stay as they were.
#pragma once

#include "platform/Export.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class JK_PLATFORM_API WriteBatch
{
public:
    // What became of one destination in this batch.
    enum class Outcome
    {
        Untouched, // nothing was asked of it
        Written,   // new contents wait under a temporary name
        Matched,   // it already held what it was to hold, and was left alone
        Failed     // writing it failed; Error() tells why
    };

    // Opens the batch of this process; at most one is open at a time (a second one stays inert).
    WriteBatch();
    // Removes every temporary file not yet renamed into place.
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // By the destination's path as the file system takes it (NativeWritePath); "a//b" and "a/./b" name "a/b".
    Outcome OutcomeOf(const std::string& destination) const;
    // The errno of a failed destination, 0 otherwise.
    int ErrorOf(const std::string& destination) const;
    // The temporary file of a written destination, empty otherwise.
    std::string TemporaryOf(const std::string& destination) const;
    // Failed destinations in the order they failed.
    const std::vector<std::string>& Failures() const { return m_failures; }

    // One file-system sync for each file system that holds a temporary file of this batch or one of
    // folders, so that their data are on disk before anything is renamed. False with errno set.
    bool Sync(const std::vector<std::string>& folders = {});
    // Renames every temporary over its destination, in the order they were written. False with errno
    // set when a rename fails; the ones before it have taken effect, the rest are removed.
    bool Commit();

    // The open batch of this process, or null.
    static WriteBatch* Current();

    // For the platform's writers.
    // True when destination was already written or matched in this batch from the same source text.
    bool Done(const std::string& destination, const std::string& source) const;
    void NoteWritten(const std::string& destination, const std::string& source, std::string temporary);
    void NoteMatched(const std::string& destination, const std::string& source);
    void NoteFailed(const std::string& destination, const std::string& source, int error);
    // Folders known to exist during this batch, so that each is made or looked for once.
    bool KnowsFolder(const std::string& folder) const;
    void NoteFolder(const std::string& folder);
    // The process's umask when the batch opened.
    unsigned Umask() const { return m_umask; }

private:
    struct Entry
    {
        std::string source;
        Outcome outcome = Outcome::Untouched;
        int error = 0;
        std::string temporary;
    };
    bool m_active = false;
    unsigned m_umask = 0;
    std::unordered_map<std::string, Entry> m_entries;
    std::vector<std::string> m_written; // destinations with a temporary, in the order written
    std::vector<std::string> m_failures;
    std::unordered_set<std::string> m_folders;
};

// Whether name (a file name, no folder) is that of a temporary file the platform's writers make
// beside a destination: "." + the destination's name + ".jukelet-" + six letters or digits.
JK_PLATFORM_API bool IsWriteTemporaryName(const std::string& name);
// Removes the temporary files that interrupted writes left in folder (not below it); links and
// folders of that name are left alone. Returns how many went. Only safe while no other writer of
// this folder is under way.
JK_PLATFORM_API int RemoveWriteTemporaries(const std::string& folder);

// Flushes the folder's entries (renames and new names in it) to disk. False with errno set.
JK_PLATFORM_API bool FlushFolder(const std::string& folder);
// How many flushes to disk (file, folder and file-system syncs) this process made through the platform.
JK_PLATFORM_API unsigned long FlushCount();
// Counts one flush made through the platform.
void CountFlush();
