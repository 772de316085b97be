#include "atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "exceptions.h"
#include "sha256.h"

namespace korva::components {

using file_policy::PairEntry;
using file_policy::ReplacedFile;

namespace {

[[noreturn]] void WriteError(const std::string& path, const std::string& reason)
{
    throw EInOutError("Cannot write file \"" + path + "\". " + reason);
}

[[noreturn]] void WriteError(const std::string& path, int error)
{
    WriteError(path, file_policy::ReasonText(error));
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

void SyncFolders(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
}

void AddFolder(std::vector<std::string>& folders, const std::string& folder)
{
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(folder);
}

std::vector<std::string> FoldersOf(const std::vector<PairEntry>& entries)
{
    std::vector<std::string> folders;
    for (const PairEntry& e : entries)
        AddFolder(folders, file_policy::FileReplacedBy(e.file).folder);
    return folders;
}

// The regular file at path holds what the entry says was saved.
bool HoldsContents(const std::string& path, const PairEntry& entry)
{
    std::string contents;
    return file_policy::ReadRegularFile(path, entry.size, contents) && contents.size() == entry.size &&
           HexDigest(TSha256::Of(contents)) == entry.digest;
}

std::string UnfinishedMessage(const std::vector<PairEntry>& entries, const PairEntry& unfinished)
{
    const std::string& other = &unfinished != &entries.front() ? unfinished.file : entries[1].file;
    return "The last save of \"" + entries.front().file + "\" with \"" + other + "\" was cut short: \"" +
           unfinished.file + "\" may hold what an earlier save wrote.\rPlease check it and save again.";
}

// Completes the pair whose record lies beside first, under the pair's lock:
// each file is in place (its temporary gone, the file holding what was
// saved) or waits to be put there from its whole temporary. Empty, or a
// message when that cannot be done; the record then stays.
std::string CompletePendingPair(const ReplacedFile& first)
{
    const std::string record = file_policy::PairRecordOf(first);
    std::vector<PairEntry> entries;
    if (!file_policy::ReadPairRecord(record, entries)) {
        // None, or not whole: it is written whole under another name and then
        // renamed, so nothing can stand there but a stranger's file.
        return {};
    }
    std::vector<const PairEntry*> waiting;
    for (const PairEntry& e : entries) {
        if (HoldsContents(e.temporary, e))
            waiting.push_back(&e);
        else if (!HoldsContents(e.file, e))
            return UnfinishedMessage(entries, e);
    }
    for (const PairEntry* e : waiting)
        if (file_policy::Refusal(e->file) != 0 || ::rename(e->temporary.c_str(), e->file.c_str()) != 0)
            return UnfinishedMessage(entries, *e);
    SyncFolders(FoldersOf(entries));
    ::unlink(record.c_str());
    return {};
}

// Writes the record of the pair (its first file's folder, flushed, with the
// folders of the temporaries), so that it and their names are on disk
// before the first file is replaced. The record's path, or empty with error
// set.
std::string WritePairRecord(const std::vector<PairEntry>& entries, const ReplacedFile& first,
                            const std::vector<std::string>& folders, int& error)
{
    const std::string text = file_policy::PairRecordText(entries);
    std::string temporary;
    const int fd = file_policy::CreateTemporary(first, temporary);
    if (fd < 0) {
        error = errno;
        return {};
    }
    const std::string record = file_policy::PairRecordOf(first);
    const bool ok = WriteAll(fd, text, error) && (::fsync(fd) == 0 || (error = errno, false)) &&
                    (::rename(temporary.c_str(), record.c_str()) == 0 || (error = errno, false));
    if (!ok)
        ::unlink(temporary.c_str());
    ::close(fd);
    if (!ok)
        return {};
    SyncFolders(folders);
    return record;
}

} // namespace

TFileReplacement::TFileReplacement(const std::string& path, std::string_view contents) : path_(path)
{
    ::clock_gettime(CLOCK_REALTIME, &started_);
    file_ = file_policy::FileReplacedBy(path);
    if (const int refused = file_policy::Refusal(file_.path))
        WriteError(path_, refused);

    fd_ = file_policy::CreateTemporary(file_, temporary_);
    if (fd_ < 0)
        WriteError(path_, errno);
    size_ = contents.size();
    digest_ = HexDigest(TSha256::Of(contents));
    int error = 0;
    if (!WriteAll(fd_, contents, error) || (::fsync(fd_) != 0 && (error = errno, true))) {
        Drop();
        WriteError(path_, error);
    }
    // The file stays open, and so locked, until it is put in place or removed.
}

TFileReplacement::~TFileReplacement()
{
    Drop(); // still locked: no other save takes it meanwhile
}

void TFileReplacement::Drop(bool keepTemporary)
{
    if (!temporary_.empty() && !keepTemporary)
        ::unlink(temporary_.c_str());
    temporary_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void TFileReplacement::Commit()
{
    CommitTogether({this});
}

void TFileReplacement::CommitTogether(std::initializer_list<TFileReplacement*> replacements)
{
    std::vector<TFileReplacement*> live;
    std::vector<std::string> folders;
    for (TFileReplacement* r : replacements)
        if (!r->temporary_.empty()) {
            live.push_back(r);
            AddFolder(folders, r->file_.folder);
        }
    if (live.empty())
        return;
    const bool pair = live.size() > 1;
    const auto dropAll = [&live] {
        for (TFileReplacement* r : live)
            r->Drop();
    };

    std::unique_ptr<file_policy::FolderLock> lock;
    if (pair) {
        lock = std::make_unique<file_policy::FolderLock>(folders);
        // A save of the pair killed half way is completed first; when it
        // cannot be, its record stays until this one's replaces it.
        CompletePendingPair(live.front()->file_);
    }
    // Looked at again, every one before the first is replaced: something
    // else may have taken a name since.
    for (TFileReplacement* r : live)
        if (const int refused = file_policy::Refusal(r->file_.path)) {
            const std::string path = r->path_;
            dropAll();
            WriteError(path, refused);
        }
    std::string record;
    if (pair) {
        std::vector<PairEntry> entries;
        for (const TFileReplacement* r : live)
            entries.push_back({file_policy::AbsolutePath(r->temporary_), file_policy::AbsolutePath(r->file_.path),
                               r->size_, r->digest_});
        int error = 0;
        record = WritePairRecord(entries, live.front()->file_, folders, error);
        if (record.empty()) {
            const std::string path = live.front()->path_;
            dropAll();
            WriteError(path, error);
        }
    }

    std::size_t placed = 0;
    int error = 0;
    for (; placed < live.size(); ++placed)
        if (::rename(live[placed]->temporary_.c_str(), live[placed]->file_.path.c_str()) != 0) {
            error = errno;
            break;
        }
    for (std::size_t i = 0; i < placed; ++i)
        live[i]->Drop(true);
    // The renames are durable once their folders are flushed too; a failure
    // here leaves complete files either way.
    SyncFolders(folders);
    // A pair half in place keeps its record and the temporaries still to be
    // put in place: the next save or opening completes it, or says so.
    const bool halfInPlace = pair && placed > 0 && error != 0;
    if (!record.empty() && !halfInPlace)
        ::unlink(record.c_str());
    for (const TFileReplacement* r : live)
        file_policy::RemoveStaleTemporaries(r->file_.folder, {r->file_.name}, r->started_);
    if (error != 0) {
        const std::string path = live[placed]->path_;
        for (std::size_t i = placed; i < live.size(); ++i)
            live[i]->Drop(halfInPlace);
        WriteError(path, error);
    }
}

std::string CompleteInterruptedSave(const std::string& path)
{
    const ReplacedFile first = file_policy::FileReplacedBy(path);
    const std::string record = file_policy::PairRecordOf(first);
    struct stat info {};
    if (::lstat(record.c_str(), &info) != 0)
        return {}; // as nearly always: no save of the pair was cut short
    // The folders to lock are those the record names; a save under way holds
    // them, and its record is gone once it has finished.
    std::vector<PairEntry> entries;
    file_policy::ReadPairRecord(record, entries);
    std::vector<std::string> folders = FoldersOf(entries);
    AddFolder(folders, first.folder);
    const file_policy::FolderLock lock(folders);
    return CompletePendingPair(first);
}

void ReplaceFile(const std::string& path, std::string_view contents)
{
    TFileReplacement(path, contents).Commit();
}

void RemoveOutputFile(const std::string& path)
{
    file_policy::RemoveReplaceable(path);
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace korva::components
