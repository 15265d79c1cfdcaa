#pragma once
// What the play field needs from the game around it: a few values it reads
// and the events it reports. The controller implements it; field code knows
// the game only through this.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

class AudioSource;
class Camera;
class EnemyBottomKill;
class GameObject;
class Line;
class LineGroup;

// The effects the field plays.
enum class FieldSound { jump, followEnemyRdy, followEnemyJump };

class FieldHost {
public:
    // --- What the field reads ---
    virtual bool IsPlaying() const = 0;
    virtual bool IsOver() const = 0;
    // Invincible: contacts and hazards do not end the life.
    virtual bool IsHero() const = 0;
    virtual int CurrentScore() const = 0;
    virtual int SkinInUse() const = 0;
    // Cans eaten towards the next rush.
    virtual int CatCansHeld() const = 0;
    virtual LineGroup* Lines() const = 0;
    virtual EnemyBottomKill* BottomKill() const = 0;
    virtual Camera* FieldCamera() const = 0;
    virtual bool EffectsOn() const = 0;

    // --- The player ---
    virtual void PlayerEnable() = 0;
    virtual void PlayerRush() = 0;
    virtual void CameraMove(Vec3 playerPos) = 0;
    virtual void OverGame() = 0;
    // The player has reached floor `floor`, `gained` floors above its last one.
    virtual void Landed(int floor, int gained) = 0;
    // The player stands again; enemies and pickups below clearBelow go.
    virtual void Revived(float clearBelow) = 0;
    // The player touched a pickup object (a can, a coin or the revive card).
    virtual void PickedUp(GameObject* pickup) = 0;
    // On source when given, else on the effects source; silent while effects are off.
    virtual void PlayFieldSound(FieldSound s, AudioSource* source) = 0;

    // --- The floor builder ---
    virtual int LineGridDelta() const = 0;
    virtual bool IsReviveCardFloor(int floor) const = 0;
    virtual bool HoldsReviveCard() const = 0;
    virtual GameObject* PickupTemplate(bool gold) const = 0;
    virtual void SetWalls(float left, float right) = 0;
    virtual float WallLeftX() const = 0;
    virtual float WallRightX() const = 0;
    // A level floor: the per-level enemy counts start again.
    virtual void NewEnemyLevel() = 0;
    // Asks for an enemy on a new full floor; true when one was built.
    virtual bool SpawnEnemy(Line* l, Vec3 pos) = 0;
    virtual void ReviveCardOn(Vec3 pos) = 0;
    // A pickup placed on a floor, for the revive sweep and the state dump.
    virtual void AddPickup(GameObject* pickup) = 0;

protected:
    ~FieldHost() = default;
};
