#pragma once
#include "engine/core/Component.h"

// On each element of the outer carousel: the group entry it shows.
class uiSkinGroup : public Cloneable<uiSkinGroup> {
public:
    int m_groupID = 0;
    void SetItem(int id) { m_groupID = id; }
};
