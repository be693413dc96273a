/*
 * Works out a sound file's format and length without decoding any samples. Read loads the whole
 * file into memory, picks the parser by the leading signature and lets it fill the result. The
 * parsers check sizes and rates before dividing by them, and on failure may leave the result
 * partly filled.
 */
#include "platform/audio/AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {

// The top byte is widened to unsigned before the shift because it can reach the sign bit of an
// int. Bytes 44 AC 00 00 in hex give 44100.
std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::int64_t Le64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

bool ReadWav(const std::vector<unsigned char>& d, AudioFileInfo& out, std::string& error) {
    // The chunks start after the 12 bytes of RIFF tag, size and WAVE tag that Read has checked.
    size_t pos = 12;
    int blockAlign = 0;
    while (pos + 8 <= d.size()) {
        std::uint32_t size = Le32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        if (std::memcmp(&d[pos], "fmt ", 4) == 0) {
            if (size < 16 || pos + 8 + 16 > d.size()) break;
            out.channels = Le16(body + 2);
            out.sampleRate = static_cast<int>(Le32(body + 4));
            blockAlign = Le16(body + 12);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            if (blockAlign <= 0 || out.sampleRate <= 0) {
                error = "malformed WAV: no usable fmt chunk before the data";
                return false;
            }
            // A truncated file holds less than its header claims: count what is there.
            std::uint64_t avail = d.size() - (pos + 8);
            // Block align is the bytes per sample frame: 176400 bytes at 4 per frame are 44100
            // frames, one second at 44100 Hz.
            out.frames = static_cast<long long>(std::min<std::uint64_t>(size, avail) / blockAlign);
            out.length = static_cast<float>(static_cast<double>(out.frames) / out.sampleRate);
            return true;
        }
        pos += 8 + size + (size & 1);
    }
    error = "malformed WAV: no data chunk";
    return false;
}

bool ReadOgg(const std::vector<unsigned char>& d, AudioFileInfo& out, std::string& error) {
    // First page: 27-byte header, segment table, then the identification packet.
    if (d.size() < 28) {
        error = "malformed Ogg: too short";
        return false;
    }
    size_t segs = d[26];
    size_t packet = 27 + segs;
    // The 16 bytes cover the packet type, "vorbis", a version, the channel count at offset 11 and
    // the rate at offset 12.
    if (packet + 16 > d.size() || d[packet] != 1 || std::memcmp(&d[packet + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    out.channels = d[packet + 11];
    out.sampleRate = static_cast<int>(Le32(&d[packet + 12]));
    if (out.sampleRate <= 0) {
        error = "malformed Ogg Vorbis: sample rate 0";
        return false;
    }
    // Searches backwards for the last page. The first index tried is size - 27, the last place
    // where a whole page header fits, so the reads at i + 4 and i + 6 stay inside the data.
    for (size_t i = d.size() - 27 + 1; i-- > 0;)
        if (std::memcmp(&d[i], "OggS", 4) == 0 && d[i + 4] == 0) {
            std::int64_t granule = Le64(&d[i + 6]);
            // A granule position of -1 marks a page on which no packet ends; it counts as no
            // frames.
            out.frames = granule > 0 ? granule : 0;
            out.length = static_cast<float>(static_cast<double>(out.frames) / out.sampleRate);
            return true;
        }
    error = "malformed Ogg: no final page";
    return false;
}

}  // namespace

bool AudioFileInfo::Read(const std::string& path, AudioFileInfo& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out = {};
    if (d.size() >= 12 && std::memcmp(d.data(), "RIFF", 4) == 0 && std::memcmp(d.data() + 8, "WAVE", 4) == 0)
        return ReadWav(d, out, error);
    if (d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0) return ReadOgg(d, out, error);
    error = "not a WAV or Ogg Vorbis file";
    return false;
}

}  // namespace eng
