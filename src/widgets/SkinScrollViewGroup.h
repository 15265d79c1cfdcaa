#pragma once
#include <array>

#include "widgets/CDScrollRing.h"

class SkinScrollViewItem;

// The inner carousel: the looks of one group on children "Item0".."Item3",
// stepped by the outer carousel's horizontal swipes.
class SkinScrollViewGroup : public CDScrollRing {
public:
    std::array<SkinScrollViewItem*, kElementCount> m_listView{};

    void Awake() override;
    void LateUpdate() override;
    int GetActiveLogicIndex() const override { return m_SceneStart; }
    void MoveByIndex(int index) override;
    // nullptr outside 0..3.
    SkinScrollViewItem* GetCardItem(int _idx) const;

protected:
    void SetElementId(int element, int id) override;
    void OnInitActive() override;
    void OnFillElement(int slot, int element, bool highlighted) override;
    void OnSnapped(bool fromStep) override;

private:
    void RefreshNeighbours(bool log);
};
