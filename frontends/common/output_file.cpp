#include "frontends/common/output_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files being written beside their targets, for a signal handler to remove: fixed storage
// and lock-free flags, as a handler may touch nothing else. A file finds no free place only when
// more are open at once than a program here ever writes; it is then merely not removed.
enum SlotState { SlotFree, SlotFilling, SlotListed };
struct Slot {
    std::atomic<int> State{SlotFree};
    char Path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");
Slot Slots[8];

int List(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < int(std::size(Slots)); ++i) {
        int expected = SlotFree;
        if (!Slots[i].State.compare_exchange_strong(expected, SlotFilling)) continue;
        memcpy(Slots[i].Path, path.c_str(), path.size() + 1);
        Slots[i].State.store(SlotListed);
        return i;
    }
    return -1;
}

void Unlist(int& slot) {
    if (slot >= 0) Slots[slot].State.store(SlotFree);
    slot = -1;
}

void RemoveListedAndDie(int signal) {
    for (Slot& slot : Slots)
        if (slot.State.load() == SlotListed) unlink(slot.Path);
    ::signal(signal, SIG_DFL);
    raise(signal); // delivered as the handler returns
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new file in target's folder under a short name of its own, readable as the process's
// umask allows (as fopen would), and lists it for the signal handler before a signal can come
// between. O_EXCL never reuses a stranger's file.
int CreateBeside(const std::string& target, std::string& temporary, int& listed) {
    static unsigned counter = 0;
    sigset_t blocked, before;
    sigemptyset(&blocked);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&blocked, s);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = FolderOf(target) + "/.kdr7-" + std::to_string(getpid()) + "-" +
                    std::to_string(counter++);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) break;
    }
    const int openErrno = errno;
    if (fd >= 0) listed = List(temporary);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = openErrno;
    return fd;
}

} // namespace

bool ResolveOutputTarget(const std::string& path, std::string& target, std::string& reason) {
    target = path;
    // A device or pipe, also behind links such as /dev/stdout whose last step names no file.
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return true;
    for (int links = 0;; ++links) {
        if (lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) return true; // a new file; its folder answers when it is made
            reason = strerror(errno);
            return false;
        }
        if (S_ISLNK(info.st_mode)) {
            char link[PATH_MAX];
            const ssize_t length = readlink(target.c_str(), link, sizeof link);
            if (length < 0 || size_t(length) == sizeof link || links == 40) {
                reason = strerror(length < 0 ? errno : links == 40 ? ELOOP : ENAMETOOLONG);
                return false;
            }
            const std::string to(link, size_t(length));
            target = to[0] == '/' ? to : FolderOf(target) + "/" + to;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            reason = strerror(EISDIR);
            return false;
        }
        // Root may write anything, so the mode speaks for the user: no write bit, no writing.
        if (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0) {
            reason = "the file is read-only";
            return false;
        }
        if (S_ISREG(info.st_mode) && access(target.c_str(), W_OK) != 0) {
            reason = strerror(errno);
            return false;
        }
        return true;
    }
}

void RemoveOutputFilesOnSignals() {
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        if (sigaction(s, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = RemoveListedAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(s, &action, nullptr);
    }
}

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const std::string& path, std::string& reason) {
    Abandon();
    FirstErrno = 0;
    if (!ResolveOutputTarget(path, Target, reason)) return false;
    struct stat existing;
    if (stat(Target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        File = fopen(Target.c_str(), "wb");
    } else {
        const int fd = CreateBeside(Target, Temporary, Listed);
        if (fd >= 0) {
            File = fdopen(fd, "wb");
            if (!File) {
                const int saved = errno;
                close(fd);
                unlink(Temporary.c_str());
                Unlist(Listed);
                errno = saved;
            }
        }
    }
    if (!File) {
        reason = strerror(errno);
        Temporary.clear();
        return false;
    }
    return true;
}

void OutputFile::Write(const void* data, size_t size) {
    if (!File || FirstErrno != 0 || size == 0) return;
    if (fwrite(data, 1, size, File) != size) FirstErrno = errno != 0 ? errno : EIO;
}

bool OutputFile::Flush(std::string& reason) {
    if (File && FirstErrno == 0 && fflush(File) != 0) FirstErrno = errno != 0 ? errno : EIO;
    if (FirstErrno == 0) return true;
    reason = strerror(FirstErrno);
    return false;
}

bool OutputFile::Commit(std::string& reason) {
    if (!File) {
        reason = "the file is not open";
        return false;
    }
    int failure = FirstErrno;
    if (fflush(File) != 0 && failure == 0) failure = errno;
    if (fclose(File) != 0 && failure == 0) failure = errno;
    File = nullptr;
    if (failure == 0 && !Temporary.empty() && rename(Temporary.c_str(), Target.c_str()) != 0)
        failure = errno;
    if (failure != 0 && !Temporary.empty()) unlink(Temporary.c_str());
    Unlist(Listed);
    Temporary.clear();
    if (failure == 0) return true;
    reason = strerror(failure);
    return false;
}

void OutputFile::Abandon() {
    if (File) fclose(File);
    File = nullptr;
    if (!Temporary.empty()) unlink(Temporary.c_str());
    Unlist(Listed);
    Temporary.clear();
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& reason) {
    OutputFile file;
    if (!file.Open(path, reason)) return false;
    file.Write(data, size);
    return file.Commit(reason);
}
