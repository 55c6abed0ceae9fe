#include "game/voxel/VoxelChunk.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameController.h"
#include "game/core/Graphics.h"
#include "game/planet/PlanetController.h"
#include "game/voxel/WorldGenerator.h"

using namespace engine;

void VoxelChunk::Spawn(int size, WorldGenerator* worldGenerator) {
    assert(worldGenerator && size > 0);
    _worldGenerator = worldGenerator;
    GameObject& object = GetGameObject();
    // The layer comes first so that every collider enters the world on the body layer.
    object.SetLayer(GameController::kPlanetBodyLayer);
    BoxCollider* box = object.GetComponent<BoxCollider>();
    if (!box) {
        box = object.AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize(Vector3(static_cast<float>(size)));
    }
    _boxCollider = box;
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
        _mesh->SetIndexFormat(IndexFormat::UInt16);
    }
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) renderer = object.AddComponent<MeshRenderer>();
    renderer->SetMesh(_mesh);
    _meshRenderer = renderer;
    MeshCollider* collider = object.GetComponent<MeshCollider>();
    if (!collider) collider = object.AddComponent<MeshCollider>();
    _meshCollider = collider;
    _grid.Allocate(size);
}

void VoxelChunk::SetAppearance(std::shared_ptr<Material> mat) {
    _material = std::move(mat);
    if (MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(_material);
}

void VoxelChunk::PopulateChunk(const Vector3& chunkPos, int planetType) {
    WorldGenerator* generator = _worldGenerator.Get();
    assert(generator && "a chunk is populated only after Spawn");
    _chunkActive = true;
    if (BoxCollider* box = _boxCollider.Get()) box->SetCenter(chunkPos);
    _grid.Populate(planetType, chunkPos, _coord, generator->_temperature);
    PlanetController::_fullMass += _grid._mass;
    PlanetController::_planetMass += _grid._mass;
    CreateMeshData();
}

void VoxelChunk::CreateMeshData() {
    if (!_chunkActive) return;
    const WorldGenerator* generator = _worldGenerator.Get();
    assert(generator);
    _mesher.Build(_grid, generator->_temperature);
    BuildMesh();
}

void VoxelChunk::BuildMesh() {
    _mesh->Clear();
    _mesh->SetIndexFormat(IndexFormat::UInt16);
    _mesh->SetVertices(_mesher._vertices);
    _mesh->SetTriangles(_mesher._triangles, 0);
    _mesh->RecalculateNormals();
    _mesh->SetColors(_mesher._vertColour);
    if (MeshCollider* collider = _meshCollider.Get()) collider->SetSharedMesh(_mesh);
    PaintImpacts();
    _chunkDamaged = false;
    _chunkActive = _grid._mass > 0.0f;
}

void VoxelChunk::PaintImpacts() {
    _impacts.Paint(_mesher._vertices, _mesher._vertColour);
    _mesh->SetColors(_mesher._vertColour);
}

void VoxelChunk::Impact(const Vector3& pos, float brushSize, float amplitude) {
    _impacts.Impact(pos, brushSize, amplitude);
}

void VoxelChunk::DestroyOrDisable() { GetGameObject().SetActive(false); }

void VoxelChunk::LateUpdate() {
    // A pending rebuild repaints anyway; the glow holds until then.
    if (_updateChunk) return;
    if (_wait <= 0.0f) {
        _wait = 0.2f / (15.0f * static_cast<float>(Graphics::_graphicsLevel) + 15.0f);
        if (_impacts.Decay(_wait) && _mesh) PaintImpacts();
    }
    _wait -= Time::DeltaTime() * Time::TimeScale();
}

void VoxelChunk::ApocalypseDebris() {
    const WorldGenerator* generator = _worldGenerator.Get();
    if (!generator) return;
    const Prefab* debris = generator->GetDebris();
    // Without debris templates in the scene the break-up throws nothing.
    if (!debris) return;
    constexpr int kBlock = 5;
    Random& random = Random::Instance();
    for (int x = 0; x + kBlock <= _grid._size; x += kBlock) {
        for (int y = 0; y + kBlock <= _grid._size; y += kBlock) {
            for (int z = 0; z + kBlock <= _grid._size; z += kBlock) {
                if (_grid._density[static_cast<size_t>(_grid.GetIndex(x, y, z))] >= kTerrainSurface) continue;
                const Vector3 corner = Vector3(x, y, z) + _grid._chunkCentre;
                GameObject* piece = Instantiate(*debris, corner + 3.0f * random.InsideUnitSphere());
                piece->GetTransform().SetLocalScale(Vectors::One);
                // The piece's temperature (the corner's entry + 2) is set here once debris pieces
                // carry one.
                if (Rigidbody* body = piece->GetComponent<Rigidbody>()) {
                    body->AddExplosionForce(static_cast<float>(random.RangeIntExclusive(-250, 250) + 400),
                                            Vectors::Zero, 20.0f);
                }
            }
        }
    }
}
