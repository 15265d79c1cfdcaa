#!/usr/bin/env bash
# The include check refuses each kind of back-include and passes a tree that
# only points down. usage: back-includes.sh CHECK_LAYERS
set -uo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# case EXPECT DIR INCLUDE: a tree of one file under DIR with that include.
case_() {
    local expect=$1 dir=$2 inc=$3
    rm -rf "$tmp/src"
    mkdir -p "$tmp/src/$dir"
    printf '#pragma once\n#include "%s"\n' "$inc" >"$tmp/src/$dir/Probe.h"
    bash "$check" "$tmp/src" >/dev/null
    local rc=$?
    if { [ "$expect" = fail ] && [ "$rc" -eq 0 ]; } || { [ "$expect" = pass ] && [ "$rc" -ne 0 ]; }; then
        echo "expected $expect: $dir/ including $inc (exit $rc)"
        failures=$((failures + 1))
    fi
}

case_ fail field flow/GameControll.h
case_ fail field/enemies flow/AudioManager.h
case_ fail field rewards/SkinStore.h
case_ fail rewards flow/states/FSMSystem.h
case_ fail rewards flow/GameControllRecords.h
case_ fail rewards scene/GameScene.h
case_ fail engine/render flow/GameView.h
case_ fail engine/core widgets/MsgBoxControl.h
case_ fail widgets services/ApiRequests.h
case_ fail widgets flow/GameControll.h
case_ fail services field/PlayerCtr.h
case_ fail services GameEntry.h
case_ fail engine/render engine/ui/UiImage.h
case_ fail engine/core engine/render/Sprite.h
case_ fail engine/audio engine/net/Http.h
case_ fail engine/platform engine/java/JavaBridge.h
case_ fail engine/assets engine/render/images/Resources.h
case_ fail engine/audio engine/assets/Assets.h
case_ pass engine/render engine/assets/Assets.h
case_ pass engine/assets engine/audio/AudioClip.h
case_ pass engine/ui engine/render/Sprite.h
case_ pass engine/java engine/platform/App.h
case_ fail protocol engine/net/Md5.h
case_ fail engine/net protocol/Hex.h
case_ pass services protocol/Signature.h
case_ pass field engine/core/Component.h
case_ pass field field/Line.h
case_ pass rewards flow/GameControll.h
case_ pass flow field/PlayerCtr.h
case_ pass services widgets/MsgBoxControl.h
exit $((failures > 0))
