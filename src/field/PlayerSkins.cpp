/*
 * Maps skin and animal numbers to names through two tables that must keep the same animal order.
 */
#include "field/PlayerSkins.h"

namespace {
const char* const kAnimals[PlayerSkins::kAnimalCount] = {"Cat", "Dog", "Frog", "Mouse"};
const char* const kTrails[PlayerSkins::kAnimalCount] = {"TrailCat", "TrailDog", "TrailFrog", "TrailMouse"};
}  // namespace

std::string PlayerSkins::FolderName(int skinId) {
    if (skinId < 0 || skinId >= kSkinCount) return {};
    // Id 6 gives 6 / 4 = 1 and 6 % 4 + 1 = 3, hence "Animal_Dog3Sprite".
    return std::string("Animal_") + kAnimals[skinId / kSkinsPerAnimal] + std::to_string(skinId % kSkinsPerAnimal + 1) +
           "Sprite";
}

const char* PlayerSkins::TrailName(int animal) {
    return animal >= 0 && animal < kAnimalCount ? kTrails[animal] : "";
}
