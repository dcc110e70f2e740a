/*
 * Counts hits for the zone in play and moves the level on through callbacks from its zones and
 * bridges. When the last ship has sunk, TargetsDrowned advances currentZone and switches the next
 * island on. Once risen, it calls ZoneSpawned, which switches the bridge on; the bridge's first
 * landed half calls BridgeSpawned, which sends the boy over and brings in the ships. RemoveBridge
 * starts the slide away, and BridgeRemoved then switches off the old island and bridge.
 */
#include "game/world/Level.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "game/core/ZoneTally.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/world/Bridge.h"
#include "game/world/PlayZone.h"

namespace game {

void Level::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    _transform = transform();
    ZoneNeedsBallsToHitTune();
    gameData->SetCurrentLevel(this);
    SpawnBoyAt(playerPos.at(0)->position());
    // Comes after SpawnBoyAt, since the ball may be taken from the boy registered there.
    gameData->SetBallPrefab(gameData->BallsRefToPlayers() ? gameData->Boy()->BallPrefab() : ball);
}

void Level::ZoneNeedsBallsToHitTune() {
    if (gameData->isEasyLevel()) return;
    for (float& need : zoneNeedBallsToHit) {
        double tuned = static_cast<double>(need) *
                       static_cast<double>(gameData->RateModifierCalculated()) * zoneNeedTuning;
        // Whole balls, and no more than an int can count, whatever factor was set.
        need = static_cast<float>(engine::SaturatingInt(tuned));
    }
}

void Level::SpawnBoyAt(const engine::Vector3& position) {
    engine::GameObject& character =
        Instantiate(gameData->CurrentPlayer(), position, engine::Quaternion(), &*_transform);
    gameData->SetBoy(character.GetComponentInChildren<game::Boy>());
}

// Past the last zone (the level is passed) there is no zone in play.
engine::Ref<PlayZone> Level::CurrentPlayZone() const {
    if (currentZone < 0 || currentZone >= static_cast<int>(playZones.size())) return {};
    return playZones[currentZone]->GetComponent<PlayZone>();
}

engine::Ref<engine::Transform> Level::CurrentPlayPos() const {
    if (currentZone < 0 || currentZone >= static_cast<int>(playerPos.size())) return {};
    return playerPos[currentZone];
}

int Level::CurrentZoneNeedBalls() const {
    // Goes negative when hits overshoot: 3 needed and 4 counted gives -1.
    return engine::SaturatingAdd(engine::SaturatingInt(zoneNeedBallsToHit.at(currentZone)),
                                 -engine::SaturatingInt(zoneBallsHitted.at(currentZone)));
}

int Level::CurrentZoneOpenNeed() const {
    engine::Ref<PlayZone> zone = CurrentPlayZone();
    // With 3 hits still needed and 2 promised by bombs in flight, 1 is open.
    return CurrentZoneNeedBalls() - (zone ? zone->PromisedBombHits() : 0);
}

float Level::ZoneProgress() const {
    return zoneBallsHitted.at(currentZone) / zoneNeedBallsToHit.at(currentZone);
}

bool Level::BallHitted() {
    zoneBallsHitted.at(currentZone) += 1;
    return ZoneTest();
}

bool Level::BombExploaded(int shipHits) {
    zoneBallsHitted.at(currentZone) += static_cast<float>(shipHits);
    return ZoneTest();
}

// Asked after every addition, so a hit past the need reports the zone closed again.
bool Level::ZoneTest() const {
    return !(zoneBallsHitted.at(currentZone) < zoneNeedBallsToHit.at(currentZone));
}

void Level::SpawnNewBoy() {
    SpawnBoyAt(playerPos.at(currentZone)->position());
}

void Level::NextZone() {
    // KillTargets sinks nothing itself, so currentZone stays put until the last ship reports in
    // through TargetsDrowned.
    CurrentPlayZone()->KillTargets();
}

void Level::TargetsDrowned() {
    world().Service<ZoneTally>().zonesPassed += 1;
    // Raised before the test: with finalZone 2, clearing zone 0 opens zone 1, and clearing zone 1
    // passes the level.
    currentZone += 1;
    if (currentZone >= finalZone) {
        gameCore->LevelPassed();
        return;
    }
    gameCore->NextStageBar();
    playZones.at(currentZone)->SetActive(true);
    gameData->AudioManager()->PlayStageRaise();
}

void Level::ZoneSpawned() {
    bridges.at(currentBridge)->SetActive(true);
    // From here on the bridge in use is currentBridge - 1, which RemoveBridge and BridgeRemoved
    // rely on.
    currentBridge += 1;
    gameData->AudioManager()->PlayStageRaise();
}

void Level::BridgeSpawned() {
    gameCore->MovePlayerToNextZone(playerPos.at(currentZone)->position());
    CurrentPlayZone()->SpawnTargets();
}

void Level::RemoveBridge() {
    // Gives -1 before any bridge has been raised, and the call then does nothing.
    int crossed = currentBridge - 1;
    if (crossed < 0 || crossed >= static_cast<int>(bridges.size())) return;
    bridges[crossed]->GetComponent<Bridge>()->RemoveBridge();
}

void Level::BridgeRemoved() {
    // currentZone moved on when the ships sank, so the island left behind is one lower.
    playZones.at(currentZone - 1)->SetActive(false);
    bridges.at(currentBridge - 1)->SetActive(false);
}

}  // namespace game
