#include "output_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korva::engine {

namespace {

// What is pending goes to the file once it holds this much: a report in a
// few writes, and never much of one in memory.
constexpr std::size_t kWriteSize = 64 * 1024;

// Gives the unnamed file at fd its name: the file itself when nothing is
// there (in_place), else a hidden name beside it (temporary) for PutInPlace.
// 0, or the errno of the failure.
int GiveName(int fd, const file_policy::ReplacedFile& file, std::string& temporary, bool& in_place)
{
    struct stat old {};
    if (::lstat(file.path.c_str(), &old) != 0 && errno == ENOENT) {
        const int error = file_policy::LinkUnnamed(fd, file.path);
        in_place = error == 0;
        if (error != EEXIST)
            return error;
    }
    return file_policy::NameTemporary(fd, file, temporary);
}

// Puts the file at temporary in place of file. An old file is exchanged
// with the new one and then removed: a rename over an old file makes the
// file system write the new one out at once (about a third of a millisecond
// per file), which an output that the next run makes again does not need.
// Readers see the old file or the new one, whole, either way. 0, or the
// errno of the failure (or kNotRegularFile).
int PutInPlace(const std::string& temporary, const std::string& file)
{
    // Looked at again: something else may have taken the name meanwhile.
    if (const int refused = file_policy::Refusal(file))
        return refused;
    struct stat old {};
    if (::lstat(file.c_str(), &old) == 0 && (S_ISREG(old.st_mode) || S_ISLNK(old.st_mode)) &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    // No old file, or a file system that cannot exchange: a plain rename.
    return ::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
}

// Every signal that can be held waits while it lives: one that ended the
// process while a new file or an old one has a hidden name would leave that
// name behind (SIGKILL cannot be held: the next run removes what it leaves).
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

} // namespace

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Open(const std::string& path, NewFile kind)
{
    Discard();
    ::clock_gettime(CLOCK_REALTIME, &opened_);
    error_ = 0;
    if (path.empty()) {
        error_ = ENOENT;
        return false;
    }
    file_ = file_policy::FileReplacedBy(path);
    error_ = file_policy::Refusal(file_.path);
    if (error_ != 0)
        return false;
    fd_ = kind == NewFile::Unnamed ? file_policy::CreateUnnamedTemporary(file_) : -1;
    if (fd_ < 0 && (kind == NewFile::Named || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd_ = file_policy::CreateTemporary(file_, temporary_);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

void OutputFile::MakeRoom()
{
    if (fd_ < 0)
        pending_.Clear();
    else if (pending_.Size() >= kWriteSize)
        Flush();
}

void OutputFile::Write(std::string_view text)
{
    MakeRoom();
    if (fd_ >= 0)
        pending_.Append(text);
}

std::string_view OutputFile::WriteRecord(std::string_view descriptors, std::initializer_list<FormatValue> values)
{
    MakeRoom();
    return AppendRecord(pending_, layouts_, descriptors, std::span<const FormatValue>(values.begin(), values.size()));
}

void OutputFile::Flush()
{
    std::string_view text = pending_.View();
    // After a failure nothing more is written: the file is not kept.
    while (!text.empty() && error_ == 0) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0) {
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        if (written == 0)
            error_ = EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    pending_.Clear();
}

bool OutputFile::Commit()
{
    if (fd_ < 0)
        return false;
    Flush();
    {
        const SignalsHeld held; // from its first name to its place
        bool in_place = false;
        // An unnamed file is named before it is closed, which would drop it.
        if (error_ == 0 && temporary_.empty())
            error_ = GiveName(fd_, file_, temporary_, in_place);
        // Its lock stays until it is in place, so that another run cleaning
        // up does not take it for a killed run's (a close reports failed
        // writes).
        const int locked = ::dup(fd_);
        if (::close(fd_) != 0 && error_ == 0)
            error_ = errno;
        fd_ = -1;
        if (error_ == 0 && !in_place)
            error_ = PutInPlace(temporary_, file_.path);
        else if (error_ != 0 && in_place)
            ::unlink(file_.path.c_str()); // nothing was there before
        if (!temporary_.empty() && error_ != 0)
            ::unlink(temporary_.c_str());
        temporary_.clear();
        if (locked >= 0)
            ::close(locked);
    }
    if (error_ == 0)
        file_policy::RemoveStaleTemporaries(file_.folder, {file_.name}, opened_);
    return error_ == 0;
}

void OutputFile::Discard()
{
    pending_.Clear();
    if (fd_ < 0)
        return;
    ::close(fd_); // an unnamed file goes with it
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

void OutputFile::Clear()
{
    pending_.Clear();
    if (fd_ < 0 || error_ != 0)
        return;
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
        error_ = errno;
}

void RemoveOutput(const std::string& path)
{
    if (!path.empty())
        file_policy::RemoveReplaceable(path);
}

} // namespace korva::engine
