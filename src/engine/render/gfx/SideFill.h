#pragma once
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// Fills the bars beside a portrait game area in a wider output with the
// frame's own edges, stretched, blurred and dimmed, so the backdrop's art
// runs on to the window's edges; a soft shade marks the area's sides.
class SideFill {
public:
    explicit SideFill(SDL_Renderer* r) : renderer_(r) {}
    ~SideFill();
    SideFill(const SideFill&) = delete;
    SideFill& operator=(const SideFill&) = delete;

    // Draws into the current render target (outW x outH pixels) around the
    // game area x0..x0+areaW; frame is the game's target (fw x fh pixels).
    void Draw(SDL_Texture* frame, int fw, int fh, float x0, float areaW, int outW, int outH);

private:
    // The blur's chain: each step half the size of the one before.
    bool FitChain(int fw, int fh);
    void DropChain();
    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> chain_;
    int chainW_ = 0, chainH_ = 0;
};
