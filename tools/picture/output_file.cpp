/*
 * Writes a file so that the target's name only ever holds a complete one. Open stats the target
 * and, for a missing or regular file, creates a uniquely named temporary beside it. Write appends
 * and keeps only the first error. Commit flushes, closes and renames the temporary over the
 * target, or unlinks it on any failure. Abandon, also run by the destructor, drops an uncommitted
 * temporary.
 */
#include "output_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates a new file beside path, readable as the process's umask allows (as fopen would).
// The name carries the process id and a counter, and O_EXCL never reuses a stranger's file.
int CreateBeside(const std::string& path, std::string& temporary) {
    static unsigned counter = 0;
    // Returns the descriptor, or -1 on an error other than EEXIST or once 100 names are all taken;
    // the static counter keeps names distinct across calls.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const std::string& path, std::string& reason) {
    Abandon();
    Target = path;
    FirstErrno = 0;
    struct stat existing;
    const bool exists = stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        reason = strerror(EISDIR);
        return false;
    }
    Temporary.clear();
    if (exists && !S_ISREG(existing.st_mode)) {
        File = fopen(path.c_str(), "wb");
    } else {
        const int fd = CreateBeside(path, Temporary);
        if (fd >= 0) {
            File = fdopen(fd, "wb");
            if (!File) {
                // Kept across close and unlink so that the reason reported below is fdopen's own.
                const int saved = errno;
                close(fd);
                unlink(Temporary.c_str());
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
    // A short write need not set errno, so EIO is recorded then; later writes are skipped.
    if (fwrite(data, 1, size, File) != size) FirstErrno = errno != 0 ? errno : EIO;
}

bool OutputFile::Commit(std::string& reason) {
    if (!File) {
        reason = "the file is not open";
        return false;
    }
    // The first write error outranks flush and close errors, which count only when nothing failed
    // before them.
    int failure = FirstErrno;
    if (fflush(File) != 0 && failure == 0) failure = errno;
    if (fclose(File) != 0 && failure == 0) failure = errno;
    File = nullptr;
    if (failure == 0 && !Temporary.empty() && rename(Temporary.c_str(), Target.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        if (!Temporary.empty()) unlink(Temporary.c_str());
        Temporary.clear();
        reason = strerror(failure);
        return false;
    }
    Temporary.clear();
    return true;
}

void OutputFile::Abandon() {
    if (File) fclose(File);
    File = nullptr;
    if (!Temporary.empty()) unlink(Temporary.c_str());
    Temporary.clear();
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& reason) {
    OutputFile file;
    if (!file.Open(path, reason)) return false;
    file.Write(data, size);
    return file.Commit(reason);
}
