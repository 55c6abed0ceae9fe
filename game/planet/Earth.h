#pragma once

// The planet's visible surface in planet mode: a thin mesh shell over the voxel terrain whose
// vertex colours carry the population and the damage. Weapons damage it through ApplyDamage,
// ApplyDamageGauss and shockwaves, and every blast reaches it while it is enabled (an ordinary blast
// damages it, a shockwave blast starts a wave); each damage call recounts the population and raises
// onPopulationCounted, through which the planet controller takes the count. The same component
// serves every shell planet type.
//
// Vertex colour channels: red is scorch (grows with damage), green is population density
// (trunc(100 x green) millions live at the vertex; any damage reaching a vertex zeroes it), blue
// is destruction (a vertex with blue >= 1 is destroyed and skipped by ordinary damage), alpha is
// the land level (the coast at 0.5) and is never changed here.
//
// Lives on the shell's object next to its MeshRenderer; it has no surface until SetChunk() runs.
// The shell must not move or turn while a planet is shown: vertex world positions are taken once
// in SetChunk(). Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/core/Blast.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

struct PlanetState;

class PlanetObject;
class WorldGenerator;

class Earth : public engine::Component, public game::BlastTarget {
public:
    // An expanding disc of damage, advanced once a frame.
    struct Shockwave {
        engine::Vector3 _damagePos{0.0f};  // centre, world position
        float _damageRange = 0.0f;         // current radius
        float _damageSpeed = 0.0f;         // current growth, units per second of game time
    };

    // The voxel world whose protected grid box (gridEnabled, gridSize) shields vertices from
    // damage; set by the scene. Without one no vertex is protected.
    engine::Ref<WorldGenerator> worldGenerator;
    // The planet statistics whose mass share decides whether the whole population is lost: the
    // planet controller's, handed to the shell at the controller's creation and taken back when
    // it goes. Null: no mass is lost.
    game::PlanetState* _planetState = nullptr;
    // Raised after every damage call's recount.
    engine::Event<> onPopulationCounted;

    // The current surface, read and written by the planet creator. All three arrays have
    // _vertsLength entries; world positions are fixed when SetChunk() runs. After writing
    // _vertColours, call PushColours().
    std::vector<engine::Vector3> _verts;
    std::vector<engine::Vector3> _vertsWorldPos;
    std::vector<engine::Color> _vertColours;
    int _vertsLength = 0;

    void Awake() override;
    // Joins every blast while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Runs the shockwave step: applies every wave, recounts once, then grows the waves.
    void Update() override;

    // A blast anywhere: a shockwave blast starts a wave at the centre growing at 0.75 x its radius
    // with radius 0.75 x its intensity (NewShockwave), an ordinary one damages out to its radius +
    // 0.2 (ApplyDamage). Never changes terrain.
    bool TakeBlast(const game::Blast& blast, const engine::Collider* through) override;

    // Radial damage around impactPos out to damageRange. damageAmount and updateVerts are kept
    // for the callers' sake and have no effect.
    void ApplyDamage(float damageAmount, float damageRange, const engine::Vector3& impactPos,
                     bool updateVerts);
    // Damage along the line from gaussPoint through impactPos, on the far side of the impact,
    // for vertices nearer than maxDistance to impactPos.
    void ApplyDamageGauss(const engine::Vector3& impactPos, const engine::Vector3& gaussPoint,
                          float maxDistance);
    // Starts a wave at impactPos with radius damageRange + 0.5 growing at damageSpeed units per
    // second, slowing by 0.5 units per second each second until it stops and is removed.
    void NewShockwave(float damageSpeed, float damageRange, const engine::Vector3& impactPos);
    // Damages vertex vertIndex that lies distance from the impact, unless it is destroyed,
    // protected or not nearer than damageRange.
    void UpdateVerts(float distance, float damageRange, const engine::Vector3& impactPos, int vertIndex);
    // True when pos lies in the voxel world's protected grid box (scaled by 1.2).
    bool CheckGridPos(const engine::Vector3& pos) const;

    // Loads a new surface from a copy of mesh (the catalogue's mesh is never changed) and shows
    // it with mat when one is given. Undamaged, no waves, nothing killed afterwards.
    void SetChunk(const engine::Mesh* mesh, std::shared_ptr<engine::Material> mat,
                  const PlanetObject* planet);
    // Clears the damage but keeps the painted population and land of a custom planet.
    void SetChunkCustomReset();
    // Shows or hides the cloud layer; switching on resets it and sets "_CloudEdge" to 0.9.
    void SetClouds(bool state);
    bool CloudsOn() const { return _cloudState; }

    // One step of the apocalypse fade: every vertex loses frame time / 5 of green. The caller
    // recounts the population.
    void ApolcaypseEvent();
    // Kills everyone left on the shell at once.
    void WipePopulation();

    // Living population and population killed since the last reset, in millions.
    int GetPopCount() const { return _population; }
    int GetKilledPopCount() const { return _killedPopulation; }
    void ResetKilledPopCount() { _killedPopulation = 0; }
    void SetPopCount(int population) { _population = population; }

    // Index of the vertex whose world position is nearest to pos (the lower index on a tie); 0
    // when the shell has fewer than 2 vertices.
    int GetClosestPop(const engine::Vector3& pos) const;
    // Green of vertex index; 0 for an index the current surface does not have (an index kept
    // from an earlier surface, or an empty shell).
    float GetPopValue(int index) const;

    // Sends _vertColours to the displayed mesh (colours only).
    void PushColours();
    // The displayed copy of the surface; null before SetChunk().
    const std::shared_ptr<engine::Mesh>& DisplayedMesh() const { return _mesh; }
    // Number of destroyed vertices (blue >= 1), as of the last damage pass or surface load.
    int DeadVertexCount() const { return _deadVerts; }
    int ShockwaveCount() const { return _shockwaveCount; }
    const std::vector<Shockwave>& Shockwaves() const { return _shockwaves; }

private:
    struct GridBox;

    // Damage is refused only while every vertex is destroyed (or the shell is empty).
    bool IsLocked() const { return _deadVerts >= _vertsLength; }
    bool MassLost() const;
    GridBox CurrentGridBox() const;
    // UpdateVerts() with the protected box read once by the caller.
    void DamageVertex(float distance, float damageRange, int v, const GridBox& box);
    void SetCounters(int total);
    int CountPopulation() const;
    int CountDead() const;
    void ClearDamageState();
    void ApplyShockwaves();
    // Buckets the world positions into a uniform grid of cells, so that a wave visits only the
    // vertices near it. Built with each surface.
    void BuildVertexGrid();
    void AdvanceShockwaves(float deltaTime);

    engine::Ref<engine::MeshRenderer> _rend;
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<Shockwave> _shockwaves;
    // The vertex grid: cell (x, y, z) holds _cellVerts[_cellStart[c] .. _cellStart[c + 1]) with
    // c = x + _gridDims.x * (y + _gridDims.y * z), vertex indices ascending.
    engine::Vector3 _gridOrigin{0.0f};
    engine::Vector3Int _gridDims{0};
    std::vector<uint32_t> _cellStart;
    std::vector<uint32_t> _cellVerts;
    int _shockwaveCount = 0;
    int _deadVerts = 0;
    int _population = 0;
    int _killedPopulation = 0;
    bool _cloudState = false;
};

}  // namespace game
