// The rush flight: the player flies it; arriving ends the invulnerability.
#include "engine/core/Time.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"

void GameControll::PlayerRush() {
    if (player->FlyRush(newRushPos, Time::deltaTime())) BeHero();
}
