/*
 * Stores an element's entry index and entry limit, and messages its object about them.
 */
#include "widgets/SkinScrollViewItem.h"

#include "engine/core/GameObject.h"

void SkinScrollViewItem::SetLogicIndex(int index) {
    bool changed = index != m_logicIndex;
    m_logicIndex = index;
    if (changed) gameObject()->SendMessage("OnLogicIndexChanged");
}

// Unlike SetLogicIndex, this sends the message even when the value is unchanged.
void SkinScrollViewItem::SetMaxItemCount(int val) {
    m_MaxCount = val;
    gameObject()->SendMessage("OnLogicIndexChanged");
}
