// Golden frames: reading, writing and comparing the text art, and the PNGs of a failure.
#include "golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "core/graphics/framebuffer.h"
#include "core/system/palette.h"
#include "rgb_png.h"
#include "textart.h"

namespace {

// The number of pixels in one frame, which is also the number of entries in a golden file.
constexpr int FrameSize = ScreenWidth * ScreenHeight;

// Characters of the colours that screens use, so that golden files read alike; any other index
// takes the next free character of the pool.
const std::map<int, char> KnownCharacters = {
    {0, '.'}, {7, 'd'}, {8, 'l'}, {9, 'r'}, {10, 'g'}, {11, 'y'}, {13, 'm'}, {15, '#'}, {229, '-'},
};
// The pool leaves out the characters of KnownCharacters, and ToText also skips any character
// already taken, so no two indices share a character. The array's closing NUL ends the search.
const char CharacterPool[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcefhijknopqstuvwxz0123456789+*%$@&=~^";

std::string GoldenPath(const std::string& name) {
    // KDR7_SOURCE_DIR must be defined at compile time. Golden files live in the source tree, while
    // failure output goes to the build tree.
    return std::string(KDR7_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
}
std::string FailurePath(const std::string& name, const char* suffix) {
    return std::string(KDR7_BINARY_DIR) + "/golden-failures/" + name + suffix;
}

bool ToText(const std::vector<ColorIndex>& frame, const std::string& name, std::string& text,
            std::string& error) {
    // A std::map keeps the indices sorted and each colour once. Known colours take their fixed
    // characters first. The other colours then take pool characters in index order, so the text
    // depends only on which colours the frame uses. For example, indices 0, 9 and 20 give '.', 'r'
    // and 'A'.
    std::map<int, char> legend;
    for (ColorIndex c : frame) legend[c] = 0;
    std::string taken;
    for (auto& [index, ch] : legend) {
        const auto known = KnownCharacters.find(index);
        if (known != KnownCharacters.end()) {
            ch = known->second;
            taken += ch;
        }
    }
    size_t next = 0;
    for (auto& [index, ch] : legend) {
        if (ch != 0) continue;
        while (CharacterPool[next] != 0 && taken.find(CharacterPool[next]) != std::string::npos)
            ++next;
        // This is reached only when the pool has no free character left for a colour.
        if (CharacterPool[next] == 0) {
            error = "frame uses more colours than golden files have characters for";
            return false;
        }
        ch = CharacterPool[next++];
    }
    std::ostringstream out;
    // The file is laid out as a header line, then one "character = index" legend line per colour,
    // then 120 rows of 160 characters.
    out << "// Golden frame " << name << ": " << ScreenWidth << " x " << ScreenHeight
        << ", one character per palette index (legend: character = index).\n";
    for (const auto& [index, ch] : legend) out << ch << " = " << index << "\n";
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) out << legend[frame[size_t(x + y * ScreenWidth)]];
        out << "\n";
    }
    text = out.str();
    return true;
}

bool ReadGolden(const std::string& path, std::vector<ColorIndex>& frame, std::string& error) {
    TextArt art;
    if (!ReadTextArtFile(path, art, error)) return false;
    // A golden of the wrong size is rejected before its pixels are used, so the comparisons that
    // follow can index both frames up to FrameSize.
    if (art.Width != ScreenWidth || art.Height != ScreenHeight) {
        error = path + ": " + std::to_string(art.Width) + " x " + std::to_string(art.Height) +
                ", not " + std::to_string(ScreenWidth) + " x " + std::to_string(ScreenHeight);
        return false;
    }
    frame.assign(art.Pixels.begin(), art.Pixels.end());
    return true;
}

constexpr int FailureScale = 4; // pixels per display pixel in the failure pictures

uint32_t Colour(ColorIndex index) {
    // An index beyond the palette is drawn as black rather than read out of bounds.
    return index < PaletteSize ? Palette[index] : 0;
}

bool WriteFramePicture(const std::string& path, const std::vector<ColorIndex>& frame) {
    // The picture is scaled by nearest neighbour: each display pixel becomes a 4 x 4 block in a
    // 640 x 480 picture. The write error is dropped, and only the bool reaches the caller.
    RgbPicture picture(ScreenWidth * FailureScale, ScreenHeight * FailureScale);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            picture.Put(x, y,
                        Colour(frame[size_t(x / FailureScale + (y / FailureScale) * ScreenWidth)]));
    std::string error;
    return WriteRgbPng(path, picture, error);
}

// Matching pixels dimmed to a third, mismatches magenta.
bool WriteDiffPicture(const std::string& path, const std::vector<ColorIndex>& actual,
                      const std::vector<ColorIndex>& expected) {
    RgbPicture picture(ScreenWidth * FailureScale, ScreenHeight * FailureScale);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const size_t i = size_t(x / FailureScale + (y / FailureScale) * ScreenWidth);
            uint32_t colour = 0xFF00FF;
            if (actual[i] == expected[i]) {
                const uint32_t v = Colour(actual[i]);
                // Each channel is divided by 3 separately, so 0xFF0000 becomes 0x550000.
                colour = ((v >> 16 & 0xFF) / 3) << 16 | ((v >> 8 & 0xFF) / 3) << 8 | (v & 0xFF) / 3;
            }
            picture.Put(x, y, colour);
        }
    std::string error;
    return WriteRgbPng(path, picture, error);
}

} // namespace

::testing::AssertionResult FrameMatchesGolden(const std::string& name) {
    return FrameMatchesGoldenFile(GoldenPath(name), name);
}

::testing::AssertionResult FrameMatchesGoldenFile(const std::string& path,
                                                  const std::string& name) {
    const std::vector<ColorIndex> actual(Instrument.FrameBuffer,
                                         Instrument.FrameBuffer + FrameSize);
    // Rebaselining happens only when the variable is exactly "1". Any other value compares as
    // usual.
    const char* rebaseline = std::getenv("KDR7_REBASELINE");
    if (rebaseline && std::string(rebaseline) == "1") {
        // A golden that still shows the frame is left as it is, header comment and all.
        std::vector<ColorIndex> previous;
        std::string text, error;
        // If the golden cannot be read, for example because it does not exist yet, execution falls
        // through to writing it.
        if (ReadGolden(path, previous, error) && previous == actual)
            return ::testing::AssertionSuccess();
        if (!ToText(actual, name, text, error)) return ::testing::AssertionFailure() << error;
        std::ofstream out(path, std::ios::binary);
        out << text;
        // The stream's state is checked after the write, so a file that could not be opened or
        // written fails the test.
        if (!out) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rebaselined " << path;
    }

    std::vector<ColorIndex> expected;
    std::string error;
    if (!ReadGolden(path, expected, error)) {
        return ::testing::AssertionFailure() << "golden frame " << name << ": " << error
                                             << " (create it with KDR7_REBASELINE=1 and review it)";
    }
    int mismatches = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < FrameSize; ++i)
        if (actual[size_t(i)] != expected[size_t(i)] && mismatches++ == 0) {
            firstX = i % ScreenWidth;
            firstY = i / ScreenWidth;
        }
    if (mismatches == 0) return ::testing::AssertionSuccess();

    const std::string dir = std::string(KDR7_BINARY_DIR) + "/golden-failures";
    // The directory is created on demand. The writers' own results are not checked, because the
    // failure message is returned either way.
    std::filesystem::create_directories(dir);
    const std::string actualPng = FailurePath(name, ".actual.png");
    const std::string diffPng = FailurePath(name, ".diff.png");
    const std::string actualTxt = FailurePath(name, ".actual.txt");
    std::string text;
    // The text-art copy of the actual frame is written only when ToText can encode it.
    if (ToText(actual, name, text, error)) std::ofstream(actualTxt, std::ios::binary) << text;
    WriteFramePicture(actualPng, actual);
    WriteDiffPicture(diffPng, actual, expected);
    // The first mismatch's index is rebuilt, so the message can quote the actual and the expected
    // palette index there.
    const size_t first = size_t(firstX + firstY * ScreenWidth);
    return ::testing::AssertionFailure()
           << "frame differs from golden " << name << " in " << mismatches << " pixels, first at ("
           << firstX << ", " << firstY << "): index " << int(actual[first]) << " instead of "
           << int(expected[first]) << "\n  golden: " << path << "\n  actual: " << actualPng
           << " (text art: " << actualTxt << ")"
           << "\n  diff:   " << diffPng << " (mismatches in magenta)"
           << "\n  rebaseline with KDR7_REBASELINE=1 if the change is intended";
}
