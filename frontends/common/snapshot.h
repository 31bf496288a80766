// Snapshots: the whole state of the calling thread's instrument as a portable file, so that a
// state saved by one front end (the window, the driver, the page) loads in any other.
//
// The file, every number little-endian:
//   8 bytes   "KDR7SNAP"
//   u32       format version (SnapshotFormatVersion)
//   u8 n      the version of the program that wrote it, n bytes
//   u32       the number of fields; then each field:
//     u8 n    its name, n bytes ("Settings.Vne", "FrameBuffer")
//     u8      its kind (StateFieldKind), u8 its element size, u32 its element count
//             its elements
//   u32       CRC-32 (zlib's) of every byte before it
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/frontend.h"

constexpr uint32_t SnapshotFormatVersion = 1;

// The instrument as it is now.
std::vector<uint8_t> SaveSnapshot();

// Checks everything a snapshot holds (size, magic word, format version, checksum, every field
// present, of its kind and size and within what the instrument can hold) and only then makes it
// the instrument. False with a message naming what is wrong, the instrument left exactly as it
// was. The front end's power stays as it is: on, the instrument carries on from the loaded
// state; off, the display shows the loaded frame until On, which powers up as always.
bool LoadSnapshot(const uint8_t* data, size_t size, std::string& error);
// Whether the bytes begin as a snapshot does (its magic word), whatever follows: a file that
// does is taken for a state, and its checks say what is wrong with it.
bool LooksLikeSnapshot(const uint8_t* data, size_t size);
// The same checks without loading.
bool CheckSnapshot(const uint8_t* data, size_t size, std::string& error);

// Through a file, written safely (whole or not at all).
bool SaveSnapshotFile(const std::string& path, std::string& error);
bool LoadSnapshotFile(const std::string& path, std::string& error);

// The sensor positions the instrument holds now (its scroll bars set them; a loaded snapshot
// brings its own), so that a front end can show them on its controls.
struct SensorPositions {
    int32_t Altitude;
    int32_t VerticalSpeed;
    int32_t AirspeedReading;
};
SensorPositions HeldSensorPositions();

// A snapshot as one word of text, for a script line: base64 (RFC 4648, with padding).
std::string SnapshotText(const std::vector<uint8_t>& snapshot);
// False when text is not base64.
bool SnapshotFromText(const std::string& text, std::vector<uint8_t>& snapshot);
