#pragma once
#include <string>

// The sixteen looks: id = 4 x animal + variant; each has its resource folder
// under "Sprites/" and each animal its trail object on the player.
namespace PlayerSkins {
inline constexpr int kSkinCount = 16;
inline constexpr int kSkinsPerAnimal = 4;
inline constexpr int kAnimalCount = 4;

// "Animal_Cat1Sprite" ... "Animal_Mouse4Sprite"; empty outside 0..15.
std::string FolderName(int skinId);
// "TrailCat", "TrailDog", "TrailFrog", "TrailMouse"; empty outside 0..3.
const char* TrailName(int animal);
// The seven frame sets of a look, as resource sub-folders.
inline constexpr const char* kFrameSets[] = {"Idle1", "Idle2", "Idle3", "Jump2", "RdyToJump", "Dead", "Down"};
}  // namespace PlayerSkins
