#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

// Engine modules (physics, presentation) that hook into the frame loop and
// hear about objects leaving the scene.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    // The scene's content is about to be torn down for a load.
    virtual void BeforeSceneUnload() {}
};

// The one scene: root objects, the registry of components in creation order,
// deferred destruction and deferred loads.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Active();
    static void SetActive(Scene* s);

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, GameObject* parent);

    // Builds the scene now: every Awake runs after the builder returns, before
    // any Start. Objects marked to survive loads are kept.
    void Load(Builder builder);
    // Rebuilds with the last builder at the end of the current frame.
    void RequestReload();
    bool reloadPending() const { return reloadPending_; }
    int loadCount() const { return loadCount_; }

    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* comp);
    // Destroys obj and its subtree now, outside the frame: for an owner
    // tearing down its objects when no frame is left to run.
    void DestroyImmediate(GameObject* obj) {
        if (obj) DestroyNow(obj);
    }
    void DestroyAll();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    GameObject* FindPath(std::string_view path) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    size_t objectCount() const;

    // Frame phases, called by the app in order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunOnGUI();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    // Deferred destroys due by now, then a pending reload.
    void EndFrame();

    // Visits live components that are enabled on active objects, in creation order.
    template <class F>
    void ForEachActive(F&& f) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && c->enabled_ && c->awoken_ && c->owner_->activeInHierarchy_) f(c);
        }
    }

    // The scene's instance of an engine module, created and registered on first
    // use and destroyed with the scene (after its objects).
    template <class T>
    T& GetOrCreateSystem() {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        ownedSystems_.push_back(std::move(made));
        AddSystem(&ref);
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void AddSystem(EngineSystem* s) { systems_.push_back(s); }
    void RemoveSystem(EngineSystem* s);
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // Engine side: component bookkeeping used by GameObject.
    void Register(Component* c);
    void Unregister(Component* c);
    void OnActivated(Component* c);
    void OnDeactivated(Component* c);
    bool loading() const { return deferAwake_ > 0; }
    // Something may have become ready to start: the next RunStarts looks.
    void StartsDue() { startsDue_ = true; }

private:
    friend class GameObject;
    void DestroyNow(GameObject* obj);
    void TearDownSubtree(GameObject* obj);
    void Compact();
    void AwakeFrom(size_t fromIndex);
    // Calls hook on the started, enabled components on active objects that
    // have it, in creation order.
    template <class F>
    void RunHook(int list, F&& hook) {
        std::vector<Component*>& v = hooked_[list];
        for (size_t i = 0; i < v.size(); ++i) {
            Component* c = v[i];
            if (c && c->enabled_ && c->awoken_ && c->started_ && c->owner_->activeInHierarchy_) hook(c);
        }
    }
    void Unlist(Component* c, int list);
    GameObject* CopyTree(const GameObject* src, GameObject* parent, RefRemap& map);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    size_t deadComponents_ = 0;
    // Per hook, the components that have it (and, last, those not started
    // yet), in creation order; holes where components left, closed by Compact.
    std::vector<Component*> hooked_[Component::kHookLists];
    struct PendingDestroy {
        Ref<Object> target;
        GameObject* obj;
        Component* comp;
        double at;
    };
    std::vector<PendingDestroy> pending_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    Builder builder_;
    int deferAwake_ = 0;
    // Components waiting in inactive panels stay listed for good: the list is
    // walked only when a component was added, enabled or activated since.
    bool startsDue_ = false;
    bool reloadPending_ = false;
    int loadCount_ = 0;
};
