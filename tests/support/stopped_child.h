#pragma once
// A function run in a forked child that stops before each of its watched
// system calls: the test sees the call and lets it be made, makes it fail,
// kills the child there (as kill -9 would: the call and everything after it
// never happen), or holds it there while something else happens. A seccomp filter hands
// the calls to the test (SECCOMP_RET_USER_NOTIF), so every point is exact
// and nothing depends on timing.
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <stddef.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace korva::test {

struct WatchedCall {
    long number; // __NR_...
    // With flagsClear: only the calls whose argument flagsArgument has none
    // of these bits (a blocking flock: LOCK_NB clear in argument 1).
    int flagsArgument = -1;
    unsigned long flagsClear = 0;
};

// The calls that rename a file, and the argument that holds the new name.
inline std::vector<WatchedCall> RenameCalls()
{
    return {{__NR_rename}, {__NR_renameat}, {__NR_renameat2}};
}
inline int NewNameArgument(long call)
{
    return call == __NR_rename ? 1 : 3;
}

class StoppedChild {
public:
    // Forks and runs body in the child, which then exits (100 when body
    // raised). Every watched call stops it; no calls watched: every call.
    StoppedChild(const std::vector<WatchedCall>& calls, const std::function<void()>& body)
    {
#if defined(__x86_64__)
        constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
        constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
        return;
#endif
        int channel[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(channel[0]);
            const int listener = InstallFilter(kArch, calls);
            if (listener < 0 || !SendFd(channel[1], listener))
                ::_exit(120);
            try {
                body();
            } catch (...) {
                ::_exit(100);
            }
            ::_exit(0);
        }
        ::close(channel[1]);
        if (pid_ > 0)
            listener_ = ReceiveFd(channel[0]);
        ::close(channel[0]);
    }
    ~StoppedChild()
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (listener_ >= 0)
            ::close(listener_);
    }
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    bool Started() const { return listener_ >= 0; }
    pid_t Pid() const { return pid_; }

    // Waits until the child stops at a watched call: its number; -1 once the
    // child has ended instead.
    long NextCall()
    {
        while (listener_ >= 0) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (p.revents & POLLIN) {
                std::memset(&call_, 0, sizeof call_);
                if (::ioctl(listener_, SECCOMP_IOCTL_NOTIF_RECV, &call_) == 0)
                    return call_.data.nr;
                continue; // gone meanwhile
            }
            if (p.revents & (POLLHUP | POLLERR))
                break;
        }
        return -1;
    }

    // The text at the address in argument index of the stopped call (a path).
    std::string TextArgument(int index) const
    {
        const int memory = ::open(("/proc/" + std::to_string(pid_) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
        std::string text(4096, '\0');
        const ssize_t got = memory < 0 ? -1 : ::pread(memory, text.data(), text.size(), static_cast<off_t>(call_.data.args[index]));
        if (memory >= 0)
            ::close(memory);
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return text.substr(0, text.find('\0'));
    }
    // The file open in the child at the descriptor in argument index.
    std::string FileArgument(int index) const
    {
        char target[4096];
        const std::string link = "/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(call_.data.args[index]);
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
    }

    // The stopped call is made, and the child goes on.
    void GoOn()
    {
        seccomp_notif_resp response{};
        response.id = call_.id;
        response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ::ioctl(listener_, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
    // The stopped call is not made and fails with error (an errno), as a
    // disk that fails would make it fail; the child goes on.
    void Fail(int error)
    {
        seccomp_notif_resp response{};
        response.id = call_.id;
        response.error = -error;
        ::ioctl(listener_, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
    // The child is killed where it stopped: the call is not made.
    void Kill() { ::kill(pid_, SIGKILL); }

    // Lets the watched calls before the n-th (from 1) be made and kills the
    // child at the n-th; false when it ended before that.
    bool KillAtCall(int n)
    {
        for (int call = 1; NextCall() >= 0; ++call) {
            if (call == n) {
                Kill();
                Wait();
                return true;
            }
            GoOn();
        }
        Wait();
        return false;
    }

    // Lets every call be made until the child ends.
    int Finish()
    {
        while (NextCall() >= 0)
            GoOn();
        return Wait();
    }
    // The exit code of the child, or 128 + the signal that ended it.
    int Wait()
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    // The filter: calls of another architecture and the hand-over of the
    // listener (sendmsg) are made; the watched ones go to the listener.
    static int InstallFilter(unsigned arch, const std::vector<WatchedCall>& calls)
    {
        std::vector<sock_filter> filter = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_sendmsg, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        for (const WatchedCall& call : calls) {
            const auto number = static_cast<unsigned>(call.number);
            if (call.flagsArgument < 0) {
                filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 1));
                filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
                continue;
            }
            // The low word of the argument (little-endian); the number stays
            // in the accumulator for the next call when this one is not it.
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 4));
            filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                      static_cast<unsigned>(offsetof(seccomp_data, args) + 8 * call.flagsArgument)));
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, static_cast<unsigned>(call.flagsClear), 0, 1));
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
        }
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, calls.empty() ? SECCOMP_RET_USER_NOTIF : SECCOMP_RET_ALLOW));
        const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
            return -1;
        return static_cast<int>(
            ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
    }

    // One byte, with room for a file descriptor beside it.
    struct FdMessage {
        FdMessage()
        {
            header.msg_iov = &data;
            header.msg_iovlen = 1;
            header.msg_control = control;
            header.msg_controllen = sizeof control;
        }
        char byte = 'f';
        iovec data{&byte, 1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr header{};
    };

    static bool SendFd(int socket, int fd)
    {
        FdMessage message;
        cmsghdr* header = CMSG_FIRSTHDR(&message.header);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
        return ::sendmsg(socket, &message.header, 0) == 1;
    }

    static int ReceiveFd(int socket)
    {
        FdMessage message;
        if (::recvmsg(socket, &message.header, MSG_CMSG_CLOEXEC) != 1)
            return -1;
        const cmsghdr* header = CMSG_FIRSTHDR(&message.header);
        if (!header || header->cmsg_type != SCM_RIGHTS)
            return -1;
        int fd;
        std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
        return fd;
    }

    pid_t pid_ = -1;
    int listener_ = -1;
    bool ended_ = false;
    seccomp_notif call_{};
};

} // namespace korva::test
