// A file written beside its target and renamed over it only once it is complete: a write that
// fails (a full disk, a file size limit, an error at close) never leaves a half-written file
// under the name asked for, and an older file of that name stays as it was.
//
// The name is taken as the user means it: a symbolic link is followed to the file it names,
// which is replaced in its own folder (the link stays a link), and an existing file that nobody
// may write (no write bit in its mode) is refused, as careful copying tools refuse it, even for
// root. The file beside it has a short name of its own (".kdr7-..."), so every name the folder
// allows can be written.
//
// A target that exists and is not a regular file (/dev/null, /dev/full, a pipe) is written in
// place instead: renaming over it would replace the device or pipe with a plain file.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile(); // abandons a file not committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the file; on failure reason says why (the system's words, without the path).
    bool Open(const std::string& path, std::string& reason);
    // Appends bytes; a failure is remembered and reported by Flush or Commit.
    void Write(const void* data, size_t size);
    // Hands what was written so far to the system, so that a full disk shows now rather than at
    // the end. False with the reason once any write has failed.
    bool Flush(std::string& reason);
    // Flushes, closes and renames the file into place. On any failure says why, and removes
    // what was written beside the target.
    bool Commit(std::string& reason);
    // Closes and removes what was written beside the target, leaving the target untouched.
    void Abandon();
    bool IsOpen() const { return File != nullptr; }

  private:
    std::string Target;    // with symbolic links followed
    std::string Temporary; // empty while writing a device or pipe in place
    FILE* File = nullptr;
    int FirstErrno = 0; // of the first failed write
    int Listed = -1;    // its place in the list of files a signal removes
};

// The whole file at once, through an OutputFile.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& reason);

// The file a user named, as OutputFile takes it: symbolic links followed, and refused (false,
// with the reason) when it is a folder or an existing file nobody may write. For writers that
// write in place.
bool ResolveOutputTarget(const std::string& path, std::string& target, std::string& reason);

// From now on SIGINT, SIGTERM and SIGHUP remove the files being written beside their targets,
// then end the program as the signal would have (a signal the program was started ignoring stays
// ignored).
void RemoveOutputFilesOnSignals();
