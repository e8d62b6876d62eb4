/*
 * Gathers files written under temporary names so that they can be flushed together and then
 * renamed over their destinations. Writers note the result for each destination in one table,
 * keyed by a normalised path, and can ask for it later. Sync belongs before Commit: a rename that
 * reaches the disk ahead of the data could leave a damaged destination after a crash. Temporaries
 * that were never renamed are deleted with the batch, and the functions at the end find leftovers
 * in a folder by their name.
 */
#include "WriteBatch.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
WriteBatch* g_current = nullptr;
std::atomic<unsigned long> g_flushes{0};

// Keeps errno across the batch's book-keeping, which the writers call between a failure and its report.
class SavedErrno
{
public:
    SavedErrno() : m_errno(errno) {}
    ~SavedErrno() { errno = m_errno; }

private:
    int m_errno;
};

// The form paths are kept in: the module joins folder texts by concatenation, so "a//b" and "a/./b"
// name what "a/b" names.
std::string Key(const std::string& path)
{
    std::string key;
    key.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i)
    {
        if (path[i] == '/' && !key.empty() && key.back() == '/')
            continue;
        // A "." counts as a folder step only right after a slash and when it is the whole
        // component, so "a/.b" and a leading "./" stay as they are. For "a/./b" the extra
        // increment skips the slash behind the dot, giving "a/b". A ".." is not resolved.
        if (path[i] == '.' && !key.empty() && key.back() == '/' &&
            (i + 1 == path.size() || path[i + 1] == '/'))
        {
            ++i;
            continue;
        }
        key += path[i];
    }
    // "a/" becomes "a", while the root "/" keeps its only slash.
    if (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // "x" gives ".", "/x" gives "/" and "/a/b" gives "/a".
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}
} // namespace

void CountFlush()
{
    ++g_flushes;
}

unsigned long FlushCount()
{
    return g_flushes.load();
}

WriteBatch::WriteBatch()
{
    // umask can only be read by setting it, so the old value is put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    m_umask = mask;
    // A batch made while another is current does not replace it, and its end leaves the current
    // one in place.
    if (!g_current)
    {
        g_current = this;
        m_active = true;
    }
}

WriteBatch::~WriteBatch()
{
    // Commit clears the name of each temporary it renames, so a name still held here belongs to a
    // file that never reached its destination.
    for (const std::string& destination : m_written)
    {
        auto at = m_entries.find(Key(destination));
        if (at != m_entries.end() && !at->second.temporary.empty())
            ::unlink(at->second.temporary.c_str());
    }
    if (m_active)
        g_current = nullptr;
}

WriteBatch* WriteBatch::Current()
{
    return g_current;
}

WriteBatch::Outcome WriteBatch::OutcomeOf(const std::string& destination) const
{
    auto at = m_entries.find(Key(destination));
    return at == m_entries.end() ? Outcome::Untouched : at->second.outcome;
}

int WriteBatch::ErrorOf(const std::string& destination) const
{
    auto at = m_entries.find(Key(destination));
    return at == m_entries.end() ? 0 : at->second.error;
}

std::string WriteBatch::TemporaryOf(const std::string& destination) const
{
    auto at = m_entries.find(Key(destination));
    return at == m_entries.end() ? std::string() : at->second.temporary;
}

bool WriteBatch::KnowsFolder(const std::string& folder) const
{
    return m_folders.count(Key(folder)) != 0;
}

void WriteBatch::NoteFolder(const std::string& folder)
{
    m_folders.insert(Key(folder));
}

bool WriteBatch::Done(const std::string& destination, const std::string& source) const
{
    // The source is compared as exact text; only the destination is normalised. A failed
    // destination is not done, so it can be tried again.
    auto at = m_entries.find(Key(destination));
    return at != m_entries.end() && at->second.source == source &&
           (at->second.outcome == Outcome::Written || at->second.outcome == Outcome::Matched);
}

void WriteBatch::NoteWritten(const std::string& destination, const std::string& source, std::string temporary)
{
    SavedErrno saved;
    // A non-empty temporary means the destination is already listed in m_written. One that was
    // matched in between may be listed twice, which does no harm: Commit skips it the second time
    // because its temporary is cleared.
    Entry& entry = m_entries[Key(destination)];
    // A later write of the same destination wins, as a copy over it would.
    if (!entry.temporary.empty())
        ::unlink(entry.temporary.c_str());
    else
        m_written.push_back(Key(destination));
    entry = Entry{source, Outcome::Written, 0, std::move(temporary)};
}

void WriteBatch::NoteMatched(const std::string& destination, const std::string& source)
{
    SavedErrno saved;
    Entry& entry = m_entries[Key(destination)];
    // The destination needs no rename now, so an earlier temporary is dropped. Its key stays in
    // m_written and is passed over there because the temporary is empty.
    if (!entry.temporary.empty())
        ::unlink(entry.temporary.c_str());
    entry = Entry{source, Outcome::Matched, 0, std::string()};
}

void WriteBatch::NoteFailed(const std::string& destination, const std::string& source, int error)
{
    SavedErrno saved;
    Entry& entry = m_entries[Key(destination)];
    if (!entry.temporary.empty())
        ::unlink(entry.temporary.c_str());
    // A destination that fails again is not listed twice; its entry just takes the new source and
    // error.
    if (entry.outcome != Outcome::Failed)
        m_failures.push_back(Key(destination));
    entry = Entry{source, Outcome::Failed, error, std::string()};
}

bool WriteBatch::Sync(const std::vector<std::string>& folders)
{
    // The set merges the caller's folders with those holding pending temporaries, so each place is
    // opened once.
    std::set<std::string> places(folders.begin(), folders.end());
    for (const std::string& destination : m_written)
    {
        auto at = m_entries.find(Key(destination));
        if (at != m_entries.end() && !at->second.temporary.empty())
            places.insert(FolderOf(at->second.temporary));
    }
    std::set<dev_t> synced;
    for (const std::string& folder : places)
    {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        bool ok = ::fstat(fd, &st) == 0;
        // syncfs flushes a whole file system, so one call per device is enough: three folders on
        // two devices cost two flushes.
        if (ok && synced.insert(st.st_dev).second)
        {
            CountFlush();
            ok = ::syncfs(fd) == 0;
        }
        // close may change errno, so the value of the failed call is kept for the caller.
        int e = errno;
        ::close(fd);
        if (!ok)
        {
            errno = e;
            return false;
        }
    }
    return true;
}

bool WriteBatch::Commit()
{
    for (const std::string& destination : m_written)
    {
        // The keys in m_written are already normalised, so they serve directly as table keys and
        // as rename targets.
        Entry& entry = m_entries[destination];
        if (entry.temporary.empty())
            continue;
        if (::rename(entry.temporary.c_str(), destination.c_str()) != 0)
            return false; // the destructor removes this temporary and the rest
        // Clearing the name marks the rename as done. If a later one fails, the earlier
        // destinations keep their new files and the destructor leaves them alone.
        entry.temporary.clear();
    }
    return true;
}

bool IsWriteTemporaryName(const std::string& name)
{
    static const char kTag[] = ".jukelet-";
    const size_t tag = sizeof kTag - 1;
    // The shortest match has 17 characters: a dot, at least one character, the 9 of the tag and 6
    // letters or digits, as in ".a.jukelet-Ab12Cd". This check also keeps the subtraction below
    // from wrapping.
    if (name.size() < 1 + 1 + tag + 6 || name[0] != '.')
        return false;
    size_t at = name.size() - 6 - tag;
    if (name.compare(at, tag, kTag) != 0)
        return false;
    for (size_t i = name.size() - 6; i < name.size(); ++i)
    {
        char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

int RemoveWriteTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (dirent* item = ::readdir(dir))
    {
        if (!IsWriteTemporaryName(item->d_name))
            continue;
        struct stat st;
        // Only regular files go. Links are not followed, so a link with a matching name stays, as
        // does a folder. A folder that cannot be opened counts as 0 removed.
        if (::fstatat(::dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            ::unlinkat(::dirfd(dir), item->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool FlushFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    CountFlush();
    // fsync gives EINVAL where the file system cannot sync a folder; that counts as success.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int e = errno;
    ::close(fd);
    errno = e;
    return ok;
}
