/*
 * Shows the save-trouble tip in the player's language when the store hands over a notice.
 */
#include "flow/SaveTroubleTip.h"

#include "engine/storage/Settings.h"
#include "flow/GameControll.h"

void TellOnceWhenProgressCannotBeSaved(GameControll& ctr) {
    if (!ctr.Store().TakeSaveTroubleNotice()) return;
    ctr.AdswrongTip(ctr.CurrentIsCN() ? kSaveTroubleTipZh : kSaveTroubleTipEn);
}
