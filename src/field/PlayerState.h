#pragma once

// What the player is doing; rush is declared for completeness, the rush
// flight itself is told by PlayerCtr::isRush.
enum class PlayerState : int { idle = 0, jump = 1, rdyToJump = 2, dead = 3, rush = 4 };

const char* PlayerStateName(PlayerState s);
