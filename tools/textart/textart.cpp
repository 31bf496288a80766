/*
 * Parses text art line by line: legend lines bind a character to a palette index, and every other
 * line that is not a comment appends one row of indices, each looked up in the legend as it stands
 * at that line.
 */
#include "textart.h"

#include <fstream>
#include <map>

namespace {

// "c = N" with N of one to three digits; rows are never this short and spaced.
bool IsLegendLine(const std::string& line) {
    // For example "r = 12" has size 6, " = " at 1..3 and digits from 4 on; a legend line may
    // appear anywhere, even between rows.
    if (line.size() < 5 || line.size() > 7 || line.compare(1, 3, " = ") != 0) return false;
    for (size_t i = 4; i < line.size(); ++i)
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

} // namespace

bool ReadTextArt(std::istream& in, const std::string& source, TextArt& art, std::string& error) {
    art = TextArt{};
    std::map<char, int> legend;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.compare(0, 2, "//") == 0) continue;
        const std::string where = source + ":" + std::to_string(lineNo) + ": ";
        if (IsLegendLine(line)) {
            const int index = std::stoi(line.substr(4));
            if (index > 255) {
                error = where + "colour index " + std::to_string(index) + " out of range";
                return false;
            }
            // A later legend line for the same character replaces the earlier one for the rows
            // that follow it.
            legend[line[0]] = index;
            continue;
        }
        // The first row fixes Width; a row is never empty, because empty lines are skipped.
        if (art.Height == 0) art.Width = int(line.size());
        if (int(line.size()) != art.Width) {
            error = where + "row is " + std::to_string(line.size()) + " wide, not " +
                    std::to_string(art.Width);
            return false;
        }
        for (char c : line) {
            const auto it = legend.find(c);
            if (it == legend.end()) {
                error = where + "'" + c + "' not in the legend";
                return false;
            }
            art.Pixels.push_back(uint8_t(it->second));
        }
        ++art.Height;
    }
    // A file of only comments and legend lines fails here.
    if (art.Height == 0) {
        error = source + ": no pixel rows";
        return false;
    }
    return true;
}

bool ReadTextArtFile(const std::string& path, TextArt& art, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    return ReadTextArt(in, path, art, error);
}
