/*
 * Shows a longer run of entries on four reused elements. It reads no input: the outer carousel
 * steps it or jumps it by index, and LateUpdate only carries the movement on. After a snap or a
 * jump, the elements on both sides of the front one get the ids of the entries they now stand for.
 */
#include "widgets/SkinScrollViewGroup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "widgets/SkinScrollViewItem.h"
#include "widgets/uiSkinItem.h"

void SkinScrollViewGroup::Awake() {
    Collect("Item");
    for (int i = 0; i < kElementCount; ++i) {
        GameObject* g = ElementObject(i);
        m_listView[size_t(i)] = g ? g->GetComponent<SkinScrollViewItem>() : nullptr;
        // The elements start with logic indices -1, 0, 1 and 2.
        if (m_listView[size_t(i)]) m_listView[size_t(i)]->SetLogicIndex(i - 1);
    }
    Init(kElementCount);
}

void SkinScrollViewGroup::LateUpdate() {
    if (m_totalItemCnt >= 2) _OnItemsMove();
}

SkinScrollViewItem* SkinScrollViewGroup::GetCardItem(int _idx) const {
    return _idx >= 0 && _idx < kElementCount ? m_listView[size_t(_idx)] : nullptr;
}

void SkinScrollViewGroup::SetElementId(int element, int id) {
    if (GameObject* g = ElementObject(element))
        if (auto* item = g->GetComponent<uiSkinItem>()) item->SetItem(id);
}

void SkinScrollViewGroup::OnInitActive() {
    if (SkinScrollViewItem* item = GetCardItem(m_HalfOffset)) item->SetActiveItem(true);
}

void SkinScrollViewGroup::OnFillElement(int slot, int element, bool highlighted) {
    SkinScrollViewItem* item = GetCardItem(element);
    if (!item) return;
    item->SetActiveItem(highlighted);
    // Truncated remainder, as the entry numbering allows negatives.
    int r = m_totalItemCnt != 0 ? (m_SceneStart - m_HalfOffset) % m_totalItemCnt : 0;
    // With m_SceneStart 0, m_HalfOffset 1 and 5 entries, r is -1, so slot 0 gets -1 and slot 2
    // gets 1.
    item->SetLogicIndex(slot + r);
}

void SkinScrollViewGroup::OnSnapped(bool fromStep) { RefreshNeighbours(fromStep); }

void SkinScrollViewGroup::RefreshNeighbours(bool log) {
    int n = kElementCount, m = MaxEntries();
    // Adding n first keeps the left index from going negative: with m_UIStart 0 and m_HalfOffset
    // 1, left is element 3 and right is element 1.
    int left = (m_UIStart + n - m_HalfOffset) % n, right = (m_HalfOffset + m_UIStart) % n;
    // The ids wrap over the entry count instead of the element count, so with 10 entries and
    // m_SceneStart 0 the left id is 9. The count must not be zero.
    int leftId = (m + m_SceneStart - m_HalfOffset) % m, rightId = (m_SceneStart + m_HalfOffset) % m;
    SetElementId(left, leftId);
    SetElementId(right, rightId);
    if (!log) return;
    GameObject* l = ElementObject(left);
    GameObject* r = ElementObject(right);
    std::string line = "Last update Texture: leftogj=" + (l ? l->name : std::string()) + " withLogic" +
                       std::to_string(leftId) + "  ,rightobj=" + (r ? r->name : std::string()) + " withLogic" +
                       std::to_string(rightId);
    for (int i = 0; i < n; ++i) Log::Debug(line);
}

void SkinScrollViewGroup::MoveByIndex(int index) {
    // The outer carousel passes index % 4, so one number can name both the front element and its
    // entry.
    m_UIStart = m_SceneStart = index;
    PlaceAtSlots();
    RefreshNeighbours(false);
}
