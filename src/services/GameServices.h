#pragma once
#include "engine/core/Object.h"
#include "services/ApiRequests.h"
#include "services/GlobalData.h"
#include "services/SystemToolPlugin.h"
#include "services/TrackEventPlugin.h"
#include "widgets/MsgBoxControl.h"

class App;
class LoginManager;
class SharePlugin;
class Updater;

// The game's services for one app, alive from start-up to exit and across
// every scene load: the settings of the online services, the plugin bridges,
// the analytics events, the API requests, the message box queue, and the
// online components (LoginManager, Updater, SharePlugin). The game's entry
// creates it once the App exists and destroys it before the App; the
// components that use a service are handed this object.
//
// Destruction, in this order: the online components' objects (Updater,
// LoginManager, SharePlugin; their routines stop with them), the desktop
// stand-ins' hold on this app, the queue (requests left in it are dropped
// unanswered), the requests, the analytics, the plugin bridge, the settings.
class GameServices {
public:
    // Reads the settings from the app's config and makes the plugin bridges
    // (the desktop stand-ins are registered first).
    explicit GameServices(App& app);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    App& app() const { return app_; }
    GlobalData& settings() { return settings_; }
    const GlobalData& settings() const { return settings_; }
    SystemToolPlugin& systemTool() { return *systemTool_; }
    TrackEventPlugin& tracker() { return *tracker_; }
    const TrackEventPlugin& tracker() const { return *tracker_; }
    ApiRequests& requests() { return requests_; }
    MsgBoxControl& msgBox() { return msgBox_; }
    const MsgBoxControl& msgBox() const { return msgBox_; }

    // Creates LoginManager, then Updater, then SharePlugin in the scene, kept
    // across loads; LoginManager's and Updater's creation starts the visitor
    // login and the version check. The first scene's controller calls it;
    // later calls do nothing.
    void StartOnline();
    // Each of the three alone, created on the first call (tests of one).
    LoginManager* MakeLoginManager();
    Updater* MakeUpdater();
    SharePlugin* MakeSharePlugin();
    // The online components; nullptr before StartOnline.
    LoginManager* login() const { return login_.get(); }
    Updater* updater() const { return updater_.get(); }
    SharePlugin* share() const { return share_.get(); }

private:
    App& app_;
    GlobalData settings_;
    SystemToolPlugin::Owned systemTool_;
    TrackEventPlugin::Owned tracker_;
    ApiRequests requests_;
    MsgBoxControl msgBox_;
    Ref<LoginManager> login_;
    Ref<Updater> updater_;
    Ref<SharePlugin> share_;
};
