// A file written beside its target and renamed over it only once it is complete: a write that
// fails (a full disk, a file size limit, an error at close) never leaves a half-written file
// under the name asked for, and an older file of that name stays as it was.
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
    // Appends bytes; a failure is remembered and reported by Commit.
    void Write(const void* data, size_t size);
    // Flushes, closes and renames the file into place. On any failure says why, and removes
    // what was written beside the target.
    bool Commit(std::string& reason);
    // Closes and removes what was written beside the target, leaving the target untouched.
    void Abandon();
    bool IsOpen() const { return File != nullptr; }

  private:
    std::string Target;
    std::string Temporary; // empty while writing a device or pipe in place
    FILE* File = nullptr;
    int FirstErrno = 0; // of the first failed write
};

// The whole file at once, through an OutputFile.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& reason);
