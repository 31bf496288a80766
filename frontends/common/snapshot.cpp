/*
 * Turns the calling thread's instrument into the snapshot layout that snapshot.h sets out and back
 * again, and carries snapshots through files and base64 text. Saving copies the instrument into a
 * buffer and writes each field of the field table by index. Loading goes through Decode, which
 * fills a copy of the instrument field by field and checks it; only LoadSnapshot then hands that
 * copy to UseInstrument, so a failed load changes nothing. CheckSnapshot runs the same Decode and
 * throws the copy away, and HeldSensorPositions reads three fields by name from a fresh copy.
 */
#include "frontends/common/snapshot.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "frontends/common/output_file.h"
#include "frontends/common/script.h"

namespace {

// The first eight bytes of every snapshot. LooksLikeSnapshot and Decode compare them byte for
// byte; there is no terminator.
constexpr char Magic[8] = {'K', 'D', 'R', '7', 'S', 'N', 'A', 'P'};
// Far more than a snapshot of this instrument takes; a larger file is not one.
constexpr size_t SnapshotMostBytes = 1 << 20;

// zlib's CRC-32 (reflected, polynomial 0xEDB88320), worked out bit by bit: a snapshot is small,
// and the page's module then needs no zlib.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // For each bit, 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so
        // the polynomial is XORed in only then, with no branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the lowest byte first and drops any higher bytes: PutLittle(out, 0x1234, 1) adds only
// 0x34.
void PutLittle(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Writes a one-byte length and then the characters, with no terminator; Reader::Name reads it back
// the same way.
void PutName(std::vector<uint8_t>& out, const std::string& name) {
    out.push_back(uint8_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}

// Reads the file front to back; every read checks that the bytes are there.
struct Reader {
    // At moves forward over the bytes read. End is the first byte not to be read, and Decode later
    // moves it back so that the CRC is left out.
    const uint8_t* At;
    const uint8_t* End;
    bool Take(size_t bytes, const uint8_t*& from) {
        // Compares what remains rather than adding to At, so a request longer than the rest fails
        // instead of pointing past End. On failure At stays where it was.
        if (size_t(End - At) < bytes) return false;
        from = At;
        At += bytes;
        return true;
    }
    bool Little(int bytes, uint64_t& value) {
        const uint8_t* from;
        if (!Take(size_t(bytes), from)) return false;
        value = 0;
        // Byte i goes to bits 8i and up, the reverse of PutLittle.
        for (int i = 0; i < bytes; ++i) value |= uint64_t(from[i]) << (8 * i);
        return true;
    }
    bool Name(std::string& name) {
        uint64_t length;
        const uint8_t* from;
        if (!Little(1, length) || !Take(size_t(length), from)) return false;
        name.assign(reinterpret_cast<const char*>(from), size_t(length));
        return true;
    }
};

// Widens a value read as Size bytes to 64 bits. For a one-byte Signed field, 0xFF gives (0xFF ^
// 0x80) - 0x80 = -1, and 0x7F gives 0xFF - 0x80 = 127; other kinds pass unchanged.
int64_t SignExtended(uint64_t value, const StateField& field) {
    if (field.Kind != StateFieldKind::Signed) return int64_t(value);
    const int bits = 8 * field.Size;
    const uint64_t sign = uint64_t(1) << (bits - 1);
    return int64_t((value ^ sign) - sign);
}

// The fields of a snapshot put into a copy of the instrument as it is now: the copy is what
// loading would make of it. False with a message on anything wrong.
bool Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& copy, std::string& error) {
    // The magic word is checked first, so a file of another kind gets its own message before any
    // other check runs.
    if (size < sizeof Magic || memcmp(data, Magic, sizeof Magic) != 0) {
        error = "not a KDR-7 snapshot: it does not begin with \"KDR7SNAP\"";
        return false;
    }
    const std::string cut = "the snapshot is cut short";
    Reader reader{data + sizeof Magic, data + size};
    uint64_t version = 0;
    if (!reader.Little(4, version)) {
        error = cut;
        return false;
    }
    // Only this exact format version is read, because the layout of the fields after it may differ
    // between versions.
    if (version != SnapshotFormatVersion) {
        error = "snapshot format version " + std::to_string(version) +
                "; this program reads version " + std::to_string(SnapshotFormatVersion);
        return false;
    }
    // There must be room for the version and the four CRC bytes after the magic word, so that size
    // - 4 below lies past the header.
    if (size < sizeof Magic + 8) {
        error = cut;
        return false;
    }
    if (size > SnapshotMostBytes) {
        error = "not a KDR-7 snapshot: " + std::to_string(size) + " bytes is far too large";
        return false;
    }
    uint32_t stored = 0;
    // The last four bytes hold, little-endian, the CRC of every byte before them, as SaveSnapshot
    // appends it.
    for (int i = 0; i < 4; ++i) stored |= uint32_t(data[size - 4 + size_t(i)]) << (8 * i);
    if (Crc32(data, size - 4) != stored) {
        error = "the snapshot is damaged (or cut short): its CRC-32 does not match";
        return false;
    }
    // From here on, fields end where the CRC begins, so no field can read into it.
    reader.End = data + size - 4;

    std::string program;
    uint64_t count = 0;
    if (!reader.Name(program) || !reader.Little(4, count)) {
        error = cut;
        return false;
    }
    // The copy starts as the instrument is now, so bytes that no field covers keep their present
    // values; every field is then overwritten.
    copy.resize(InstrumentSize());
    CopyInstrument(copy.data());
    // Marks each table field once it is found, for the duplicate check now and the missing check
    // after the loop.
    std::vector<bool> seen(StateFieldCount(), false);
    for (uint64_t n = 0; n < count; ++n) {
        std::string name;
        uint64_t kind, elementSize, elements;
        if (!reader.Name(name) || !reader.Little(1, kind) || !reader.Little(1, elementSize) ||
            !reader.Little(4, elements)) {
            error = cut;
            return false;
        }
        size_t index = 0;
        while (index < StateFieldCount() && name != StateFieldAt(index).Name) ++index;
        if (index == StateFieldCount()) {
            // The names come straight from the file, so they are quoted and cut to 64 and 32
            // characters for the message.
            error = "unknown field " + QuotedForMessage(name, 64) + " (written by version " +
                    QuotedForMessage(program, 32) + ")";
            return false;
        }
        const StateField& field = StateFieldAt(index);
        if (seen[index]) {
            error = "field " + name + " appears twice";
            return false;
        }
        seen[index] = true;
        // Kind, element size and count must all match the table exactly; a field of the right name
        // held another way is refused, not converted.
        if (kind != uint64_t(field.Kind) || elementSize != field.Size || elements != field.Count) {
            error = "field " + name + " is not of the kind and size this program holds it in";
            return false;
        }
        for (size_t e = 0; e < field.Count; ++e) {
            uint64_t value;
            if (!reader.Little(field.Size, value)) {
                error = cut;
                return false;
            }
            // Each value is sign-extended before it is stored, so a negative Signed field comes
            // back negative.
            SetStateValue(copy.data(), index, e, SignExtended(value, field));
        }
    }
    // Any table field that the listed fields never named is missing, even when the count matched.
    for (size_t index = 0; index < StateFieldCount(); ++index)
        if (!seen[index]) {
            error = std::string("field ") + StateFieldAt(index).Name + " is missing";
            return false;
        }
    // Every byte between the header and the CRC must belong to a field.
    if (reader.At != reader.End) {
        error = "the snapshot has bytes after its last field";
        return false;
    }
    char message[160];
    // The last check applies the instrument's own rules to the filled copy; the reason is bounded
    // by the 160-character buffer.
    if (!InstrumentFits(copy.data(), message, sizeof message)) {
        error = std::string("the snapshot holds what the instrument cannot: ") + message;
        return false;
    }
    return true;
}

} // namespace

// Writes the fields in table order, with names, kinds, sizes and counts taken from the same table
// that Decode checks them against.
std::vector<uint8_t> SaveSnapshot() {
    std::vector<uint8_t> copy(InstrumentSize());
    CopyInstrument(copy.data());
    std::vector<uint8_t> out(Magic, Magic + sizeof Magic);
    PutLittle(out, SnapshotFormatVersion, 4);
    PutName(out, KDR7_VERSION);
    PutLittle(out, StateFieldCount(), 4);
    for (size_t index = 0; index < StateFieldCount(); ++index) {
        const StateField& field = StateFieldAt(index);
        PutName(out, field.Name);
        out.push_back(uint8_t(field.Kind));
        out.push_back(field.Size);
        PutLittle(out, field.Count, 4);
        for (size_t e = 0; e < field.Count; ++e)
            PutLittle(out, uint64_t(StateValue(copy.data(), index, e)), field.Size);
    }
    // The CRC covers every byte appended so far, magic word included, just as Decode checks
    // data[0, size - 4).
    PutLittle(out, Crc32(out.data(), out.size()), 4);
    return out;
}

bool LooksLikeSnapshot(const uint8_t* data, size_t size) {
    return size >= sizeof Magic && memcmp(data, Magic, sizeof Magic) == 0;
}

bool CheckSnapshot(const uint8_t* data, size_t size, std::string& error) {
    std::vector<uint8_t> copy;
    // The decoded copy is dropped here, so checking never touches the instrument.
    return Decode(data, size, copy, error);
}

bool LoadSnapshot(const uint8_t* data, size_t size, std::string& error) {
    std::vector<uint8_t> copy;
    if (!Decode(data, size, copy, error)) return false;
    // Reached only after every check has passed; this is the one place where the instrument
    // changes.
    UseInstrument(copy.data());
    return true;
}

bool SaveSnapshotFile(const std::string& path, std::string& error) {
    const std::vector<uint8_t> snapshot = SaveSnapshot();
    std::string reason;
    if (WriteWholeFile(path, snapshot.data(), snapshot.size(), reason)) return true;
    error = "cannot write " + QuotedForMessage(path, 200) + ": " + reason;
    return false;
}

bool LoadSnapshotFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + QuotedForMessage(path, 200) + ": " + strerror(errno);
        return false;
    }
    std::vector<uint8_t> data;
    char buffer[65536];
    // read fails on the last, short chunk, but gcount still gives its bytes, so they are kept. The
    // loop ends when a read gives none.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.insert(data.end(), buffer, buffer + in.gcount());
        // Once past the limit, reading stops; Decode refuses any size above the limit, so the rest
        // is never needed.
        if (data.size() > SnapshotMostBytes) break;
    }
    // bad() marks a read error, whereas reaching the end of the file only sets eof and fail.
    if (in.bad()) {
        error = "cannot read " + QuotedForMessage(path, 200);
        return false;
    }
    if (!LoadSnapshot(data.data(), data.size(), error)) {
        // Puts the path before Decode's message so that the user sees which file is wrong.
        error = QuotedForMessage(path, 200) + ": " + error;
        return false;
    }
    return true;
}

namespace {

const char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

// Each three bytes become four digits. A last group of one byte gives two digits and "==", and a
// group of two gives three digits and "=", so a 10-byte snapshot makes 16 characters.
std::string SnapshotText(const std::vector<uint8_t>& snapshot) {
    std::string text;
    for (size_t i = 0; i < snapshot.size(); i += 3) {
        const size_t left = snapshot.size() - i;
        const uint32_t group = uint32_t(snapshot[i]) << 16 |
                               (left > 1 ? uint32_t(snapshot[i + 1]) << 8 : 0) |
                               (left > 2 ? snapshot[i + 2] : 0);
        text += Base64Digits[group >> 18 & 63];
        text += Base64Digits[group >> 12 & 63];
        text += left > 1 ? Base64Digits[group >> 6 & 63] : '=';
        text += left > 2 ? Base64Digits[group & 63] : '=';
    }
    return text;
}

bool SnapshotFromText(const std::string& text, std::vector<uint8_t>& snapshot) {
    // Padded base64 always comes in fours. An empty text gives an empty snapshot.
    if (text.size() % 4 != 0) return false;
    snapshot.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr would match the string's terminator for '\0', so that character is ruled out
            // first.
            const char* digit = c == '\0' ? nullptr : strchr(Base64Digits, c);
            // Padding only at the very end, at most two.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
                // Padding counts as six zero bits, so the group stays aligned and its first byte
                // is still bits 16 to 23.
                group <<= 6;
                continue;
            }
            // No digit may follow a '=': "AA=A" fails here on its last character.
            if (digit == nullptr || padding > 0) return false;
            group = group << 6 | uint32_t(digit - Base64Digits);
        }
        snapshot.push_back(uint8_t(group >> 16));
        // One '=' drops the group's last byte, and two drop its last two.
        if (padding < 2) snapshot.push_back(uint8_t(group >> 8));
        if (padding < 1) snapshot.push_back(uint8_t(group));
    }
    return true;
}

SensorPositions HeldSensorPositions() {
    std::vector<uint8_t> copy(InstrumentSize());
    CopyInstrument(copy.data());
    // Finds the field by name and reads its first element; a name missing from the table gives 0.
    const auto value = [&](const char* name) {
        for (size_t f = 0; f < StateFieldCount(); ++f)
            if (strcmp(StateFieldAt(f).Name, name) == 0)
                return int32_t(StateValue(copy.data(), f, 0));
        return int32_t(0);
    };
    // The values are in the order of SensorPositions' members: altitude, vertical speed, then the
    // raw airspeed reading.
    return {value("AirData.Altitude"), value("AirData.VerticalSpeed"), value("AirData.AsiRaw")};
}
