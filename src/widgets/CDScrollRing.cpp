/*
 * Moves a fixed ring of elements through captured slots to show a longer list of entries. Collect
 * must run first to fill the elements and slots, then Init sets the entry count. MoveOneTick
 * shifts the two start indices and starts the clock through _OnFillUI; _OnItemsMove, called once
 * per frame, blends the poses until the elements sit on their slots. m_MoveTimeLabor is the shared
 * state: -1 means idle, otherwise it is the seconds since the step began.
 */
#include "widgets/CDScrollRing.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace {
// Whole units, halves to the even integer (the default rounding mode).
float RoundEven(float v) { return std::nearbyint(v); }
float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
}  // namespace

void CDScrollRing::Collect(std::string_view prefix) {
    m_ActiveReceiver = gameObject();
    for (int i = 0; i < kElementCount; ++i) {
        std::string name = std::string(prefix) + char('0' + i);
        objs_[size_t(i)] = gameObject()->FindChild(name);
        if (!objs_[size_t(i)]) Log::Error("carousel " + gameObject()->name + ": no child " + name);
    }
    // With four elements this is (4 - 1) / 2 = 1, so the second slot is the highlighted one.
    m_HalfOffset = (kElementCount - 1) / 2;
    for (int i = 0; i < kElementCount; ++i) {
        stTransOrg& slot = m_listTransOrg[size_t(i)];
        // A missing child leaves its slot at the default layout, and later code skips the null
        // element.
        if (GameObject* g = objs_[size_t(i)]) {
            slot._position = g->transform.localPosition;
            slot._scale = g->transform.localScale;
            auto* group = g->GetComponent<CanvasGroup>();
            slot._alpha = group ? group->alpha : 1;
        }
    }
}

void CDScrollRing::Init(int count) {
    m_totalItemCnt = count;
    m_bClkingInside = false;
    m_MaxOffset = {0, 0};
    m_ClkPos = {0, 0};
    m_MoveTimeLabor = -1;
    m_bMoveLower = true;
    int m = MaxEntries();
    for (int i = 0; i < 3 && i < kElementCount; ++i) SetElementId(i, i);
    // The last two elements take the ids at the end of the list, so a leftward neighbour is ready
    // by wrap-around. For count 10 the ids end as 0, 1, 8, 9; for count 2, m is 4 and they are 0
    // to 3, so SetElementId can receive ids beyond count.
    SetElementId(kElementCount - 2, m - 2);
    SetElementId(kElementCount - 1, m - 1);
    OnInitActive();
    if (m_ActiveReceiver) m_ActiveReceiver->SendMessage("OnCDScrollSetActive", 0);
}

bool CDScrollRing::MoveOneTick(bool bLower) {
    if (m_MoveTimeLabor > -0.5f && m_MoveTimeLabor < 1.0f) return false;
    m_bMoveLower = bLower;
    int m = MaxEntries();
    // Adding m - 1 steps back by one without a negative remainder: with m = 10, entry 0 goes to 9
    // one way and to 1 the other.
    int e = (m_SceneStart + (bLower ? m - 1 : 1)) % m;
    // A list shorter than the ring has empty places: with 3 entries, stepping back from 0 gives 3
    // and is refused before either index changes.
    if (e >= m_totalItemCnt && m_totalItemCnt < kElementCount) return false;
    m_UIStart = (m_UIStart + (bLower ? kElementCount - 1 : 1)) % kElementCount;
    m_SceneStart = e;
    Log::Debug("update Data  : uistart= " + std::to_string(m_UIStart) + ", sceneStart=" + std::to_string(m_SceneStart) +
               " ");
    _OnFillUI();
    return true;
}

void CDScrollRing::_OnFillUI() {
    m_MoveTimeLabor = 0;
    if (m_ActiveReceiver) m_ActiveReceiver->SendMessage("OnCDScrollSetActive", m_SceneStart);
    // The element now standing in the highlighted slot; element numbers stay fixed while the slots
    // they occupy rotate.
    int h = (m_HalfOffset + m_UIStart) % kElementCount;
    for (int i = 0; i < kElementCount; ++i) {
        int e = (i + m_UIStart) % kElementCount;
        if (GameObject* g = objs_[size_t(e)]) g->SendMessage(e == h ? "OnActive" : "OnDisactive");
        OnFillElement(i, e, e == h);
    }
}

void CDScrollRing::Pose(int element, const stTransOrg& t, bool roundXY) {
    GameObject* g = objs_[size_t(element)];
    if (!g) return;
    Vec3 p = t._position;
    if (roundXY) p = {RoundEven(p.x), RoundEven(p.y), p.z};
    g->transform.localPosition = p;
    g->transform.localScale = t._scale;
    if (auto* group = g->GetComponent<CanvasGroup>()) group->alpha = t._alpha;
}

void CDScrollRing::PlaceAtSlots() {
    for (int i = 0; i < kElementCount; ++i) Pose((i + m_UIStart) % kElementCount, m_listTransOrg[size_t(i)], true);
}

void CDScrollRing::_OnItemsMove() {
    if (m_MoveTimeLabor < -0.5f) return;
    m_MoveTimeLabor += Time::deltaTime();
    // m_fMoveSpeed is a duration in seconds: at 0.25, 0.1 s gives t = 0.4. Zero or less finishes
    // the step at once.
    float t = m_fMoveSpeed > 0 ? m_MoveTimeLabor / m_fMoveSpeed : 1;
    if (t < 1) {
        float c = Clamp01(t);
        for (int i = 0; i < kElementCount; ++i) {
            int e = (i + m_UIStart) % kElementCount;
            // The slot the element held before the step. After a lower step from start 0,
            // m_UIStart is 3, so slot 1 holds element 0, which comes from slot 0.
            const stTransOrg& from =
                m_listTransOrg[size_t(m_bMoveLower ? (i + kElementCount - 1) % kElementCount : (i + 1) % kElementCount)];
            const stTransOrg& to = m_listTransOrg[size_t(i)];
            stTransOrg now;
            now._position = Vec3::Lerp(from._position, to._position, c);
            // Depth is not blended: it takes the target slot's value from the first frame.
            now._position.z = to._position.z;
            now._scale = Vec3::Lerp(from._scale, to._scale, c);
            now._alpha = from._alpha + (to._alpha - from._alpha) * c;
            Pose(e, now, true);
        }
        return;
    }
    // Marked idle before the hook runs, so OnSnapped sees moving() as false and may start the next
    // step.
    m_MoveTimeLabor = -1;
    PlaceAtSlots();
    OnSnapped(true);
}

void CDScrollRing::OnReset() {
    // Element i returns to slot i unrounded, exactly as captured. The count becomes 0, so Init is
    // needed before the ring is used again.
    for (int i = 0; i < kElementCount; ++i) Pose(i, m_listTransOrg[size_t(i)], false);
    m_bPressFlag = false;
    m_UIStart = 0;
    m_SceneStart = 0;
    m_totalItemCnt = 0;
}
