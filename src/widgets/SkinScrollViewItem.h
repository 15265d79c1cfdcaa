#pragma once
#include "engine/core/Component.h"

// Marks one element of the inner carousel: whether it sits in the highlighted
// slot and which entry it stands for. Changes are announced to its object as
// "OnLogicIndexChanged".
class SkinScrollViewItem : public Cloneable<SkinScrollViewItem> {
public:
    bool m_bActive = false;
    int m_logicIndex = -100;
    int m_MaxCount = 1000;

    bool IsActive() const { return m_bActive; }
    void SetActiveItem(bool b) { m_bActive = b; }
    int GetLogicIndex() const { return m_logicIndex; }
    void SetLogicIndex(int index);
    int GetMaxItemCount() const { return m_MaxCount; }
    void SetMaxItemCount(int val);
};
