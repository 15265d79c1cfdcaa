#include "GameEntry.h"

Scene::Builder SetUpGame(App&) {
    return [](Scene&) {};
}
