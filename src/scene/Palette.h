#pragma once
#include "engine/core/Math.h"

// The game's colours: a dusk-purple sky, cream cards with cocoa text and
// candy buttons.
namespace Palette {
inline constexpr Color SkyTop{0.20f, 0.16f, 0.42f, 1};
inline constexpr Color SkyBottom{0.96f, 0.55f, 0.45f, 1};
inline constexpr Color Card{1.00f, 0.96f, 0.88f, 1};
inline constexpr Color CardEdge{0.93f, 0.80f, 0.62f, 1};
inline constexpr Color Cocoa{0.36f, 0.22f, 0.16f, 1};
inline constexpr Color Dim{0.05f, 0.03f, 0.12f, 0.62f};
inline constexpr Color Orange{1.00f, 0.58f, 0.20f, 1};
inline constexpr Color Green{0.36f, 0.78f, 0.36f, 1};
inline constexpr Color Blue{0.30f, 0.62f, 0.95f, 1};
inline constexpr Color Pink{0.96f, 0.45f, 0.62f, 1};
inline constexpr Color Purple{0.58f, 0.42f, 0.90f, 1};
inline constexpr Color Grey{0.62f, 0.62f, 0.68f, 1};
inline constexpr Color Gold{1.00f, 0.80f, 0.22f, 1};
inline constexpr Color Shadow{0, 0, 0, 0.35f};
// How far the cycling tints (decorations, their fog and glow, the bloom) are
// eased toward white: the cycle's pure colours drawn as pastels.
inline constexpr float kSoftTint = 0.55f;
// Under light captions that sit on the sky's clouds.
inline constexpr Color TextShadow{0.16f, 0.10f, 0.34f, 0.85f};
}  // namespace Palette
