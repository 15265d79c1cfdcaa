#pragma once
#include <cstdint>
#include <vector>

// Shrinks 32-bit pixels with alpha in the fourth byte (ARGB8888 words or
// RGBA bytes alike) by area averaging: each destination pixel is the
// coverage-weighted mean of the source pixels under it, weighted by alpha,
// so transparent neighbours leave no dark fringe. Source rows arrive one at
// a time, top first (as a decoder produces them), and only two destination
// rows are being summed at once, so a big picture needs no full copy.
// The destination is at most as large as the source in each direction.
// An exact halving both ways sums in integers, with the same result.
class RowShrinker {
public:
    // anyRatio: always the general filter (to compare the halving with it).
    RowShrinker(int sw, int sh, int dw, int dh, uint8_t* dst, int dpitch, bool anyRatio = false);
    void Push(const uint8_t* row);  // the next source row, sw pixels

private:
    struct Tap {
        int from, count;  // source span
        int firstWeight;  // index into the weights
    };
    static void Spans(int sn, int dn, std::vector<Tap>& taps, std::vector<float>& weights);
    void Add(int y, const uint8_t* row, int r, std::vector<float>& acc) const;
    void Emit(int y, const std::vector<float>& acc);
    void PushHalf(const uint8_t* row);

    int sw_, sh_, dw_, dh_, dpitch_;
    uint8_t* dst_;
    std::vector<Tap> across_, down_;
    std::vector<float> wx_, wy_;
    std::vector<float> acc_, next_;  // sums of destination rows y_ and y_ + 1
    int y_ = 0, r_ = 0;              // destination row being finished, next source row
    bool half_ = false;
    std::vector<uint32_t> sums_;  // halving: alpha-weighted colours and alpha of row y_
};

// The same for a whole picture in memory.
void DownscalePixels(const uint8_t* src, int sw, int sh, int spitch, uint8_t* dst, int dw, int dh, int dpitch);
