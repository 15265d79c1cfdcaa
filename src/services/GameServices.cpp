/*
 * Leads from the app's config to the running online components: the constructor makes the settings
 * and plugin bridges, and the components follow on demand, each on an object that outlives scene
 * loads. The destructor takes those objects down while the services they were handed still exist,
 * then has the process's bridge let go of the app.
 */
#include "services/GameServices.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/java/JavaBridge.h"
#include "engine/platform/App.h"
#include "services/DesktopPlugins.h"
#include "services/LoginManager.h"
#include "services/SharePlugin.h"
#include "services/Updater.h"

namespace {
SystemToolPlugin::Owned MakeSystemTool(App& app) {
    // Holds the app by reference, so the copies given to the bridge and the plugin must not be
    // called once the App is gone.
    auto openUrl = [&app](const std::string& url) {
        if (app.platform()) app.platform()->OpenURL(url);
    };
    DesktopPlugins::Use(JavaBridge::Current(), {app.dataDir(), openUrl});
    SystemToolPlugin::Owned tool = SystemToolPlugin::Create();
    tool->m_openUrl = openUrl;
    return tool;
}

// Returns filled settings so that the constructor's initializer list can load them before
// requests_ is bound to them.
GlobalData LoadSettings(const App& app) {
    GlobalData settings;
    settings.Load(app.config());
    return settings;
}

// A root object named kObjectName that survives scene loads, carrying a new T.
template <class T>
Ref<T> CreateOnline(App& app, GameServices& services) {
    GameObject* obj = app.scene().CreateObject(std::string(T::kObjectName));
    GameObject::DontDestroyOnLoad(obj);
    T* comp = obj->AddComponent<T>(services);
    T::Register(comp);
    return Ref<T>(comp);
}

template <class T>
void DestroyOnline(App& app, Ref<T>& comp) {
    // The object may already be gone, in which case only the reference is cleared.
    if (T* live = comp.get()) app.scene().DestroyImmediate(live->gameObject());
    comp.reset();
}
}  // namespace

// Members are built in the order the class declares them, so settings_ and systemTool_ must stay
// declared above requests_, which keeps references to both.
GameServices::GameServices(App& app)
    : app_(app), settings_(LoadSettings(app)), systemTool_(MakeSystemTool(app)),
      tracker_(TrackEventPlugin::Create()), requests_(settings_, *systemTool_) {}

GameServices::~GameServices() {
    DestroyOnline(app_, updater_);
    DestroyOnline(app_, login_);
    DestroyOnline(app_, share_);
    // The stand-ins forget this app: they outlive it in the process's bridge.
    DesktopPlugins::Use(JavaBridge::Current());
}

void GameServices::StartOnline() {
    MakeLoginManager();
    MakeUpdater();
    MakeSharePlugin();
}

LoginManager* GameServices::MakeLoginManager() {
    if (!login_.get()) login_ = CreateOnline<LoginManager>(app_, *this);
    return login_.get();
}

Updater* GameServices::MakeUpdater() {
    if (!updater_.get()) updater_ = CreateOnline<Updater>(app_, *this);
    return updater_.get();
}

SharePlugin* GameServices::MakeSharePlugin() {
    if (!share_.get()) share_ = CreateOnline<SharePlugin>(app_, *this);
    return share_.get();
}
