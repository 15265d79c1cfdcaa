/*
 * Animates the sprite and follows the effects setting; once the player is more than 15 above, it
 * deactivates itself with the animation rewound.
 */
#include "field/enemies/EnemyTop.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void EnemyTop::Update() {
    aniDelta += Time::deltaTime();
    ChangeAniSpr(moveList, 0.1f);
    if (player && PlayerY() > transform().position().y + 15) {
        gameObject()->SetActive(false);
        aniIndex = 0;
        aniDelta = 0;
    }
    if (enemySound) enemySound->SetEnabled(EffectsOn());
}
