/*
 * Builds PNG and WAV files byte by byte in a string, then writes the string out in one go. The PNG
 * side needs its own checksums and chunk framing, while the WAV side is a fixed header followed by
 * samples.
 */
#pragma once
// Writers for tiny PNG and WAV fixtures, so resource tests build their own
// asset folders without depending on the generated art.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testfiles {
// Most significant byte first, as PNG wants: 258 becomes 00 00 01 02.
inline void Put32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 255));
}

inline uint32_t Crc(const std::string& data) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : data) {
        c ^= b;
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

inline void Chunk(std::string& png, const char* type, const std::string& body) {
    Put32(png, uint32_t(body.size()));
    // The CRC covers the type and the body but not the length, so those two are joined first.
    std::string typed = std::string(type, 4) + body;
    png += typed;
    Put32(png, Crc(typed));
}

inline void MakeDirs(const std::filesystem::path& file) { std::filesystem::create_directories(file.parent_path()); }

// A w x h PNG of one RGBA colour (zlib "stored" blocks: no compressor needed).
inline void WritePng(const std::filesystem::path& file, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < w; ++x) raw += {char(r), char(g), char(b), char(a)};
    }
    std::string z = "\x78\x01";
    // A stored block holds at most 65535 bytes, so larger pictures are split. The pos == 0 test
    // still gives an empty picture its one final block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement: 300 is written as 2C 01 D3
        // FE.
        z.push_back(char(n & 255));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 255));
        z.push_back(char((~n >> 8) & 255));
        z += raw.substr(pos, n);
        pos += n;
        if (last) break;
    }
    // Adler-32 of the uncompressed bytes, which ends the zlib stream, high byte first.
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    Put32(z, (s2 << 16) | s1);
    std::string ihdr;
    Put32(ihdr, uint32_t(w));
    Put32(ihdr, uint32_t(h));
    ihdr += {8, 6, 0, 0, 0};  // 8-bit RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    MakeDirs(file);
    std::ofstream(file, std::ios::binary) << png;
}

// A mono 16-bit sine of the given length.
inline void WriteWav(const std::filesystem::path& file, double seconds, double freq = 440, int rate = 22050) {
    const uint32_t n = uint32_t(seconds * rate);
    std::string d;
    // Copies the host's byte order, which matches WAV's on little-endian machines.
    auto u32 = [&](uint32_t v) { d.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { d.append(reinterpret_cast<const char*>(&v), 2); };
    d += "RIFF";
    // The size excludes the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36, plus two bytes a sample.
    u32(36 + n * 2);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    d += "data";
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(6.2831853 * freq * i / rate))));
    MakeDirs(file);
    std::ofstream(file, std::ios::binary) << d;
}
}  // namespace testfiles
