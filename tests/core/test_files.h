// Files for the tests that run the driver: a fresh folder per test, whole files read and
// written, and kdr7-headless run as a user runs it.
#pragma once
#include <string>

// A fresh, empty folder of the build tree for the running test: BUILD/suite/TEST.
std::string FreshTestDir(const std::string& suite);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

struct Outcome {
    int Exit;
    std::string Out, Err;
};

// kdr7-headless with the arguments, run in dir with no input; its output goes to dir/.out and
// dir/.err.
Outcome RunHeadless(const std::string& dir, const std::string& arguments);
