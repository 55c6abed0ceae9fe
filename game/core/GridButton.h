#pragma once

// A button that shows and hides a grid, lit in the selected colours while the grid shows.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class GridButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> _grid;

    void GridButtonClicked();
};

}  // namespace game
