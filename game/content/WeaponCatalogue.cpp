/*
 * Holds the game's weapons as a table fixed at compile time and puts them into a scene. Each row
 * joins a weapon's name, tab, icon and starting values with two function pointers, one that finds
 * its component on an object and one that builds its object through the list builder. Compile-time
 * checks keep the rows, tabs, icons and palette consistent, so the lookups can rely on them. Scene
 * setup first creates the objects that the builder needs, then runs the rows through it in table
 * order.
 */
#include "game/content/WeaponCatalogue.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/content/WeaponListBuilder.h"
#include "game/core/ParticlePooler.h"
#include "game/core/utilities/PoolManager.h"
#include "game/weapons/Antimatter.h"
#include "game/weapons/Borders.h"
#include "game/weapons/Drill.h"
#include "game/weapons/FreezeRay.h"
#include "game/weapons/GaussGun.h"
#include "game/weapons/Laser.h"
#include "game/weapons/LaserBlast.h"
#include "game/weapons/LaserTemplates.h"
#include "game/weapons/MeteorShowerSpawner.h"
#include "game/weapons/NukeSpawner.h"
#include "game/weapons/NukeTemplates.h"
#include "game/weapons/Railgun.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;

namespace {

using Panel = WeaponCustomisationController::WeaponCustomisationType;

// Gives each weapon class a plain function of one common type, so that a constexpr row can store
// its address. The found component converts to its WeaponBase on return.
template <class Weapon>
WeaponBase* ClassOf(GameObject& object) {
    return object.GetComponent<Weapon>();
}

// The prefab's maker is a template argument, so each prefab gets its own function without
// captures, which fits the row's Build pointer. The prefab is asked for only when the row is
// built, not when the table is made.
template <const Prefab& (*MakePrefab)()>
GameObject* Held(WeaponListBuilder& builder) {
    return builder.Hold(MakePrefab());
}

// Works like Held, but registers the prefab as a template with the builder instead of having it
// held.
template <const Prefab& (*MakePrefab)()>
GameObject* Spawned(WeaponListBuilder& builder) {
    return builder.MakeTemplate(MakePrefab());
}

// The railgun's slugs and the meteor shower's meteors come from pools made with the scene.
GameObject* HeldRailgun(WeaponListBuilder& builder) {
    // The object must be held first: the pool's template is then written into the Railgun
    // component of that very object.
    GameObject* object = builder.Hold(LaserTemplates::Railgun());
    object->GetComponent<Railgun>()->_railgunProjectile =
        builder.MakePoolTemplate(LaserTemplates::RailgunSlug(), 40);
    return object;
}

GameObject* HeldMeteorShower(WeaponListBuilder& builder) {
    GameObject* object = builder.Hold(LaserTemplates::MeteorShowerSpawner());
    // Same wiring as the railgun, with a pool sized for 60 meteors instead of 40 slugs.
    object->GetComponent<MeteorShowerSpawner>()->_meteorShower =
        builder.MakePoolTemplate(LaserTemplates::Meteor(), 60);
    return object;
}

// The salvo's missiles come from a pool, and their explosions are replayed by the scene's
// particle pooler.
GameObject* SpawnedMissiles(WeaponListBuilder& builder) {
    GameObject* poolerObject = GameObject::Create("ParticlePooler");
    auto* pooler = poolerObject->AddComponent<ParticlePooler>();
    // The blast template is made as a child of the pooler's own object, so it belongs to that
    // object's hierarchy and not to the builder's templates.
    pooler->missileBlast = NukeTemplates::MissileBlast().CreateTemplate(&poolerObject->GetTransform());
    // This field is static, unlike the pool templates of the railgun and the meteor shower, which
    // sit on one component. Building the missiles again replaces it for the whole class.
    NukeSpawner::_sceneMissileTemplate =
        builder.MakePoolTemplate(NukeTemplates::Missile(), NukeTemplates::kMissilePoolCapacity);
    return builder.MakeTemplate(NukeTemplates::MissileLauncher());
}

// The weapon class is named once, as the template argument, and becomes the row's component
// finder; the other values pass through unchanged.
template <class Weapon>
constexpr WeaponRow Row(std::string_view entryName, WeaponTab tab, UiIcon icon, std::string_view labelKey,
                        Panel panel, WeaponRow::Initial initial, WeaponRow::Build build) {
    return {entryName, &ClassOf<Weapon>, tab, icon, labelKey, panel, initial, build};
}

// Build() adds the weapons in this order. Cluster is -1 in the rows whose panel is not
// Panel::Cluster; the two rows with that panel start at 5 and 4. A new row also needs its own icon
// in the weapons' run of UiIcon, or the checks below stop the build.
constexpr std::array kRows{
    Row<Laser>("Laser", WeaponTab::Beams, UiIcon::Laser, "weapon_laser", Panel::Beam,
               {.colourIndex = 0, .intensity = 2.0f, .speed = 1.0f, .cluster = -1},
               &Held<&LaserTemplates::Laser>),
    Row<FreezeRay>("FreezeRay", WeaponTab::Beams, UiIcon::FreezeRay, "weapon_freeze_ray", Panel::Beam,
                   {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = -1},
                   &Held<&LaserTemplates::FreezeRay>),
    Row<GaussGun>("GaussGun", WeaponTab::Beams, UiIcon::GaussGun, "weapon_gauss_gun", Panel::Disabled,
                  {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = -1},
                  &Held<&LaserTemplates::GaussGun>),
    Row<Railgun>("Railgun", WeaponTab::Beams, UiIcon::Railgun, "weapon_railgun", Panel::Disabled,
                 {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = -1}, &HeldRailgun),
    Row<MeteorShowerSpawner>(
        "MeteorShower", WeaponTab::Rocks, UiIcon::MeteorShower, "weapon_meteor_shower", Panel::Cluster,
        {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = 5}, &HeldMeteorShower),
    // The salvo's label is the nukes'.
    Row<NukeSpawner>("Missiles", WeaponTab::Explosives, UiIcon::Missiles, "weapon_nukes", Panel::Cluster,
                     {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = 4}, &SpawnedMissiles),
    Row<Antimatter>("Antimatter", WeaponTab::Explosives, UiIcon::Antimatter, "weapon_antimatter",
                    Panel::Disabled, {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = -1},
                    &Spawned<&NukeTemplates::AntimatterCharge>),
    Row<LaserBlast>("LaserBlast", WeaponTab::Explosives, UiIcon::LaserBlast, "weapon_laser_blast",
                    Panel::Projectile, {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = -1},
                    &Spawned<&NukeTemplates::LaserBolt>),
    Row<Drill>("Drill", WeaponTab::Explosives, UiIcon::Drill, "weapon_drill", Panel::Disabled,
               {.colourIndex = 0, .intensity = 1.0f, .speed = 1.0f, .cluster = -1},
               &Spawned<&NukeTemplates::DrillBit>),
};

// Tab() uses the enum value as the index, so the entries must stand in the order of WeaponTab. The
// checks below compare counts, icons and names, but not this order.
constexpr std::array<WeaponTabRow, static_cast<size_t>(WeaponTab::Count)> kTabs{{
    {"Beams", "weapon_tab_beams", UiIcon::TabBeams},
    {"Explosives", "weapon_tab_explosives", UiIcon::TabExplosives},
    {"Rocks", "weapon_tab_rocks", UiIcon::TabRocks},
}};

// Saturated, bright enough to read as beams on the night side; the beams push them past 1 for bloom.
constexpr std::array<Color, 8> kPalette{
    Color(1.0f, 0.18f, 0.12f), Color(1.0f, 0.55f, 0.1f), Color(1.0f, 0.92f, 0.2f), Color(0.3f, 1.0f, 0.3f),
    Color(0.2f, 0.95f, 1.0f),  Color(0.25f, 0.4f, 1.0f), Color(0.8f, 0.3f, 1.0f),  Color(1.0f, 1.0f, 1.0f),
};

// Where copies appear, in the camera's space: ahead and just below the bottom edge of the view,
// so beams and launches rise from under the screen instead of glaring in it.
constexpr Vector3 kSpawnOffset{0.0f, -6.5f, 10.0f};

// True when no two elements of table give the same key.
template <class Table, class Key>
constexpr bool Distinct(const Table& table, Key key) {
    // Comparing each element only with those before it covers every pair once and never an element
    // with itself. An empty table counts as distinct.
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (key(table[i]) == key(table[j])) return false;
    return true;
}

// Stops at the first element that fails; an empty table passes.
template <class Table, class Test>
constexpr bool All(const Table& table, Test test) {
    for (const auto& element : table)
        if (!test(element)) return false;
    return true;
}

// A tab is empty exactly when all rows name some other tab, so one such tab is enough to fail.
constexpr bool EveryTabHasARow() {
    for (size_t tab = 0; tab < kTabs.size(); ++tab)
        if (All(kRows, [tab](const WeaponRow& row) { return static_cast<size_t>(row.tab) != tab; }))
            return false;
    return true;
}

// Together with the next two checks this pairs rows and weapon icons one to one: as many rows as
// icons, only weapon icons, none twice. UiIcons::Name() depends on it to find a row for each
// weapon icon.
static_assert(kRows.size() == UiIcons::kWeaponIconCount, "one weapon icon per row");
static_assert(All(kRows, [](const WeaponRow& row) { return UiIcons::IsWeaponIcon(row.icon); }),
              "every row shows a weapon icon");
static_assert(Distinct(kRows, [](const WeaponRow& row) { return row.icon; }), "no weapon icon twice");
// Find() returns the first match, so a repeated name would hide the later row.
static_assert(Distinct(kRows, [](const WeaponRow& row) { return row.entryName; }), "no entry name twice");
static_assert(Distinct(kRows, [](const WeaponRow& row) { return row.labelKey; }), "no label key twice");
// The starting colour is an index into kPalette, so with 8 colours it must lie from 0 to 7.
// Shortening the palette can therefore fail here.
static_assert(All(kRows,
                  [](const WeaponRow& row) {
                      return !row.entryName.empty() && !row.labelKey.empty() && row.tab < WeaponTab::Count &&
                             row.initial.colourIndex >= 0 &&
                             row.initial.colourIndex < static_cast<int>(kPalette.size());
                  }),
              "every row is named, labelled, under a tab and in the palette");
// As with the weapons, equal counts, tab icons only and no repeats give each tab icon exactly one
// tab.
static_assert(kTabs.size() == UiIcons::kTabIconCount, "one tab icon per tab");
static_assert(All(kTabs, [](const WeaponTabRow& tab) { return UiIcons::IsTabIcon(tab.icon); }),
              "every tab shows a tab icon");
static_assert(Distinct(kTabs, [](const WeaponTabRow& tab) { return tab.icon; }), "no tab icon twice");
static_assert(Distinct(kTabs, [](const WeaponTabRow& tab) { return tab.name; }), "no tab name twice");
static_assert(EveryTabHasARow(), "no empty tab");

}  // namespace

// The span views the constant table itself, so it and pointers to its rows stay valid for the
// whole run.
std::span<const WeaponRow> WeaponCatalogue::Rows() { return kRows; }

std::span<const WeaponTabRow> WeaponCatalogue::Tabs() { return kTabs; }

// There is no range check: tab must be a real tab, below WeaponTab::Count.
const WeaponTabRow& WeaponCatalogue::Tab(WeaponTab tab) { return kTabs[static_cast<size_t>(tab)]; }

// Needs the exact entry name, not the label key, and gives null when no row has it.
const WeaponRow* WeaponCatalogue::Find(std::string_view entryName) {
    for (const WeaponRow& row : kRows)
        if (row.entryName == entryName) return &row;
    return nullptr;
}

std::span<const Color> WeaponCatalogue::Palette() { return kPalette; }

// Replaces the controller's colours with a copy of the palette, so the rows' colour indices refer
// to the same order there, then hands each row to the builder.
void WeaponCatalogue::Build(WeaponListBuilder& builder) {
    builder.Controller()._weaponColours.assign(kPalette.begin(), kPalette.end());
    for (const WeaponRow& row : kRows) builder.Add(row);
}

// The order matters: the spawn point, the template parent and the pools must exist before the
// builder is made from them, and the rows are built last.
WeaponController* WeaponCatalogue::AddToScene(Scene& scene, GameObject& host, Transform& camera) {
    auto* controller = host.AddComponent<WeaponController>();

    GameObject* spawn = scene.CreateGameObject("WeaponSpawn");
    // Parented to the camera first, so that the offset set next is measured in the camera's space
    // and the spawn point follows its moves and turns.
    spawn->GetTransform().SetParent(&camera, false);
    spawn->GetTransform().SetLocalPosition(kSpawnOffset);
    controller->_weaponSpawn = spawn;

    GameObject* templates = scene.CreateGameObject("WeaponTemplates");
    // Switched off before the builder receives it, so that what is parented under it is inactive
    // in the hierarchy from the start.
    templates->SetActive(false);

    // Needed before the build, since the railgun, meteor shower and missile rows ask the builder
    // for pool templates.
    GameObject* poolObject = scene.CreateGameObject("PoolManager");
    auto* pools = poolObject->AddComponent<Core::Utilities::PoolManager>();

    Borders::AddToScene(scene);

    // The builder lives only for this call; what it sets up stays with the controller and the
    // scene objects.
    WeaponListBuilder builder(*controller, spawn->GetTransform(), templates->GetTransform(), pools);
    Build(builder);
    return controller;
}

}  // namespace game
