/*
 * Turns a press and release into one ring step and maps flat look indices onto a group and a look
 * inside it. Awake gathers the children and caches their inner groups; after that LateUpdate reads
 * the pointer before it moves the items. The swipe's state lives in members between frames, from
 * the press until the release picks which ring to step.
 */
#include "widgets/SkinScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "widgets/SkinScrollViewGroup.h"
#include "widgets/uiSkinGroup.h"

void SkinScrollView::Awake() {
    Collect("Group");
    for (int i = 0; i < kElementCount; ++i) {
        GameObject* g = ElementObject(i);
        // An entry stays null when the child or its component is absent, so users of GetCardItem
        // test the result.
        m_listView[size_t(i)] = g ? g->GetComponent<SkinScrollViewGroup>() : nullptr;
    }
    Init(kElementCount);
}

void SkinScrollView::LateUpdate() {
    if (m_totalItemCnt < 2) return;
    _OnCheckSlidItemsArea();
    _OnItemsMove();
}

int SkinScrollView::GetActiveLogicIndex() const {
    SkinScrollViewGroup* g = GetCardItem(m_SceneStart);
    // Group 2 with its inner ring at 3 gives 11.
    return m_SceneStart * 4 + (g ? g->m_SceneStart : 0);
}

SkinScrollViewGroup* SkinScrollView::GetCardItem(int _idx) const {
    return _idx >= 0 && _idx < kElementCount ? m_listView[size_t(_idx)] : nullptr;
}

void SkinScrollView::SetElementId(int element, int id) {
    if (GameObject* g = ElementObject(element))
        if (auto* group = g->GetComponent<uiSkinGroup>()) group->SetItem(id);
}

void SkinScrollView::MoveByIndex(int index) {
    // Index 6 selects group 1 here and look 2 below.
    m_UIStart = m_SceneStart = index / 4;
    PlaceAtSlots();
    if (SkinScrollViewGroup* g = GetCardItem(m_SceneStart)) g->MoveByIndex(index % 4);
}

// The whole screen is the swipe area: the largest displacement of a press
// decides, horizontal only when it clearly dominates.
void SkinScrollView::_OnCheckSlidItemsArea() {
    bool touching = false;
    Vec2 pos;
    if (Input::GetMouseButtonDown()) {
        pos = Input::mousePosition().xy();
        m_bPressFlag = true;
        touching = true;
    } else if (Input::GetMouseButton()) {
        pos = Input::mousePosition().xy();
        touching = true;
    }
    bool released = Input::GetMouseButtonUp();

    // The press frame only sets the anchor and clears the maxima; measuring starts on the next
    // frame.
    if (m_bPressFlag) {
        m_bPressFlag = false;
        m_bClkingInside = true;
        m_ClkPos = pos;
        m_MaxOffset = {0, 0};
        return;
    }
    if (!m_bClkingInside) return;
    if (touching && !released) {
        Vec2 d{pos.x - m_ClkPos.x, pos.y - m_ClkPos.y};
        // The sign is kept with the largest magnitude, so dragging 80 right and back to 10 still
        // counts as 80.
        if (std::fabs(d.x) > std::fabs(m_MaxOffset.x)) m_MaxOffset.x = d.x;
        if (std::fabs(d.y) > std::fabs(m_MaxOffset.y)) m_MaxOffset.y = d.y;
        return;
    }
    m_bClkingInside = false;
    float x = m_MaxOffset.x, y = m_MaxOffset.y;
    // Equal displacements fall to the vertical branch.
    if (std::fabs(x) > std::fabs(y)) {
        if (std::fabs(x) >= kSwipeThreshold)
            if (SkinScrollViewGroup* g = GetCardItem(m_UIStart)) g->MoveOneTick(x > 0);
    } else if (std::fabs(y) >= kSwipeThreshold) {
        MoveOneTick(y <= 0);
    }
    m_MaxOffset = {0, 0};
}
