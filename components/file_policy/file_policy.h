#pragma once
// The rules by which a file of the user's is replaced, one set for the
// program's saves (components/core/atomic_file.h) and the engine's report and
// plot data file (engine/output_file.h): which file a path names, whether it
// may be replaced, the temporary written beside it, what becomes of the
// temporaries that killed processes left, and the record and lock of files
// put in place as a pair. POSIX only, no Qt, no exceptions: a failure is an
// errno value.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <time.h>
#include <vector>

namespace korva::file_policy {

// The reason for a path that names something other than a regular file or
// a folder: a FIFO, a device, a socket.
inline constexpr int kNotRegularFile = -1;

// The system's text of an errno, or "Not a regular file".
std::string ReasonText(int error);

// The file that writing a path replaces: the path itself, or the target of
// a symbolic link (of a chain of them, to its end, also when it names
// nothing yet), in its own folder. Writing never replaces the link itself:
// it goes on naming the file written.
struct ReplacedFile {
    std::string path;   // the file
    std::string folder; // its folder, with no '/' at the end ("." for a bare name, "/" at the root)
    std::string name;   // its name in the folder
};
ReplacedFile FileReplacedBy(const std::string& path);

// Why the file at path may not be replaced, or 0 (also when nothing is
// there yet). Only a regular file is replaced: EISDIR for a folder,
// kNotRegularFile for a FIFO, a device or a socket (a save as root would
// otherwise put a file in the place of /dev/null). Nor is a file the user
// may not write, although its folder would let a new file take its name:
// EACCES when it has no write bit at all, which marks it write-protected
// for everyone (root, whom access() lets write any file, included), else
// what access() says for the user. A path that cannot be looked at gives
// its errno (ENOENT excepted: the file is new).
int Refusal(const std::string& path);

// Every temporary file carries this mark after the name of the file it
// replaces, followed by six letters or digits: ".NAME.korva-tmp-XXXXXX"
// beside NAME. No file of the user's is taken for one.
inline constexpr std::string_view kTemporaryMark = ".korva-tmp-";

// entry (a name in a folder) is a temporary of the file `name`.
bool IsTemporaryOf(std::string_view entry, std::string_view name);

// A new temporary of file, beside it under a marked name, open for reading
// and writing and locked (flock) from the moment it exists. It has the
// permissions that a new file gets from the process's file-creation mask and
// the folder's default ACL, or the file's own when there is one. The file
// descriptor, or -1 with errno set.
int CreateTemporary(const ReplacedFile& file, std::string& temporary);

// The same without a name, where the file system can make such a file
// (O_TMPFILE): a process that ends before the file is named leaves nothing.
// -1 with errno set, EOPNOTSUPP where it cannot.
int CreateUnnamedTemporary(const ReplacedFile& file);

// Gives the unnamed temporary at fd a marked name beside file: 0, or errno.
int NameTemporary(int fd, const ReplacedFile& file, std::string& temporary);
// Gives it the name path (where nothing stands): 0, or errno.
int LinkUnnamed(int fd, const std::string& path);

// Removes the temporaries of the files `names` in folder that killed
// processes left: regular files marked as theirs, last written before
// `since`, that no living process holds locked, and that no pending pair
// record in the folder names. The lock is taken before the removal and held
// through it, and the name must still lead to the file locked.
void RemoveStaleTemporaries(const std::string& folder, std::initializer_list<std::string_view> names,
                            const timespec& since);

// Removes the file that path names (through a link, the link's target) when
// it may be replaced: an output of an earlier run that must not pass for
// the next one's. What may not be replaced stays, and so does a link.
void RemoveReplaceable(const std::string& path);

// A pair record: what a process puts in place together (a project file and
// its CPT point file), written beside the first file, under the name
// PairRecordOf(first), before the first of them is put in place and
// removed after the last. A process killed in between leaves it, so that
// the next save or opening can see which files were put in place and
// complete the others from their temporaries.
struct PairEntry {
    std::string temporary; // absolute paths
    std::string file;
    std::uint64_t size = 0;
    std::string digest; // SHA-256 of the contents (HexDigest)
};
inline constexpr std::string_view kPairRecordMark = ".korva-pair";
// The record of the pair whose first file is `first`: ".NAME.korva-pair"
// beside it.
std::string PairRecordOf(const ReplacedFile& first);
std::string PairRecordText(const std::vector<PairEntry>& entries);
// False when there is no whole record of two files or more at path.
bool ReadPairRecord(const std::string& path, std::vector<PairEntry>& entries);
// The whole of the regular file at path, when it holds at most `largest`
// bytes (a FIFO is not opened, a link not followed); false otherwise.
bool ReadRegularFile(const std::string& path, std::uint64_t largest, std::string& contents);

// An exclusive lock (flock) on each folder while it lives, taken in the
// order of their device and inode numbers, so that two holders of a lock on
// the same folders never wait for each other. Saves of a pair hold it on
// the pair's folders, so that they do not interleave; it leaves no file
// behind. A folder that cannot be opened is not locked.
class FolderLock {
public:
    explicit FolderLock(const std::vector<std::string>& folders);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    std::vector<int> fds_;
};

// path as it is when absolute, else taken from the current folder (as it
// is when that cannot be read).
std::string AbsolutePath(const std::string& path);

} // namespace korva::file_policy
