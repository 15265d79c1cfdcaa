#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "field/PlayerState.h"

class GameObject;
class FieldHost;
class SpriteRenderer;
class Collider2D;
class Rigidbody2D;
class Line;
class EnemyCtr;

// The pointer as the player reads it in one frame (logical pixels, origin
// bottom-left). Update fills it from Input; tests build it by hand.
struct PointerSample {
    bool down = false;  // went down this frame
    bool held = false;
    bool up = false;    // released this frame
    Vec2 pos;
};

// The player character: turns a press-drag-release gesture into a slingshot
// jump, flies the rush, wakes the bottom enemy when the player lingers, lands
// and scores on rope lines, dies on contacts, revives, and picks its frame of
// the skin in use.
class PlayerCtr : public Component {
public:
    // The player's collision layer; passable lines (layer 2) are ignored by it.
    static constexpr int kLayer = 8;
    static constexpr int kPassableLineLayer = 2;
    // Seconds on one floor before the bottom enemy starts to rise.
    static constexpr float kLingerSeconds = 4;
    // A contact this close above a line counts as standing on it.
    static constexpr float kStandHeight = 1.47f;

    // --- Input and jump, in declared order ---
    float maxPower = 0;        // scene value
    float maxNormalPower = 0;  // scene value
    SpriteRenderer* shake = nullptr;
    PlayerState state = PlayerState::idle;
    float jumpSensitiviy = 0;  // scene value: force per pixel of drag
    SpriteRenderer* spr = nullptr;
    FieldHost* ctr = nullptr;  // scene: the controller
    GameObject* arrowSprite = nullptr;
    Ref<Line> currentLine;
    Collider2D* playerCol = nullptr;
    Rigidbody2D* rig = nullptr;
    bool isRush = false;
    Vec2 downPos;
    Vec2 upPos;
    Vec2 arrow;
    Vec2 tempArrow;
    Vec2 jumpForce;
    bool isCtrForce = false;
    bool isJumping = false;
    float fillPowerDelta = 0;
    float stayTimeDetla = 0;
    std::vector<SpriteRenderer*> arrowList;  // element 0 is never switched
    Vec2 tempV2;
    float angel = 0;
    int maxArrowSprite = 0;

    // --- Contacts ---
    GameObject* learn = nullptr;
    Ref<EnemyCtr> killMeEnemy;
    int currentLineID = 0;
    Ref<Line> touchLine;
    int deadScore = 0;
    bool hasFireWork = false;

    // --- Animation and skins ---
    std::vector<SpritePtr> animaSkin;  // scene: one still per skin id
    std::map<int, GameObject*> trailDic;
    std::vector<SpritePtr> jumpAni, downAni, rdyToJump, idleAni1, idleAni2, idleAni3, deadAni;
    std::map<int, std::string> spriteType;
    float aniDeltaTime = 0.08f;   // scene value (SceneValues)
    float idleDeltaTime = 0.15f;  // scene value (SceneValues)
    int aniIndex = 0;
    float animaTime = 0;
    bool isfallDown = false;
    PlayerState tempState = PlayerState::jump;
    int idleIndex = 0;

    // --- Engine hooks ---
    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionStay2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // Puts the player back above its floor after a revive and clears the
    // enemies and pickups around it.
    void Revive();

    // The rush flight (PlayerRush.cpp): the body leaves the simulation and the
    // box turns into a trigger, so nothing stops or kills the flight.
    void StartRush();
    // One frame of the flight towards target, facing the screen's centre;
    // true on arrival, when the body is back in the simulation at rest.
    bool FlyRush(Vec3 target, float dt);

    // Skins: set-up once, loading whenever the skin in use changes, and the
    // per-frame image.
    void InitPlayerAni();
    void GetPlayerSprite();
    void CalculateAni();
    void CalculateAni(float dt, const PointerSample& p);

    // --- Steps of the per-frame routine, public so tests can drive them ---
    // Update is Step(Time::deltaTime(), the Input pointer).
    void Step(float dt, const PointerSample& p);
    void OnClickDown(const PointerSample& p);
    void OnHold(float dt, const PointerSample& p);
    void CauculateForce(float dt);
    void OnClickUp(const PointerSample& p);
    void ReleaseForce();
    static bool isMouseInScreen(Vec2 pos);
    // The linger timer that wakes the bottom enemy.
    void Linger(float dt);
    // Landing rules for one physics step's contact with a line.
    void TouchLine(Line* line);

    // How many arrow dots a jump force of this length shows.
    static int ArrowDotCount(float forceLength);

private:
    void ResetIdle();
    void RecordTakeOff();
    void Land(Line* line);
    void ShowFrame(const SpritePtr& s);
    float BodyVelocityY() const;
    bool Playing() const;
    bool Over() const;
};
