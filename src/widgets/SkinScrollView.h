#pragma once
#include <array>

#include "widgets/CDScrollRing.h"

class SkinScrollViewGroup;

// The outer carousel of the skin store: four groups on children
// "Group0".."Group3", stepped by vertical swipes anywhere on the screen; a
// horizontal swipe steps the group at the ring's front instead.
class SkinScrollView : public CDScrollRing {
public:
    std::array<SkinScrollViewGroup*, kElementCount> m_listView{};

    void Awake() override;
    void LateUpdate() override;
    // group x 4 + the centred look of that group.
    int GetActiveLogicIndex() const override;
    // index is the flat look index, group x 4 + look.
    void MoveByIndex(int index) override;
    SkinScrollViewGroup* GetCardItem(int _idx) const;
    // A press event hook: true asks the swipe detection to start tracking.
    void OnPress(bool isPressed) {
        if (isPressed) m_bPressFlag = true;
    }

protected:
    void SetElementId(int element, int id) override;

private:
    void _OnCheckSlidItemsArea();
};
