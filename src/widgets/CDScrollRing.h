#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;

enum class enumCDScrollType { enumCDScrollType_Horizontal = 0, enumCDScrollType_Vertical = 1 };

// One slot of a carousel: the layout an element takes there.
struct stTransOrg {
    Vec3 _position;
    Vec3 _scale{1, 1, 1};
    float _alpha = 1;
};

// Shared motion of the two skin carousels: a fixed ring of elements rotated
// through the slots captured from them at creation. Each accepted step
// animates every element from its old slot to its new one. The derived
// carousels say which children are the elements and which ids they show.
class CDScrollRing : public Component {
public:
    static constexpr int kElementCount = 4;
    static constexpr float kSwipeThreshold = 30;

    enumCDScrollType m_ScrollType = enumCDScrollType::enumCDScrollType_Horizontal;
    GameObject* m_ActiveReceiver = nullptr;
    float m_fMoveSpeed = 0.25f;
    int m_totalItemCnt = 0;
    std::array<stTransOrg, kElementCount> m_listTransOrg{};
    int m_UIStart = 0;
    int m_SceneStart = 0;
    int m_HalfOffset = 0;
    bool m_bClkingInside = false;
    Vec2 m_MaxOffset;
    Vec2 m_ClkPos;
    bool m_bMoveLower = true;
    float m_MoveTimeLabor = -1;
    bool m_bPressFlag = false;

    void Init(int count);
    virtual int GetActiveLogicIndex() const = 0;
    // Starts one animated step; false when one is still running or the ring
    // would move into an empty place.
    bool MoveOneTick(bool bLower);
    virtual void MoveByIndex(int index) = 0;
    void OnReset();
    bool moving() const { return m_MoveTimeLabor > -0.5f; }

protected:
    // Collects the children prefix + "0".."3" and captures their slots.
    void Collect(std::string_view prefix);
    GameObject* ElementObject(int i) const { return i >= 0 && i < kElementCount ? objs_[size_t(i)] : nullptr; }
    // The id an element shows (the group or skin entry).
    virtual void SetElementId(int element, int id) = 0;
    // Inner carousel: the highlighted flag at Init.
    virtual void OnInitActive() {}
    // Called by the fill for each slot with its element.
    virtual void OnFillElement(int /*slot*/, int /*element*/, bool /*highlighted*/) {}
    // Called when the ring has been placed exactly on its slots; fromStep is
    // false for a jump.
    virtual void OnSnapped(bool /*fromStep*/) {}

    void _OnItemsMove();
    void _OnFillUI();
    // Every element e := (i + m_UIStart) mod N exactly at slot i.
    void PlaceAtSlots();
    int MaxEntries() const { return m_totalItemCnt > kElementCount ? m_totalItemCnt : kElementCount; }

private:
    void Pose(int element, const stTransOrg& t, bool roundXY);
    std::array<GameObject*, kElementCount> objs_{};
};
