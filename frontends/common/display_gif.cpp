/*
 * Records the display as an animated GIF through giflib, written into an OutputFile. Start writes
 * the header, a 256-entry palette and the looping extension. Each Add captures the display: a
 * frame equal to the pending one only lengthens its delay, and any other frame first writes the
 * pending one through WritePicture. WritePicture writes only the rectangle that differs from
 * Shown, with unchanged pixels transparent. Finish writes the last pending picture, then closes
 * and commits the file; a failure closes the encoder and abandons the file.
 */
#include "frontends/common/display_gif.h"

#include <algorithm>
#include <cstring>

#include <gif_lib.h>

#include "core/frontend.h"

namespace {

// Indices past the palette show black; the last of them marks the pixels a later picture
// leaves as they were.
constexpr uint8_t Unchanged = 255;
// Index 255 must stay outside the palette so that DisplayNow can keep real pixels off it and it
// can serve as the transparent index.
static_assert(DisplayPaletteSize <= Unchanged, "the palette leaves a free index");

// The GIF delay field is 16 bits, so no single picture can be shown for longer than this.
constexpr int MaxCentiseconds = 65535;

std::string GifReason(int error) {
    const char* text = GifErrorString(error);
    // When GifErrorString has no text for the code, the number goes into the message instead.
    return text ? text : "the GIF encoder failed (" + std::to_string(error) + ")";
}

// giflib's output callback: UserData is the OutputFile given to EGifOpen, and every byte is
// reported as written; the file's own errors come from the Flush and Commit calls in Add and
// Finish.
int WriteToFile(GifFileType* gif, const GifByteType* data, int size) {
    static_cast<OutputFile*>(gif->UserData)->Write(data, size_t(size));
    return size;
}

std::vector<uint8_t> DisplayNow() {
    const uint8_t* pixels = DisplayPixels();
    std::vector<uint8_t> frame(pixels, pixels + DisplayWidth * DisplayHeight);
    for (uint8_t& p : frame)
        if (p >= DisplayPaletteSize) p = 0; // the same black, and keeps Unchanged free
    return frame;
}

} // namespace

DisplayGif::~DisplayGif() {
    Abandon();
}

bool DisplayGif::Start(const std::string& path, int scale, std::string& reason) {
    Abandon();
    if (scale < 1 || scale > DisplayGifMaxScale) {
        reason = "scale " + std::to_string(scale) + " is outside 1.." +
                 std::to_string(DisplayGifMaxScale);
        return false;
    }
    if (!File.Open(path, reason)) return false;
    int error = 0;
    // From here on Abandon closes Gif as well as the file.
    Gif = EGifOpen(&File, WriteToFile, &error);
    if (!Gif) {
        reason = GifReason(error);
        File.Abandon();
        return false;
    }
    Scale = scale;
    Shown.clear();
    Pending.clear();
    PendingCentiseconds = 0;

    // All 256 entries are filled, so Unchanged and any other index past the palette has a colour.
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
        const uint32_t rgb = PaletteColour(uint8_t(i));
        colours[i] = {GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // true selects GIF89a, which the graphics control and application extensions need.
    EGifSetGifVersion(Gif, true);
    bool ok = map && EGifPutScreenDesc(Gif, DisplayWidth * scale, DisplayHeight * scale, 8, 0,
                                       map) == GIF_OK;
    GifFreeMapObject(map);
    // Loops forever, as every browser understands it.
    const GifByteType loop[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(Gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(Gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(Gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(Gif) == GIF_OK;
    if (!ok) {
        reason = GifReason(Gif->Error);
        Abandon();
        return false;
    }
    return true;
}

bool DisplayGif::Add(int centiseconds, std::string& reason) {
    if (!Gif) return true;
    // Each call adds at least one centisecond and at most one full delay field: 0 becomes 1, and
    // 70000 becomes 65535.
    centiseconds = std::clamp(centiseconds, 1, MaxCentiseconds);
    std::vector<uint8_t> now = DisplayNow();
    // A repeat only lengthens the pending picture while the sum still fits. With 65000 pending and
    // 1000 more, it is written instead, and the same frame starts again as the new pending
    // picture.
    if (!Pending.empty() && now == Pending &&
        PendingCentiseconds + centiseconds <= MaxCentiseconds) {
        PendingCentiseconds += centiseconds;
        return true;
    }
    // Flushed picture by picture, so that a full disk is told at the picture it stopped.
    if (!Pending.empty() && !(WritePicture(reason) && File.Flush(reason))) {
        Abandon();
        return false;
    }
    Pending = std::move(now);
    PendingCentiseconds = centiseconds;
    return true;
}

bool DisplayGif::WritePicture(std::string& reason) {
    // The rectangle that changed since the pictures before; the whole display the first time.
    int left = 0, top = 0, right = DisplayWidth - 1, bottom = DisplayHeight - 1;
    // Shown is empty only before the first picture is written, because Start clears it.
    const bool first = Shown.empty();
    if (!first) {
        left = DisplayWidth, top = DisplayHeight, right = -1, bottom = -1;
        for (int y = 0; y < DisplayHeight; ++y)
            for (int x = 0; x < DisplayWidth; ++x)
                if (Pending[y * DisplayWidth + x] != Shown[y * DisplayWidth + x]) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < 0) left = top = right = bottom = 0; // unchanged: one see-through pixel
    }
    GraphicsControlBlock control;
    // Each picture is left in place, so the transparent pixels of the next one let it show
    // through.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = PendingCentiseconds;
    // The first picture has nothing beneath it, so it paints every pixel without transparency.
    control.TransparentColor = first ? NO_TRANSPARENT_COLOR : Unchanged;
    GifByteType extension[4];
    const size_t extensionSize = EGifGCBToExtension(&control, extension);
    // The changed rectangle times Scale: a 3x2 change at scale 4 is written as 12x8 pixels at
    // left*4, top*4.
    const int width = (right - left + 1) * Scale, height = (bottom - top + 1) * Scale;
    bool ok =
        EGifPutExtension(Gif, GRAPHICS_EXT_FUNC_CODE, int(extensionSize), extension) == GIF_OK &&
        EGifPutImageDesc(Gif, left * Scale, top * Scale, width, height, false, nullptr) == GIF_OK;
    std::vector<GifByteType> row(static_cast<size_t>(width));
    for (int y = 0; ok && y < height; ++y) {
        // y / Scale and x / Scale map output pixels back to display pixels, so each display pixel
        // is repeated Scale times in both directions.
        const int displayY = top + y / Scale;
        for (int x = 0; x < width; ++x) {
            const int i = displayY * DisplayWidth + left + x / Scale;
            // Pixels inside the rectangle that did not change are written as Unchanged, so only
            // changed pixels paint over the picture before.
            row[size_t(x)] = !first && Pending[i] == Shown[i] ? Unchanged : Pending[i];
        }
        ok = EGifPutLine(Gif, row.data(), width) == GIF_OK;
    }
    if (!ok) {
        reason = GifReason(Gif->Error);
        return false;
    }
    // Shown advances only after the whole picture is written; on failure Add abandons the
    // recording.
    Shown = Pending;
    return true;
}

bool DisplayGif::Finish(std::string& reason) {
    if (!Gif) {
        reason = "no recording was started";
        return false;
    }
    // Pending is empty only when Add was never called, and then the file holds just the header.
    bool ok = Pending.empty() || WritePicture(reason);
    int error = 0;
    // The encoder is closed even after a failed picture, and the first error is the one reported.
    if (EGifCloseFile(Gif, &error) != GIF_OK && ok) {
        reason = GifReason(error);
        ok = false;
    }
    Gif = nullptr;
    if (!ok) {
        File.Abandon();
        return false;
    }
    return File.Commit(reason);
}

void DisplayGif::Abandon() {
    // The encoder is closed before the file is abandoned, because closing it still writes through
    // File.
    if (Gif) {
        int error = 0;
        EGifCloseFile(Gif, &error);
        Gif = nullptr;
    }
    File.Abandon();
}
