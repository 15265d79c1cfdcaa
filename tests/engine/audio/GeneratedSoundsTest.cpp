// Every sound the asset generator writes: no offset (a mix of offset sounds
// drifts off centre and loses headroom), loud enough, never at full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The samples of a 16-bit PCM mono WAV, -1..1; empty when it is not one.
std::vector<float> ReadPcm16(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened leaves d empty,
    // and the size test below then turns it away like any other non-WAV.
    std::ifstream f(file, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return out;
    uint16_t format = 0, channels = 0, bits = 0;
    // Walks the chunks, each a 4-byte id and a 4-byte length ahead of its body, and stops once
    // fewer than 8 bytes are left for another header. The format fields start at 0, so a data
    // chunk that comes before its fmt chunk is skipped.
    for (size_t at = 12; at + 8 <= d.size();) {
        uint32_t len = 0;
        std::memcpy(&len, d.data() + at + 4, 4);
        std::string id = d.substr(at, 4);
        at += 8;
        if (id == "fmt " && len >= 16) {
            std::memcpy(&format, d.data() + at, 2);
            std::memcpy(&channels, d.data() + at + 2, 2);
            std::memcpy(&bits, d.data() + at + 14, 2);
        } else if (id == "data" && format == 1 && channels == 1 && bits == 16) {
            // The length is cut to the bytes really there, so a truncated file can't be read past
            // its end. Halving drops an odd last byte: a length of 1000 with 7 bytes left gives 3
            // samples.
            size_t n = std::min<size_t>(len, d.size() - at) / 2;
            out.resize(n);
            for (size_t i = 0; i < n; ++i) {
                int16_t v;
                std::memcpy(&v, d.data() + at + i * 2, 2);
                out[i] = float(v) / 32768.0f;
            }
            return out;
        }
        // Chunk bodies are padded to an even size, so a 5-byte chunk moves on by 6. Without this
        // the next header would be read one byte early.
        at += len + (len & 1);
    }
    return out;
}
}  // namespace

TEST(GeneratedSoundsTest, EverySoundIsCentredAndBelowFullScale) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(fs::path(WHISKBOT_ASSET_DIR) / "Audio")) {
        if (e.path().extension() != ".wav") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::vector<float> s = ReadPcm16(e.path());
        ASSERT_FALSE(s.empty()) << "not 16-bit mono PCM";
        ++files;
        double sum = 0;
        float peak = 0;
        for (float x : s) {
            sum += x;
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_NEAR(sum / double(s.size()), 0.0, 0.002) << "offset";
        EXPECT_LT(peak, 0.98f) << "reaches full scale";
        EXPECT_GT(peak, 0.5f) << "too quiet to sit with the others";
    }
    // An empty folder would pass the loop without a single check; the count catches that.
    EXPECT_GE(files, 13) << "every clip of the sound table";
}
