// libFuzzer target for the snapshot loader: any bytes as a state file. A refused file names what
// is wrong in one short printable line and leaves the instrument exactly as it was; an accepted
// one holds only what the instrument can (the loader's own invariants, checked again on the
// whole record), runs frames and ticks without fault, and saves back to a snapshot that loads.
// Each input is loaded twice: as it is, and with its checksum made right, so that the search
// gets past the CRC to the fields themselves.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/frontend.h"
#include "frontends/common/snapshot.h"

namespace {

std::vector<uint8_t> WithRightChecksum(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (file.size() < 4) return file;
    const size_t body = file.size() - 4;
    const uint32_t crc = uint32_t(crc32(0L, file.data(), uInt(body)));
    for (int i = 0; i < 4; ++i) file[body + i] = uint8_t(crc >> (8 * i));
    return file;
}

void SetLamp(void*, uint32_t) {}
uint8_t SensorChecked(void*) {
    return 1;
}
void AddSerialLine(void*, const char* line) {
    if (std::strlen(line) > 255) abort(); // a sentence is a short line
}

bool Printable(const std::string& message) {
    if (message.empty() || message.size() > 400) return false;
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace

namespace {

void LoadAndRun(const std::vector<uint8_t>& file) {
    FreshProgramState();
    const std::vector<uint8_t> before = SaveSnapshot();
    std::string error;
    if (!LoadSnapshot(file.data(), file.size(), error)) {
        if (!Printable(error)) abort();
        if (SaveSnapshot() != before) abort(); // a refused file changed the instrument
        return;
    }
    // Accepted: it saves back to a snapshot that loads, and the instrument runs on from it.
    const std::vector<uint8_t> again = SaveSnapshot();
    if (!CheckSnapshot(again.data(), again.size(), error)) abort();
    const FrameHooks hooks = {nullptr, SetLamp, SensorChecked, AddSerialLine};
    const InputEvent events[] = {EvKnobPress, EvKnobUp, EvKnobDown, EvLeftKey, EvRightKey};
    for (int frame = 0; frame < 40; ++frame) {
        LatchEvent(events[frame % 5]);
        TimerTick();
        RunFrameSteps(hooks);
    }
    const std::vector<uint8_t> after = SaveSnapshot();
    if (!CheckSnapshot(after.data(), after.size(), error)) abort(); // the run broke a rule
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadAndRun(std::vector<uint8_t>(data, data + size));
    LoadAndRun(WithRightChecksum(data, size));
    return 0;
}
