#include "game/weapons/WeaponReport.h"

#include "game/planet/DebrisPiece.h"
#include "game/weapons/WeaponController.h"

WeaponReport WeaponReport::Current() {
    WeaponReport report;
    report.weaponsFired = WeaponController::_weaponsFired;
    report.liveDebris = DebrisPiece::LiveCount();
    return report;
}
