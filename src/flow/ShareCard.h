#pragma once
#include <string>

#include "engine/core/Routine.h"

class GameControll;

// The share card: the run's score and the QR code of the share address on
// view, the picture handed to the share plugin, and the card closed by the
// back key. The controller owns it and starts its routine.
class ShareCard {
public:
    explicit ShareCard(GameControll& ctr) : ctr_(ctr) {}

    Routine ShareRoutine();
    // Puts the QR code of the share address on view.erweima (made once per address).
    void ShowShareCode();
    // Per frame: the back key closes an open card.
    void CloseShareCardOnBack();

private:
    GameControll& ctr_;
    std::string shareCodeUrl;
};
