#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"

// On each element of an inner carousel: its picture and the skin entry it shows.
class uiSkinItem : public Cloneable<uiSkinItem> {
public:
    UiImage* m_Image = nullptr;  // scene
    int m_id = 0;
    void SetItem(int id) { m_id = id; }
    void RemapRefs(RefRemap& map) override { map(m_Image); }
};
