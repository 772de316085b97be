#pragma once
// Paths that name something other than a regular file, for the tests of
// outputs that must leave such a path as it is: a FIFO, a character device,
// and symbolic links to each.
//
// Safe as root: the device is made in the test's own folder (mknod) with
// the numbers of /dev/null, so that an output that wrongly replaces it
// replaces the test's copy, never the system's. Without root no device can
// be made; a link to /dev/null stands for one then (a process that is not
// root cannot replace /dev/null). A FIFO is only ever opened here without
// waiting: while it lives, the object holds its reading end open
// (O_NONBLOCK), with room for a MiB, so that an output that wrongly
// opens the FIFO for writing writes into it instead of waiting for a
// reader, and Unchanged() sees that it did.
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace korva::test {

enum class NotAFile { Fifo, Device, LinkToFifo, LinkToDevice };

inline const char* NameOf(NotAFile kind)
{
    switch (kind) {
    case NotAFile::Fifo:
        return "a FIFO";
    case NotAFile::Device:
        return "a device";
    case NotAFile::LinkToFifo:
        return "a link to a FIFO";
    case NotAFile::LinkToDevice:
        return "a link to a device";
    }
    return "";
}

// The kinds this process can make: a device only as root.
inline std::vector<NotAFile> NotAFileKinds()
{
    std::vector<NotAFile> kinds{NotAFile::Fifo, NotAFile::LinkToFifo, NotAFile::LinkToDevice};
    if (::geteuid() == 0)
        kinds.push_back(NotAFile::Device);
    return kinds;
}

// One path of a kind, made at `path`; what a link names lies beside it
// ("path.fifo", "path.device").
class NotAFilePath {
public:
    NotAFilePath(NotAFile kind, const std::string& path) : kind_(kind), path_(path)
    {
        const bool link = kind == NotAFile::LinkToFifo || kind == NotAFile::LinkToDevice;
        const bool fifo = kind == NotAFile::Fifo || kind == NotAFile::LinkToFifo;
        node_ = link ? path + (fifo ? ".fifo" : ".device") : path;
        if (fifo) {
            made_ = ::mkfifo(node_.c_str(), 0666) == 0;
        } else if (::geteuid() == 0) {
            made_ = ::mknod(node_.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        } else {
            node_ = "/dev/null"; // which a process that is not root cannot replace
            made_ = link;
        }
        if (made_ && link)
            made_ = ::symlink(node_.c_str(), path.c_str()) == 0;
        if (made_ && fifo) {
            reader_ = ::open(node_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            made_ = reader_ >= 0;
            if (made_)
                ::fcntl(reader_, F_SETPIPE_SZ, 1 << 20);
        }
    }
    ~NotAFilePath()
    {
        if (reader_ >= 0)
            ::close(reader_);
    }
    NotAFilePath(const NotAFilePath&) = delete;
    NotAFilePath& operator=(const NotAFilePath&) = delete;

    // Made as asked (a device only as root, a link to /dev/null otherwise).
    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }

    // The path is what it was made as, and nothing was written into it.
    bool Unchanged()
    {
        const bool link = kind_ == NotAFile::LinkToFifo || kind_ == NotAFile::LinkToDevice;
        struct stat info {};
        if (link) {
            std::error_code ec;
            if (!std::filesystem::is_symlink(path_, ec) || std::filesystem::read_symlink(path_, ec) != node_)
                return false;
        }
        if (::lstat(node_.c_str(), &info) != 0)
            return false;
        if (kind_ == NotAFile::Fifo || kind_ == NotAFile::LinkToFifo) {
            char byte;
            return S_ISFIFO(info.st_mode) && ::read(reader_, &byte, 1) <= 0; // empty
        }
        return S_ISCHR(info.st_mode) && info.st_rdev == makedev(1, 3);
    }

private:
    NotAFile kind_;
    std::string path_;
    std::string node_;
    bool made_ = false;
    int reader_ = -1;
};

} // namespace korva::test
