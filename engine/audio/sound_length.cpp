/*
 * Turns a sound's bytes into seconds by picking a parser from the leading signature.
 * sound_length_s loads the whole file and hands it to sound_length_from_bytes, which tests for
 * RIFF/WAVE, then OggS, then ID3 or a 0xFF byte. WAV divides data bytes by the byte rate, Ogg
 * divides the last granule position by the sample rate, and MP3 adds up frame after frame. The
 * parsers share no state and answer -1 when they find no length.
 */
#include "engine/audio/sound_length.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Bytes pass through unsigned char because plain char may be signed: 0x80 would widen to
// 0xFFFFFF80 and its ones would spoil the other bytes of the OR.
uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint64_t le64(std::string_view b, std::size_t at) {
    return static_cast<uint64_t>(le32(b, at)) | static_cast<uint64_t>(le32(b, at + 4)) << 32;
}

double wav_length(std::string_view b) {
    uint32_t byte_rate = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string_view id = b.substr(at, 4);
        uint32_t len = le32(b, at + 4);
        if (id == "fmt " && at + 16 <= b.size()) byte_rate = le32(b, at + 16);
        if (id == "data") {
            // The byte rate comes from a fmt chunk met earlier in the walk, and zero cannot be
            // divided by. At 176400 bytes a second, 88200 data bytes give 0.5 s.
            if (byte_rate == 0) return -1;
            // A truncated file plays what it holds.
            std::size_t have = b.size() - (at + 8);
            return static_cast<double>(len < have ? len : have) / byte_rate;
        }
        at += 8 + len + (len & 1);  // chunks are padded to even sizes
    }
    return -1;
}

double ogg_length(std::string_view b) {
    // The first page carries the codec's identification header.
    double rate = 0;
    uint64_t pre_skip = 0;
    std::size_t vorbis = b.find("\x01vorbis");
    std::size_t opus = b.find("OpusHead");
    if (vorbis != std::string_view::npos && vorbis < 512 && vorbis + 16 <= b.size()) {
        // The rate follows the 7-byte signature, a 4-byte version and a 1-byte channel count,
        // hence offset 12.
        rate = le32(b, vorbis + 12);
    } else if (opus != std::string_view::npos && opus < 512 && opus + 12 <= b.size()) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        pre_skip = static_cast<unsigned char>(b[opus + 10]) |
                   static_cast<unsigned>(static_cast<unsigned char>(b[opus + 11])) << 8;
    }
    if (rate <= 0) return -1;
    std::size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return -1;
    uint64_t granule = le64(b, last + 6);
    // All ones marks a page on which no packet ends, so it holds no position. The pre_skip test
    // keeps the unsigned subtraction from wrapping: Opus granule 96312 with pre_skip 312 gives
    // 96000 / 48000 = 2 s.
    if (granule == UINT64_MAX || granule < pre_skip) return -1;
    return static_cast<double>(granule - pre_skip) / rate;
}

// One MPEG audio frame header; false when the bytes are not one.
bool mp3_frame(std::string_view b, std::size_t at, std::size_t* frame_len, int* samples,
               int* rate) {
    if (at + 4 > b.size()) return false;
    auto h1 = static_cast<unsigned char>(b[at + 1]);
    auto h2 = static_cast<unsigned char>(b[at + 2]);
    if (static_cast<unsigned char>(b[at]) != 0xFF || (h1 & 0xE0) != 0xE0) return false;
    int version = (h1 >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    int layer = (h1 >> 1) & 3;    // 1: III, 2: II, 3: I
    int bitrate_index = h2 >> 4;
    int rate_index = (h2 >> 2) & 3;
    int padding = (h2 >> 1) & 1;
    if (version == 1 || layer == 0 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3)
        return false;
    static const int kRates[3] = {44100, 48000, 32000};
    static const int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    const bool mpeg1 = version == 3;
    const int layer_index = 3 - layer;  // 0: I, 1: II, 2: III
    int sr = kRates[rate_index];
    if (version == 2) sr /= 2;
    if (version == 0) sr /= 4;
    int kbps = kBitrates[mpeg1 ? 0 : 1][layer_index][bitrate_index];
    int bps = kbps * 1000;
    // Integer division drops the fraction: MPEG-1 layer III at 128 kbps and 44100 Hz gives 144 *
    // 128000 / 44100 = 417 bytes, or 418 with the padding bit.
    if (layer_index == 0) {
        *frame_len = static_cast<std::size_t>((12 * bps / sr + padding) * 4);
        *samples = 384;
    } else if (layer_index == 1 || mpeg1) {
        *frame_len = static_cast<std::size_t>(144 * bps / sr + padding);
        *samples = 1152;
    } else {
        *frame_len = static_cast<std::size_t>(72 * bps / sr + padding);
        *samples = 576;
    }
    *rate = sr;
    return *frame_len >= 4;
}

double mp3_length(std::string_view b) {
    std::size_t at = 0;
    if (b.substr(0, 3) == "ID3" && b.size() >= 10) {
        auto syncsafe = [&](std::size_t i) { return static_cast<std::size_t>(b[i] & 0x7F); };
        // Tag sizes hold 7 bits a byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the frame search
        // starts at 267, or at 277 when flag 0x10 announces a footer.
        std::size_t tag = syncsafe(6) << 21 | syncsafe(7) << 14 | syncsafe(8) << 7 | syncsafe(9);
        at = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    double seconds = 0;
    int frames = 0;
    while (at + 4 <= b.size()) {
        std::size_t len = 0;
        int samples = 0, rate = 0;
        if (!mp3_frame(b, at, &len, &samples, &rate)) {
            if (b.substr(at, 3) == "TAG") break;  // ID3v1 at the end
            ++at;                                 // resynchronise
            continue;
        }
        // Summing each frame's own duration keeps the total right when the bitrate varies.
        seconds += static_cast<double>(samples) / rate;
        ++frames;
        at += len;
    }
    return frames > 0 ? seconds : -1;
}

}  // namespace

double sound_length_from_bytes(std::string_view b) {
    // substr(8, 4) throws on a view shorter than 8 bytes, so the size test comes first; substr
    // from 0 merely clips, even on empty input.
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE")
        return wav_length(b);
    if (b.substr(0, 4) == "OggS") return ogg_length(b);
    if (b.substr(0, 3) == "ID3" || (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF))
        return mp3_length(b);
    return -1;
}

double sound_length_s(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return sound_length_from_bytes(bytes);
}

}  // namespace engine
