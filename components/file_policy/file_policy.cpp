#include "file_policy.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "sha256.h"

namespace korva::file_policy {

namespace {

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// name (in folder, or from the current folder) still leads to the file open
// at fd.
bool NamesFile(int folder, const char* name, int fd)
{
    struct stat named {}, opened {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           SameInode(named, opened);
}

// The name of an open file in /proc, through which it can be linked.
std::string ProcPath(int fd)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, fd).ptr;
    return "/proc/self/fd/" + std::string(digits, end);
}

std::string Beside(const ReplacedFile& file, std::string_view entry)
{
    return (file.folder == "/" ? std::string("/") : file.folder + "/") + std::string(entry);
}

// The six letters or digits of a temporary's name: new for every call, also
// within one process and one clock tick.
std::string RandomLetters()
{
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> calls{0};
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // splitmix64 of the time, the process and the call.
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                      (static_cast<std::uint64_t>(::getpid()) << 40) ^ (calls.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    std::string text(6, ' ');
    for (char& c : text) {
        c = letters[x % letters.size()];
        x /= letters.size();
    }
    return text;
}

bool IsLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsPairRecord(std::string_view entry)
{
    return entry.size() > kPairRecordMark.size() + 1 && entry.front() == '.' &&
           entry.substr(entry.size() - kPairRecordMark.size()) == kPairRecordMark;
}

// The replaced file's permissions for the new one, when there is one.
int KeepMode(int fd, const std::string& file)
{
    struct stat old {};
    if (::stat(file.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return 0;
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool ParseSize(std::string_view text, std::uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

std::string ReasonText(int error)
{
    return error == kNotRegularFile ? std::string("Not a regular file") : std::generic_category().message(error);
}

ReplacedFile FileReplacedBy(const std::string& path)
{
    std::string file = path;
    char target[4096];
    // Not a link (or nothing there): readlink fails and file is the one.
    for (int hop = 0; hop < 40; ++hop) {
        const ssize_t length = ::readlink(file.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target)
            break;
        std::string next(target, static_cast<std::size_t>(length));
        const std::size_t slash = file.rfind('/');
        if (next.front() != '/' && slash != std::string::npos)
            next = file.substr(0, slash + 1) + next; // in the link's own folder
        file = std::move(next);
    }
    ReplacedFile replaced;
    const std::size_t slash = file.rfind('/');
    replaced.folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : file.substr(0, slash);
    replaced.name = slash == std::string::npos ? file : file.substr(slash + 1);
    replaced.path = std::move(file);
    return replaced;
}

int Refusal(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return kNotRegularFile;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool IsTemporaryOf(std::string_view entry, std::string_view name)
{
    if (entry.size() != 1 + name.size() + kTemporaryMark.size() + 6 || entry.front() != '.' ||
        entry.substr(1, name.size()) != name || entry.substr(1 + name.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    return std::all_of(entry.end() - 6, entry.end(), IsLetterOrDigit);
}

// The lock comes just after the file: a process cleaning up may take the new
// file for a killed one's in between and remove it, and then the name no
// longer leads to it and another is made. On a file system without locks
// the file is used unlocked: nobody can lock, and so remove, a temporary
// there either.
int CreateTemporary(const ReplacedFile& file, std::string& temporary)
{
    const std::string prefix = Beside(file, "." + file.name + std::string(kTemporaryMark));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix + RandomLetters();
        // 0666: the kernel applies the file-creation mask and a default ACL.
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // EWOULDBLOCK: a process cleaning up holds it, and removes it.
        if ((locked && NamesFile(AT_FDCWD, name.c_str(), fd)) || (!locked && errno != EWOULDBLOCK)) {
            if (const int error = KeepMode(fd, file.path)) {
                ::unlink(name.c_str());
                ::close(fd);
                errno = error;
                return -1;
            }
            temporary = std::move(name);
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Without /proc the file could not be given its name later: EOPNOTSUPP
// then, as where the file system has no such files.
int CreateUnnamedTemporary(const ReplacedFile& file)
{
    const int fd = ::open(file.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat opened {}, seen {};
    if (::fstat(fd, &opened) != 0 || ::stat(ProcPath(fd).c_str(), &seen) != 0 || !SameInode(seen, opened)) {
        ::close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    ::flock(fd, LOCK_EX | LOCK_NB); // nobody else can reach it yet
    if (const int error = KeepMode(fd, file.path)) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int NameTemporary(int fd, const ReplacedFile& file, std::string& temporary)
{
    const std::string self = ProcPath(fd);
    const std::string prefix = Beside(file, "." + file.name + std::string(kTemporaryMark));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix + RandomLetters();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary = std::move(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int LinkUnnamed(int fd, const std::string& path)
{
    return ::linkat(AT_FDCWD, ProcPath(fd).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

void RemoveStaleTemporaries(const std::string& folder, std::initializer_list<std::string_view> names,
                            const timespec& since)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int at = ::dirfd(dir);
    std::vector<std::string> found;
    std::vector<std::string> pending; // named by a pair record
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (IsPairRecord(name)) {
            std::vector<PairEntry> entries;
            if (ReadPairRecord(folder + "/" + std::string(name), entries))
                for (const PairEntry& e : entries)
                    pending.emplace_back(BaseName(e.temporary));
        } else if (std::any_of(names.begin(), names.end(), [&](std::string_view of) { return IsTemporaryOf(name, of); })) {
            found.emplace_back(name);
        }
    }
    for (const std::string& name : found) {
        struct stat seen {};
        if (std::find(pending.begin(), pending.end(), name) != pending.end() ||
            ::fstatat(at, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
            !Before(seen.st_mtim, since))
            continue;
        const int fd = ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && SameInode(opened, seen) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            NamesFile(at, name.c_str(), fd))
            ::unlinkat(at, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

void RemoveReplaceable(const std::string& path)
{
    const ReplacedFile file = FileReplacedBy(path);
    struct stat info {};
    if (::lstat(file.path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && Refusal(file.path) == 0)
        ::unlink(file.path.c_str());
}

std::string PairRecordOf(const ReplacedFile& first)
{
    return Beside(first, "." + first.name + std::string(kPairRecordMark));
}

// Fields that end in a NUL each, so that any path fits: a heading, four per
// file (temporary, file, size, SHA-256 in hexadecimal), and "end", without
// which the record is not whole.
std::string PairRecordText(const std::vector<PairEntry>& entries)
{
    std::string text;
    const auto field = [&text](std::string_view value) {
        text += value;
        text.push_back('\0');
    };
    field("korva-pair 1");
    for (const PairEntry& e : entries) {
        char size[24];
        field(e.temporary);
        field(e.file);
        field(std::string_view(size, static_cast<std::size_t>(std::to_chars(size, size + sizeof size, e.size).ptr - size)));
        field(e.digest);
    }
    field("end");
    return text;
}

bool ReadPairRecord(const std::string& path, std::vector<PairEntry>& entries)
{
    entries.clear();
    std::string text;
    if (!ReadRegularFile(path, 1 << 20, text)) // a record names two files
        return false;
    std::vector<std::string_view> fields;
    std::string_view rest = text;
    for (std::size_t end; (end = rest.find('\0')) != std::string_view::npos; rest.remove_prefix(end + 1))
        fields.push_back(rest.substr(0, end));
    // Two files at least: a pair.
    if (!rest.empty() || fields.size() < 10 || (fields.size() - 2) % 4 != 0 || fields.front() != "korva-pair 1" ||
        fields.back() != "end")
        return false;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 4) {
        PairEntry e;
        e.temporary = fields[i];
        e.file = fields[i + 1];
        e.digest = fields[i + 3];
        if (e.temporary.empty() || e.file.empty() || !ParseSize(fields[i + 2], e.size) ||
            !components::IsHexDigest(e.digest)) {
            entries.clear();
            return false;
        }
        entries.push_back(std::move(e));
    }
    return true;
}

bool ReadRegularFile(const std::string& path, std::uint64_t largest, std::string& contents)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) <= largest;
    if (whole) {
        contents.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < contents.size()) {
            const ssize_t n = ::read(fd, contents.data() + got, contents.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        whole = got == contents.size();
    }
    ::close(fd);
    return whole;
}

FolderLock::FolderLock(const std::vector<std::string>& folders)
{
    struct Held {
        struct stat info;
        int fd;
    };
    std::vector<Held> held;
    for (const std::string& folder : folders) {
        Held h{};
        h.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (h.fd < 0)
            continue;
        const bool known = ::fstat(h.fd, &h.info) != 0 || std::any_of(held.begin(), held.end(), [&](const Held& o) {
                               return SameInode(o.info, h.info);
                           });
        if (known) {
            ::close(h.fd);
            continue;
        }
        held.push_back(h);
    }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
        return a.info.st_dev != b.info.st_dev ? a.info.st_dev < b.info.st_dev : a.info.st_ino < b.info.st_ino;
    });
    for (const Held& h : held) {
        while (::flock(h.fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        fds_.push_back(h.fd);
    }
}

FolderLock::~FolderLock()
{
    for (const int fd : fds_)
        ::close(fd); // the lock goes with it
}

std::string AbsolutePath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    char here[4096];
    if (!::getcwd(here, sizeof here))
        return path;
    return std::string(here) + "/" + path;
}

} // namespace korva::file_policy
