/*
 * Turns the floor solid once the player is more than one unit above it. Update never makes it
 * passable again; only ResetLine does.
 */
#include "field/Linectr.h"

#include "engine/physics/EdgeCollider2D.h"
#include "engine/core/GameObject.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"

void Linectr::Start() {
    line = gameObject()->GetComponent<EdgeCollider2D>();
    if (GameObject* p = GameObject::FindWithTag("Player")) player = p->GetComponent<PlayerCtr>();
}

bool Linectr::isSolid() const { return gameObject()->layer() == Line::kSolidLayer; }

void Linectr::Update() {
    // Without a tagged player the layer is left as it is.
    if (!player) return;
    Vec3 pp = player->transform().position();
    Vec3 p = transform().position();
    if (pp.y <= p.y + 1) return;
    // Lines standing exactly at x = +-3 are side ledges: solid only on their side.
    if (p.x == 3) {
        if (pp.x > 0) gameObject()->SetLayer(Line::kSolidLayer);
    } else if (p.x == -3) {
        if (pp.x < 0) gameObject()->SetLayer(Line::kSolidLayer);
    } else if (!isSolid()) {
        gameObject()->SetLayer(Line::kSolidLayer);
    }
}

// Back to passable, so the player can rise through it until Update sees them above again.
void Linectr::ResetLine(int index) {
    enemy = nullptr;
    gameObject()->SetLayer(Line::kPassableLayer);
    id = index;
}
