// Whole-frame comparisons against committed golden files: text art (tools/textart) of 120 rows of
// 160 characters, one character per palette index, with a legend at the top. The screen cases keep
// theirs in tests/screens/<name>.golden.txt, frames composed in C++ in tests/golden/<name>.txt.
//
// KDR7_REBASELINE=1 in the environment rewrites the golden file from the current frame instead
// of comparing (a golden that already shows the frame is left untouched). On a mismatch the actual
// frame and a diff (mismatches in magenta) are written as PNGs into the build directory and named
// in the failure message.
#pragma once
#include <gtest/gtest.h>

#include <string>

// Compares FrameBuffer with the golden frame tests/golden/<name>.txt (name: letters, digits, '_'
// and '-').
::testing::AssertionResult FrameMatchesGolden(const std::string& name);
// The same with the golden frame at path; name names the failure pictures.
::testing::AssertionResult FrameMatchesGoldenFile(const std::string& path, const std::string& name);

inline void ExpectFrameMatchesGolden(const std::string& name) {
    EXPECT_TRUE(FrameMatchesGolden(name));
}
