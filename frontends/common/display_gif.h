// The display as an animated GIF: one picture each time Add is called, in the instrument's
// palette, each display pixel drawn as scale x scale pixels, looping forever. Pictures that
// repeat the one before only lengthen it, and each later picture holds only the rectangle that
// changed, so a long recording of a mostly still display stays small.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/common/output_file.h"

constexpr int DisplayGifMaxScale = 8;

struct GifFileType;

class DisplayGif {
  public:
    DisplayGif() = default;
    ~DisplayGif(); // abandons an unfinished recording
    DisplayGif(const DisplayGif&) = delete;
    DisplayGif& operator=(const DisplayGif&) = delete;

    // Starts a recording into path (see OutputFile); reason says why when it cannot.
    bool Start(const std::string& path, int scale, std::string& reason);
    // The display as it is now, shown for centiseconds (1..65535). A picture that cannot be
    // written (a full disk) ends the recording there: false with the reason, and the file is
    // removed.
    bool Add(int centiseconds, std::string& reason);
    // Writes the last picture and the end of the file and puts it in place.
    bool Finish(std::string& reason);
    bool IsRecording() const { return Gif != nullptr; }

  private:
    bool WritePicture(std::string& reason);
    void Abandon();

    OutputFile File;
    GifFileType* Gif = nullptr;
    int Scale = 1;
    std::vector<uint8_t> Shown;   // the display as the pictures written so far leave it
    std::vector<uint8_t> Pending; // the latest picture, not yet written: its time may grow
    int PendingCentiseconds = 0;
};
