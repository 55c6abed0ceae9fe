#pragma once

// 4x4 float matrix, column-major (GLM), as the renderer and its callers exchange transforms.

#include <glm/mat4x4.hpp>

namespace engine {

using Matrix4x4 = glm::mat4;

}  // namespace engine
