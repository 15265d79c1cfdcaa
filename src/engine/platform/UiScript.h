#pragma once

class App;

// Script and query support for UI objects: sets app.uiCenter (screen centre of
// a UI object, for "tap") and app.describe (adds "text" for labels,
// "interactable" for buttons and toggles, "isOn" for toggles) and app.layout
// (the script's "layout": every drawn UI node's screen rect), chaining any
// describe hook already set. CreatePlatform installs it on the live app;
// games that set their own hooks call it again first.
void InstallUiScriptHooks(App& app);
