#pragma once
#include "engine/render/Sprite.h"

// A picture drawn by a part above render (a UI image) that an Animator on
// its object drives: the frame it shows and its alpha.
class AnimatedPicture {
public:
    virtual ~AnimatedPicture() = default;
    virtual void ShowFrame(const SpritePtr& frame) = 0;
    virtual void SetAlpha(float alpha) = 0;
};
