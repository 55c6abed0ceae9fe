/*
 * Keeps damage and population per vertex in _vertColours and shows them on a private mesh copy.
 * SetChunk has to run first, as it fills the arrays, the world positions and the grid that later
 * passes read. A full damage pass changes the colours, recounts people and destroyed vertices,
 * pushes the colours and only then raises onPopulationCounted, so listeners read finished numbers.
 * Direct hits walk over all vertices at once, while shockwaves are queued and worked off by Update
 * through the grid. _deadVerts, refreshed by the recounts, decides whether further damage is
 * accepted.
 */
#include "game/planet/Earth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PlanetState.h"
#include "game/voxel/WorldGenerator.h"

namespace game {

using engine::Color;
using engine::Vector3;

namespace {

// Waves a busy salvo starts in one frame, reserved so that the shockwave list never grows then.
constexpr size_t kShockwaveReserve = 256;
// Squared distances are compared first with this much slack, so the exact rule (distance below
// the range) alone decides the vertices at the edge.
constexpr float kReachSlack = 1.0f + 1e-4f;
// Side of a vertex grid cell, in world units: about a shockwave's starting radius.
constexpr float kGridCell = 2.0f;
// Most cells along one axis, whatever the surface's size.
constexpr int kGridMaxCells = 64;

// Truncates per vertex, so small remainders are lost and not summed: green 0.255 counts as 25, and
// anything below 0.01 counts as nobody.
int Millions(const Color& colour) { return static_cast<int>(100.0f * colour.g); }

}  // namespace

// The voxel world's protected box as it stands for one damage call: reading it once per call keeps
// the handle look-up out of the per-vertex loop.
struct Earth::GridBox {
    bool enabled = false;
    Vector3 half{0.0f};

    // The box is centred on the world origin. Scaling the position by 1.2 shrinks the protected
    // space: with a half size of 12, a coordinate of 9.9 becomes 11.88 and is inside, while 10.1
    // becomes 12.12 and is outside.
    bool Contains(const Vector3& pos) const {
        if (!enabled) return false;
        const Vector3 p = 1.2f * pos;
        return std::abs(p.x) < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z;
    }
};

void Earth::Awake() {
    _rend = GetComponent<engine::MeshRenderer>();
    _shockwaves.reserve(kShockwaveReserve);
}

// Joining hands out a reference to this component, so each enable needs the matching leave in
// OnDisable.
void Earth::OnEnable() { game::JoinEveryBlast(*this); }

void Earth::OnDisable() { game::LeaveEveryBlast(*this); }

// For a shockwave the blast's radius sets the speed and its intensity sets the size. Radius 8 and
// intensity 4 give a speed of 6 and a range of 3, to which NewShockwave adds 0.5.
bool Earth::TakeBlast(const game::Blast& blast, const engine::Collider*) {
    if (blast.kind == game::BlastKind::Shockwave)
        NewShockwave(blast.radius * 0.75f, blast.intensity * 0.75f, blast.centre);
    else
        ApplyDamage(blast.intensity, blast.radius + 0.2f, blast.centre, blast.held);
    return false;
}

void Earth::Update() {
    if (_shockwaves.empty()) return;
    // Applying comes before growing, so a new wave first strikes with its starting radius.
    ApplyShockwaves();
    AdvanceShockwaves(engine::Time::DeltaTime());
}

Earth::GridBox Earth::CurrentGridBox() const {
    GridBox box;
    if (const WorldGenerator* world = worldGenerator.Get()) {
        box.enabled = world->gridEnabled;
        box.half = 0.5f * world->gridSize;
    }
    return box;
}

bool Earth::CheckGridPos(const Vector3& pos) const { return CurrentGridBox().Contains(pos); }

// The limit is 80 % of the full mass: with a full mass of 100, the loss begins below 80.
bool Earth::MassLost() const {
    return _planetState && _planetState->_planetMass < _planetState->_fullMass / 1.25f;
}

// Changes the colour array only. Counters, displayed mesh and listeners stay as they were until a
// full pass runs or the caller updates them.
void Earth::UpdateVerts(float distance, float damageRange, const Vector3&, int vertIndex) {
    DamageVertex(distance, damageRange, vertIndex, CurrentGridBox());
}

void Earth::DamageVertex(float distance, float damageRange, int v, const GridBox& box) {
    assert(v >= 0 && v < _vertsLength);
    Color& colour = _vertColours[static_cast<size_t>(v)];
    // The negated comparison also turns away a range of zero, so the division below never gets a
    // zero divisor.
    if (colour.b >= 1.0f || !(distance < damageRange) || box.Contains(_vertsWorldPos[static_cast<size_t>(v)]))
        return;
    // At distance 2 of range 10, f is 0.8: red gains 0.16 and blue 0.8. At distance 6, f is 0.4:
    // red gains 0.08 and blue nothing, so the outer half is scorched and emptied but not
    // destroyed. Inside the inner half f is at least 0.5, so two such hits destroy a vertex.
    const float f = 1.0f - distance / damageRange;
    colour.r += f / 5.0f;
    colour.g = 0.0f;
    if (distance < damageRange * 0.5f) colour.b = engine::Mathf::Clamp(colour.b + f, 0.0f, 1.0f);
}

void Earth::ApplyDamage(float, float damageRange, const Vector3& impactPos, bool) {
    if (IsLocked()) return;
    // The cloud layer takes the impact point here (SetImpactPoint) once it exists.
    const GridBox box = CurrentGridBox();
    // Read once, since the planet state doesn't change during the loop and the answer holds for
    // all vertices alike.
    const bool massLost = MassLost();
    const float reach = damageRange * damageRange * kReachSlack;
    int total = 0;
    int dead = 0;
    for (int v = 0; v < _vertsLength; ++v) {
        Color& colour = _vertColours[static_cast<size_t>(v)];
        if (colour.b >= 1.0f) {
            ++dead;
            continue;
        }
        const Vector3 offset = _vertsWorldPos[static_cast<size_t>(v)] - impactPos;
        const float squared = glm::dot(offset, offset);
        // The cloud layer's UpdateVerts(range, v, distance) joins here, for every live vertex.
        if (squared < reach) DamageVertex(std::sqrt(squared), damageRange, v, box);
        // Reaches live vertices outside the range too, so the first damage pass after the mass
        // falls too low ends the whole population. Until such a pass runs, the loss has no effect
        // on the counts.
        if (massLost) colour.g = 0.0f;
        total += Millions(colour);
        if (colour.b >= 1.0f) ++dead;
    }
    // The cloud layer's UpdateColours() runs here.
    _deadVerts = dead;
    SetCounters(total);
    PushColours();
    onPopulationCounted.Invoke();
}

void Earth::ApplyDamageGauss(const Vector3& impactPos, const Vector3& gaussPoint, float maxDistance) {
    if (IsLocked()) return;
    // The cloud layer takes the impact point here (SetImpactPoint) once it exists.
    const GridBox box = CurrentGridBox();
    const bool massLost = MassLost();
    // Needs two distinct points, because a zero vector has no direction. The dot product below
    // compares this direction with the one from each vertex back to gaussPoint, hence values near
    // -1 for vertices in line with the beam.
    const Vector3 beam = glm::normalize(impactPos - gaussPoint);
    const float reach = maxDistance * maxDistance * kReachSlack;
    int total = 0;
    int dead = 0;
    for (int v = 0; v < _vertsLength; ++v) {
        Color& colour = _vertColours[static_cast<size_t>(v)];
        const Vector3& pos = _vertsWorldPos[static_cast<size_t>(v)];
        const Vector3 offset = pos - impactPos;
        const float squared = glm::dot(offset, offset);
        if (squared < reach && std::sqrt(squared) < maxDistance && !box.Contains(pos)) {
            // -1 on the beam line beyond the impact; the bands are about 0.26, 0.41 and 0.57
            // degrees wide. The cloud layer's UpdateVertsGauss(v, 1 / 0.9 / 0.5) joins each band.
            const float c = glm::dot(beam, glm::normalize(gaussPoint - pos));
            // The narrowest band is tested first, so a vertex takes just the strongest effect it
            // qualifies for. Blue isn't clamped in the outer bands: two hits of 0.75 give 1.5,
            // which is why destruction is tested as 1 or more.
            if (c < -0.99999f) {
                colour.r = 1.0f;
                colour.b = 1.0f;
                colour.g = 0.0f;
            } else if (c < -0.999975f) {
                colour.b += 0.75f;
                colour.r += 0.3f;
                colour.g = 0.0f;
            } else if (c < -0.99995f) {
                colour.b += 0.5f;
                colour.r += 0.1f;
                colour.g = 0.0f;
            }
        }
        if (massLost) colour.g = 0.0f;
        total += Millions(colour);
        if (colour.b >= 1.0f) ++dead;
    }
    // The cloud layer's UpdateColours() runs here.
    _deadVerts = dead;
    SetCounters(total);
    PushColours();
    onPopulationCounted.Invoke();
}

void Earth::NewShockwave(float damageSpeed, float damageRange, const Vector3& impactPos) {
    if (IsLocked()) return;
    _shockwaves.push_back(Shockwave{impactPos, damageRange + 0.5f, damageSpeed});
    _shockwaveCount = static_cast<int>(_shockwaves.size());
}

void Earth::ApplyShockwaves() {
    const GridBox box = CurrentGridBox();
    for (const Shockwave& wave : _shockwaves) {
        // The cloud layer takes the wave's centre here (SetImpactPoint) and its
        // UpdateVertsShockwave(radius, v, distance) for the vertices, once it exists.
        const float radius = wave._damageRange;
        const float reach = radius * radius * kReachSlack;
        // The wave's bounding cube in cell units, measured from the grid's origin. A centre 5
        // units from the origin along x with radius 3 spans 2 to 8 units, which is cells 1 to 4.
        const Vector3 low = (wave._damagePos - Vector3(radius) - _gridOrigin) / kGridCell;
        const Vector3 high = (wave._damagePos + Vector3(radius) - _gridOrigin) / kGridCell;
        // Rounding down before limiting matters on the low side: a cube ending at -0.5 gives -1,
        // so the loops don't run, where truncation would give cell 0.
        const engine::Vector3Int from = glm::max(engine::Vector3Int(glm::floor(low)), engine::Vector3Int(0));
        const engine::Vector3Int to = glm::min(engine::Vector3Int(glm::floor(high)), _gridDims - 1);
        for (int z = from.z; z <= to.z; ++z) {
            for (int y = from.y; y <= to.y; ++y) {
                for (int x = from.x; x <= to.x; ++x) {
                    const size_t cell = static_cast<size_t>(x + _gridDims.x * (y + _gridDims.y * z));
                    for (uint32_t k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                        const int v = static_cast<int>(_cellVerts[k]);
                        // Tested again for each wave, since an earlier wave in this same loop may
                        // have destroyed the vertex.
                        if (_vertColours[static_cast<size_t>(v)].b >= 1.0f) continue;
                        const Vector3 offset = _vertsWorldPos[static_cast<size_t>(v)] - wave._damagePos;
                        const float squared = glm::dot(offset, offset);
                        if (squared < reach) DamageVertex(std::sqrt(squared), radius, v, box);
                    }
                }
            }
        }
    }
    // Counted after every wave of the frame, so that people a later wave kills are not counted
    // as alive. The cloud layer's UpdateColours() runs here.
    const bool massLost = MassLost();
    int total = 0;
    int dead = 0;
    // The recount covers the whole shell, not just the visited cells, because the totals replace
    // the old ones.
    for (Color& colour : _vertColours) {
        if (massLost && colour.b < 1.0f) colour.g = 0.0f;
        total += Millions(colour);
        dead += colour.b >= 1.0f ? 1 : 0;
    }
    _deadVerts = dead;
    SetCounters(total);
    PushColours();
    onPopulationCounted.Invoke();
}

void Earth::BuildVertexGrid() {
    _cellStart.clear();
    _cellVerts.clear();
    if (_vertsWorldPos.empty()) {
        // With no cells the upper bound in ApplyShockwaves becomes -1, so its loops never touch
        // the empty cell arrays.
        _gridDims = engine::Vector3Int(0);
        return;
    }
    Vector3 low = _vertsWorldPos.front();
    Vector3 high = low;
    for (const Vector3& p : _vertsWorldPos) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    _gridOrigin = low;
    // The added cell holds the far edge: an extent of 5 units gives 2 + 1 = 3 cells, the last one
    // starting at 4.
    _gridDims = glm::clamp(engine::Vector3Int((high - low) / kGridCell) + 1, 1, kGridMaxCells);
    auto cellOf = [&](const Vector3& p) {
        const engine::Vector3Int c =
            glm::clamp(engine::Vector3Int((p - low) / kGridCell), engine::Vector3Int(0), _gridDims - 1);
        return static_cast<size_t>(c.x + _gridDims.x * (c.y + _gridDims.y * c.z));
    };
    // A counting sort by cell keeps each cell's vertices in index order.
    _cellStart.assign(static_cast<size_t>(_gridDims.x) * _gridDims.y * _gridDims.z + 1, 0);
    // Counts go one slot further on, so that the running sum turns them into start offsets: cells
    // with 2, 0 and 3 vertices give 0, 2, 2, 5. The final entry closes the last cell.
    for (const Vector3& p : _vertsWorldPos) ++_cellStart[cellOf(p) + 1];
    for (size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
    // A separate copy serves as write cursors, since _cellStart has to keep the offsets for later
    // look-ups.
    std::vector<uint32_t> fill(_cellStart.begin(), _cellStart.end() - 1);
    _cellVerts.resize(_vertsWorldPos.size());
    for (size_t v = 0; v < _vertsWorldPos.size(); ++v)
        _cellVerts[fill[cellOf(_vertsWorldPos[v])]++] = static_cast<uint32_t>(v);
}

void Earth::AdvanceShockwaves(float deltaTime) {
    for (Shockwave& wave : _shockwaves) {
        // Growth uses the speed from before this frame's slowing. A wave starting at speed 6 lives
        // about 12 s and widens by about 36 units.
        wave._damageRange += wave._damageSpeed * deltaTime;
        wave._damageSpeed -= 0.5f * deltaTime;
    }
    // Removal at zero speed keeps a wave from shrinking back over ground it has crossed.
    std::erase_if(_shockwaves, [](const Shockwave& wave) { return wave._damageSpeed <= 0.0f; });
    _shockwaveCount = static_cast<int>(_shockwaves.size());
}

void Earth::SetChunk(const engine::Mesh* mesh, std::shared_ptr<engine::Material> mat, const PlanetObject*) {
    if (!mesh) {
        engine::Log::Error("failed to SetChunk, reason: the planet has no surface mesh");
        _mesh.reset();
        _verts.clear();
        _vertColours.clear();
    } else {
        // Colours are later written to this copy, so the mesh passed in keeps its own.
        _mesh = std::make_shared<engine::Mesh>(*mesh);
        const auto positions = _mesh->Vertices();
        _verts.assign(positions.begin(), positions.end());
        const auto colours = _mesh->Colors();
        _vertColours.assign(colours.begin(), colours.end());
        // A surface without colours has nobody on it and no land.
        if (_vertColours.size() != _verts.size()) {
            _vertColours.assign(_verts.size(), Color(0.0f, 0.0f, 0.0f, 0.0f));
            _mesh->SetColors(_vertColours);
        }
    }
    _vertsLength = static_cast<int>(_verts.size());
    _vertsWorldPos.resize(_verts.size());
    const engine::Transform& transform = GetTransform();
    // Damage is measured in world space, so the transform has to be in its final place by now. The
    // grid is built from these positions and must follow them.
    for (size_t v = 0; v < _verts.size(); ++v) _vertsWorldPos[v] = transform.TransformPoint(_verts[v]);
    BuildVertexGrid();
    if (engine::MeshRenderer* renderer = _rend.Get()) {
        renderer->SetMesh(_mesh);
        if (mat) renderer->SetSharedMaterial(std::move(mat));
    }
    // Comes after the colours are loaded, because the destroyed vertices are counted from them.
    // The population is then assigned directly: going through SetCounters would book the
    // difference from the previous surface as kills.
    ClearDamageState();
    _population = CountPopulation();
    _killedPopulation = 0;
}

void Earth::SetChunkCustomReset() {
    for (Color& colour : _vertColours) {
        colour.r = 0.0f;
        colour.b = 0.0f;
    }
    // Blue has to be zeroed first; otherwise the old destroyed vertices would be counted again and
    // could keep the shell locked against damage.
    ClearDamageState();
    _killedPopulation = 0;
    _population = CountPopulation();
    PushColours();
}

void Earth::SetClouds(bool state) {
    // The cloud layer is shown or hidden here, and reset (CloudsReset) when switched on, once it
    // exists.
    if (state) engine::GlobalShaderProperties::SetFloat("_CloudEdge", 0.9f);
    _cloudState = state;
}

// A fully populated vertex empties in 5 s of game time. The losses are added to the killed count
// here through SetCounters, but onPopulationCounted isn't raised.
void Earth::ApolcaypseEvent() {
    const float fade = engine::Time::DeltaTime() / 5.0f;
    for (Color& colour : _vertColours) colour.g = engine::Mathf::Clamp(colour.g - fade, 0.0f, 1.0f);
    SetCounters(CountPopulation());
    PushColours();
}

// Blue stays as it is, so the emptied vertices aren't destroyed and can still take damage. No
// event is raised here either.
void Earth::WipePopulation() {
    for (Color& colour : _vertColours) colour.g = 0.0f;
    _killedPopulation += _population;
    _population = 0;
    PushColours();
}

int Earth::GetClosestPop(const Vector3& pos) const {
    if (_vertsWorldPos.size() < 2) return 0;
    int best = 0;
    float bestSquared = engine::Mathf::Infinity;
    for (size_t v = 0; v < _vertsWorldPos.size(); ++v) {
        const Vector3 offset = _vertsWorldPos[v] - pos;
        const float squared = glm::dot(offset, offset);
        // The strict comparison keeps the earlier vertex on a tie, and squared distances give the
        // same order without a root.
        if (squared < bestSquared) {
            bestSquared = squared;
            best = static_cast<int>(v);
        }
    }
    return best;
}

float Earth::GetPopValue(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _vertColours.size()) return 0.0f;
    return _vertColours[static_cast<size_t>(index)].g;
}

void Earth::PushColours() {
    // _vertColours is public and may have been resized from outside; on a size mismatch the mesh
    // keeps its last colours.
    if (_mesh && _mesh->VertexCount() == _vertColours.size()) _mesh->SetColors(_vertColours);
}

void Earth::SetCounters(int total) {
    // The old population must be read before it is overwritten: going from 500 to 420 adds 80 to
    // the killed count.
    _killedPopulation += _population - total;
    _population = total;
}

int Earth::CountPopulation() const {
    int total = 0;
    for (const Color& colour : _vertColours) total += Millions(colour);
    return total;
}

int Earth::CountDead() const {
    int dead = 0;
    for (const Color& colour : _vertColours) dead += colour.b >= 1.0f ? 1 : 0;
    return dead;
}

// Leaves the colours alone and derives the destroyed count from them, so callers write the colours
// first.
void Earth::ClearDamageState() {
    _shockwaves.clear();
    _shockwaveCount = 0;
    _deadVerts = CountDead();
}

}  // namespace game
