// The exclusive lock that every change of a project holds from reading it to writing it back, so that
// two qshost runs changing one project never lose either change.
//
// The lock is an advisory flock on the project file itself (the real file when the path is a symlink).
// Saving renames a new file over the project, so a run that waited on the old file finds, once it has
// the lock, that the path names another file now; it lets go and locks that one instead. The lock
// therefore always belongs to the file that the path names, and no lock file is left anywhere.
#pragma once

#include <string>

namespace qshost
{
class ProjectLock
{
public:
    // Takes the lock of the project at path, waiting up to WaitSeconds() for another run to finish.
    // BadInput when the file cannot be opened (as reading it would be); Failure naming the project when
    // the wait runs out.
    explicit ProjectLock(const std::string& path);
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // How long a run waits for the lock; 30 seconds unless set (the global --lock-wait option).
    static double WaitSeconds();
    static void SetWaitSeconds(double seconds);

private:
    int m_fd = -1;
};

// The file a project path stands for: symlinks at the path itself followed, the path unchanged when
// nothing is there yet.
std::string RealProjectPath(const std::string& path);
} // namespace qshost
