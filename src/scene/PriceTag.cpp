/*
 * Each LateUpdate picks one of three captions from the worn and owned state, and touches the label
 * and coin only on a change.
 */
#include "scene/PriceTag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "rewards/SkinStore.h"

void PriceTag::LateUpdate() {
    if (!coin || !amount) return;
    const GameControll* ctr = GameControll::Instance();
    const bool worn = ctr && ctr->data && ctr->data->currentSkinIDOnUse == skinId;
    const bool have = worn || SkinStore::IsOwned(skinId);
    const std::string& text = worn ? inUse : have ? owned : price;
    if (amount->text != text) amount->text = text;
    // Coin visibility is the opposite of ownership, so equal values mean it is stale.
    if (coin->activeSelf() == have) {
        coin->SetActive(!have);
        amount->gameObject()->transform.localPosition.x = have ? 0 : besideCoinX;
    }
}
