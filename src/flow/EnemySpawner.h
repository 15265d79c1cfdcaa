#pragma once
#include "engine/core/Math.h"

class GameControll;
class Line;

// Chooses and builds the enemies of each new full floor by the score band,
// and arms, then drops, the top enemy after its warning. The controller owns
// it; it reads the controller's score, pool templates, player, walls and view.
class EnemySpawner {
public:
    explicit EnemySpawner(GameControll& ctr) : ctr_(ctr) {}

    int spawnAIIndex = 0;           // the pool entry of the last choice
    bool needSpwan2StandAi = false;  // the last choice was a standing pair
    bool needSpawn2FlyAI = false;    // ... a flying pair
    bool hasNewEnemy = false;        // the last request built one
    bool topEnemyIsRdy = false;      // the warning shows; the drop is due
    float topEnemyDelta = 0;         // seconds since the warning
    float topEnemyX = 0;             // where the top enemy drops

    // One new full floor's enemies (none, one or a pair) on l around newPos.
    void CauculateAiSpawn(Line* l, Vec3 newPos);
    // Shows the warning on the player's side and arms the drop.
    void WhenToLiveTopEnemy();
    // Per frame while playing: drops the armed top enemy once its delay is over.
    void TopEnemyLive();
    // Disarms the drop (the life has ended).
    void Disarm();

private:
    void BuildEnemy(Vec3 newPos, Line* l);
    GameControll& ctr_;
};
