#pragma once

// Gives its object's mesh renderer one of a list of meshes, chosen at random at creation.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace game {

class SwitchMesh : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    void Awake() override;
};

}  // namespace game
