/*
 * Gathers the counters kept by the weapon controller and the debris pieces into one value
 * snapshot.
 */
#include "game/weapons/WeaponReport.h"

#include "game/planet/DebrisPiece.h"
#include "game/weapons/WeaponController.h"

namespace game {

WeaponReport WeaponReport::Current() {
    WeaponReport report;
    report.weaponsFired = WeaponController::_weaponsFired;
    report.liveDebris = DebrisPiece::LiveCount();
    return report;
}

}  // namespace game
