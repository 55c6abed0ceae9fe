#pragma once

// The UI components of one object, found in a single pass over its components (destroying ones
// skipped). Layout, raycasts and painting read every node this way each frame.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UINodeParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;      // only when enabled
    CanvasGroup* group = nullptr;  // only when enabled
    bool mask = false;             // an enabled RectMask
    Graphic* graphic = nullptr;    // the first one, only when active and enabled

    static UINodeParts Of(const GameObject& object) {
        UINodeParts parts;
        for (const auto& owned : object.Components()) {
            Component* c = owned.get();
            if (c->IsDestroying()) continue;
            if (auto* rect = dynamic_cast<RectTransform*>(c)) {
                if (!parts.rect) parts.rect = rect;
            } else if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (!parts.graphic && g->IsActiveAndEnabled()) parts.graphic = g;
            } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (!parts.group && group->Enabled()) parts.group = group;
            } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                if (canvas->Enabled()) parts.canvas = canvas;
            } else if (dynamic_cast<RectMask*>(c) && c->Enabled()) {
                parts.mask = true;
            }
        }
        return parts;
    }
};

}  // namespace engine
