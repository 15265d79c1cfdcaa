#pragma once
#include "rewards/FuncControl.h"

// Placeholder until the store lands.
class SkinStore : public FuncControl {
public:
    using FuncControl::FuncControl;
    void CheckSkin() {}
    bool CheckEnoughtMoney() { return false; }
};
