/*
 * Caches the controller's view and data, which must already be set.
 */
#include "rewards/FuncControl.h"

#include "flow/GameControll.h"

FuncControl::FuncControl(GameControll* c) : ctr(c), view(c->view), data(c->data) {}
