#pragma once

class GameControll;

// Builds the enemies' scene objects and hands them to the controller: the
// seven pool templates (inactive, in pool order, under "EnemyPool"), the
// bottom enemy "BottomKill" and the top enemy "TopKill" (inactive until
// dropped). Fills enemyPools, bottomKill, bottomKillObject and topEnemy.
void BuildFieldEnemies(GameControll* ctr);
