/*
 * Gives each test an emptied folder of its own under the build tree, reads and writes whole files
 * in binary mode, and runs kdr7-headless through the shell inside a given folder. Standard input
 * comes from /dev/null, and the exit status, standard output and standard error are returned
 * together.
 */
#include "test_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::string FreshTestDir(const std::string& suite) {
    const std::string dir = std::string(KDR7_BINARY_DIR) + "/" + suite + "/" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Anything left by an earlier run of the same test is removed first, so the folder always
    // starts empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

Outcome RunHeadless(const std::string& dir, const std::string& arguments) {
    // The folder is quoted with single quotes and entered with cd, so files the driver names by
    // bare name land in that folder.
    const std::string command = "cd '" + dir + "' && " + std::string(KDR7_BINARY_DIR) +
                                "/frontends/headless/kdr7-headless " + arguments +
                                " >.out 2>.err </dev/null";
    const int status = std::system(command.c_str());
    // Exit is -1 when the process did not end with a normal exit, for example when a signal ended
    // it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir + "/.out"),
            ReadFile(dir + "/.err")};
}
