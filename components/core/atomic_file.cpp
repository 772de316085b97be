#include "atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "exceptions.h"

namespace korva::components {

namespace {

// The reason given for a path that names something other than a regular
// file (a FIFO, a device, a socket).
constexpr const char* kNotRegularFile = "Not a regular file";

[[noreturn]] void WriteError(const std::string& path, const std::string& reason)
{
    throw EInOutError("Cannot write file \"" + path + "\". " + reason);
}

[[noreturn]] void WriteError(const std::string& path, int error)
{
    WriteError(path, std::strerror(error));
}

// The file a save must replace: the target of a symbolic link, else the path.
std::string ResolvedTarget(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
        if (!ec)
            return target.string();
    }
    return path;
}

// Permissions of a new file: those of the file it replaces, else 0666
// less the process's file-creation mask.
mode_t ModeFor(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Why the file at target may not be replaced, or empty. Only a regular file
// is: a FIFO or a device in its place is not the user's file (a save as
// root would put a file in the place of /dev/null), nor is a folder. The
// folder would let a new file take its name, so the file's own write
// permission is tested: access() for the user running the program, and
// also no write bit at all, which marks a file write-protected for
// everyone (root, whom access() lets write any file, included).
std::string RefusalOf(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return {}; // a new file, or a path the temporary file will fail on
    if (S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode))
        return kNotRegularFile;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return std::strerror(EACCES);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return std::strerror(errno);
    return {};
}

bool WriteAll(int fd, std::string_view contents, int& error)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// name still leads to the file open at fd.
bool NamesFile(int folder, const char* name, int fd)
{
    struct stat named {}, opened {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           SameInode(named, opened);
}

// A new temporary file from pattern (as mkostemp takes it), locked; -1 with
// errno set when none can be made. The lock comes just after the file: a
// save cleaning up may take the new file for a killed save's in between and
// remove it, and then the name no longer leads to it and another is made.
// On a file system without locks the file is used unlocked: no save can
// lock, and so remove, a temporary there either.
int CreateLockedTemporary(const std::string& pattern, std::string& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = pattern;
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // EWOULDBLOCK: a save cleaning up holds it, and removes it.
        if ((locked && NamesFile(AT_FDCWD, name.c_str(), fd)) || (!locked && errno != EWOULDBLOCK)) {
            temporary = std::move(name);
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// A name that TFileReplacement gives a temporary of the file `name`:
// ".NAME." and the six letters or digits of mkostemp.
bool IsTemporaryOf(std::string_view entry, const std::string& name)
{
    if (entry.size() != name.size() + 8 || entry.front() != '.' || entry.substr(1, name.size()) != name ||
        entry[name.size() + 1] != '.')
        return false;
    for (const char c : entry.substr(name.size() + 2))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Removes the temporaries of the file `name` in folder that killed saves
// left: regular files under such a name, last written before `since`, that
// no living save holds locked. The lock is taken before the removal and
// held through it, and the name must still lead to the file locked.
void RemoveAbandonedTemporaries(const std::string& folder, const std::string& name, const timespec& since)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int at = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, name))
            continue;
        struct stat seen {};
        if (::fstatat(at, entry->d_name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
            !Before(seen.st_mtim, since))
            continue;
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && SameInode(opened, seen) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            NamesFile(at, entry->d_name, fd))
            ::unlinkat(at, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

void SyncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

TFileReplacement::TFileReplacement(const std::string& path, std::string_view contents) : path_(path)
{
    ::clock_gettime(CLOCK_REALTIME, &started_);
    target_ = ResolvedTarget(path);
    const std::filesystem::path targetPath(target_);
    folder_ = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    if (const std::string refused = RefusalOf(target_); !refused.empty())
        WriteError(path_, refused);

    fd_ = CreateLockedTemporary(folder_ + "/." + targetPath.filename().string() + ".XXXXXX", temporary_);
    if (fd_ < 0)
        WriteError(path_, errno);
    int error = 0;
    const bool ok = (::fchmod(fd_, ModeFor(target_)) == 0 || (error = errno, false)) &&
                    WriteAll(fd_, contents, error) && (::fsync(fd_) == 0 || (error = errno, false));
    if (!ok) {
        ::unlink(temporary_.c_str());
        ::close(fd_);
        WriteError(path_, error);
    }
    // The file stays open, and so locked, until it is put in place or removed.
}

TFileReplacement::~TFileReplacement()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str()); // still locked: no other save takes it meanwhile
    if (fd_ >= 0)
        ::close(fd_);
}

void TFileReplacement::Commit()
{
    CommitTogether({this});
}

void TFileReplacement::CommitTogether(std::initializer_list<TFileReplacement*> replacements)
{
    std::vector<TFileReplacement*> placed;
    TFileReplacement* failed = nullptr;
    std::string reason;
    for (TFileReplacement* r : replacements) {
        if (r->temporary_.empty())
            continue;
        // Looked at again: something else may have taken the name since.
        reason = RefusalOf(r->target_);
        if (reason.empty() && ::rename(r->temporary_.c_str(), r->target_.c_str()) != 0)
            reason = std::strerror(errno);
        if (!reason.empty()) {
            failed = r;
            break;
        }
        placed.push_back(r);
    }
    for (TFileReplacement* r : placed) {
        r->temporary_.clear();
        ::close(r->fd_);
        r->fd_ = -1;
    }
    // The renames are durable once their folders are flushed too; a failure
    // here leaves complete files either way.
    std::vector<std::string> synced;
    for (const TFileReplacement* r : placed) {
        if (std::find(synced.begin(), synced.end(), r->folder_) != synced.end())
            continue;
        SyncFolder(r->folder_);
        synced.push_back(r->folder_);
    }
    for (const TFileReplacement* r : placed)
        RemoveAbandonedTemporaries(r->folder_, std::filesystem::path(r->target_).filename().string(), r->started_);
    if (failed) {
        ::unlink(failed->temporary_.c_str());
        failed->temporary_.clear();
        ::close(failed->fd_);
        failed->fd_ = -1;
        WriteError(failed->path_, reason);
    }
}

void ReplaceFile(const std::string& path, std::string_view contents)
{
    TFileReplacement(path, contents).Commit();
}

void RemoveOutputFile(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISLNK(info.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
            return;
    } else if (!S_ISREG(info.st_mode)) {
        return;
    }
    ::unlink(path.c_str());
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace korva::components
