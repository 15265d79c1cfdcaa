#pragma once
#include "engine/core/Math.h"

class GameControll;

// The run against the records: the floating marks of today's best, the last
// run's score and the all-time best (placed once in range, animated once
// reached, the firework on beating the best), and at the end of a run the
// new records stored and the best uploaded. The controller owns it; it
// reads the controller's data, view and player.
class RunRecords {
public:
    explicit RunRecords(GameControll& ctr) : ctr_(ctr) {}

    // Where each mark was last placed.
    Vec3 todayPos, todayLast, topBest;
    double startTime = 0;  // the run's start, seconds since 1970-01-01 local time

    // The player has landed on floor: reached marks animate.
    void FloorReached(int floor);
    // Places each mark whose record has come into range above the player.
    void CheckNewScoreMark();
    // Stores the run's score as the last one and, when higher, today's best.
    void CheckBestToday();
    // Stores and uploads a new all-time best; false when the run did not beat it.
    bool CheckBestScore();
    void GetStartGameTime();

private:
    GameControll& ctr_;
};
