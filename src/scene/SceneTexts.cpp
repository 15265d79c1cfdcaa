/*
 * Works out the label language afresh per call, using "en" without an App.
 */
#include "scene/SceneTexts.h"

#include "engine/platform/App.h"
#include "flow/SystemLanguage.h"

bool SceneInChinese() {
    App* app = App::Current();
    return IsChinese(ApplyLanguageRule(LanguageFromCode(app ? app->language() : "en")));
}
