/*
 * Turns the canvas trees into a flat draw list, plays that list into a batch and finds the object
 * under a point. Layout walks each canvas from its root and records items for graphics, a range
 * per canvas and clips for masks; Paint then works from these lists. Raycast reads the live
 * hierarchy instead, yet needs the rectangles that an earlier Layout left there. Layout and
 * Raycast each rebuild _order, so neither relies on the canvases seen by the other.
 */
#include "engine/ui/UIPainter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UINodeParts.h"
#include "engine/ui/UITextResources.h"

namespace engine {

namespace {
// Rectangles that do not meet give size 0 and not a negative one: spans 0..100 and 150..200 start
// at 150 with width max(0, 100 - 150) = 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict, so rectangles that just share an edge do not overlap.
bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

void UIPainter::SortCanvases() {
    _order.assign(Canvas::All().begin(), Canvas::All().end());
    // Insertion sort: stable like std::stable_sort, but without its temporary buffer, and quick for
    // the handful of canvases a screen has.
    const auto before = [](const Canvas* a, const Canvas* b) {
        // When just one of the two is an overlay, a goes first exactly if that one is b.
        if (a->Overlay() != b->Overlay()) return b->Overlay();
        return a->SortOrder() < b->SortOrder();
    };
    for (size_t i = 1; i < _order.size(); ++i)
        for (size_t j = i; j > 0 && before(_order[j], _order[j - 1]); --j)
            std::swap(_order[j], _order[j - 1]);
}

void UIPainter::Layout(Vector2 screenSize, UITextResources& text) {
    _items.clear();
    _ranges.clear();
    _clips.clear();
    _screenSize = screenSize;
    SortCanvases();
    for (Canvas* canvas : _order) {
        const float scale = canvas->ScaleFactor(screenSize);
        RectTransform::Frame frame;
        frame.origin = screenSize * 0.5f;
        frame.scale = Vector2(scale);
        // The frame is centred and measured in canvas units: a 1920 x 1080 screen at scale 2 has
        // its origin at 960, 540 and reaches from -480, -270 to 480, 270.
        frame.rectMax = screenSize * (0.5f / scale);
        frame.rectMin = -frame.rectMax;
        const uint32_t begin = static_cast<uint32_t>(_items.size());
        Walk(canvas->GetTransform(), frame, 1.0f, -1, true, text);
        _ranges.push_back({canvas->Overlay(), begin, static_cast<uint32_t>(_items.size())});
    }
    // Text layout above added the glyphs it needs; the pages must hold them before painting.
    text.Upload();
    _valid = true;
}

void UIPainter::Walk(Transform& node, const RectTransform::Frame& parent, float alpha, int clip, bool root,
                     UITextResources& text) {
    GameObject& object = node.GetGameObject();
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    const UINodeParts parts = UINodeParts::Of(object);
    // An enabled canvas further down is left to its own turn as a root, so its graphics are not
    // listed twice.
    if ((parts.canvas && !root) || !parts.rect) return;
    RectTransform& rect = *parts.rect;
    if (root)
        rect.SetFrame(parent);
    else
        rect.Layout(parent);
    if (parts.group) alpha *= parts.group->Alpha();

    // A transparent node stays out of the list, but its rectangle is laid out and its children are
    // walked all the same, since Hit uses the rectangles and does not look at alpha.
    if (parts.graphic && alpha > 0.0f) {
        parts.graphic->Prepare(text, rect);
        _items.push_back({parts.graphic, &rect, alpha, clip});
    }
    // Comes after the graphic is listed, so a mask cuts its children but not its own graphic. The
    // clip is passed on as an index because _clips may move its elements when it grows.
    if (parts.mask) {
        const ScreenRect own = rect.GetScreenRect();
        _clips.push_back(clip >= 0 ? Intersect(_clips[static_cast<size_t>(clip)], own) : own);
        clip = static_cast<int>(_clips.size()) - 1;
    }
    for (Transform* child : node.Children()) Walk(*child, rect.GetFrame(), alpha, clip, false, text);
}

void UIPainter::Paint(UiBatch& batch, bool overlay, UITextResources& text) const {
    UIPaintContext context;
    context.text = &text;
    for (const CanvasRange& range : _ranges) {
        if (range.overlay != overlay) continue;
        int clip = -1;
        for (uint32_t i = range.begin; i < range.end; ++i) {
            const Item& item = _items[i];
            if (item.clip != clip) {
                clip = item.clip;
                if (clip >= 0)
                    batch.SetScissor(_clips[static_cast<size_t>(clip)]);
                else
                    batch.ClearScissor();
            }
            // Items scrolled out of their mask cost nothing.
            if (clip >= 0 && !Overlaps(item.rect->GetScreenRect(), _clips[static_cast<size_t>(clip)]))
                continue;
            context.alpha = item.alpha;
            item.graphic->Paint(batch, *item.rect, context);
        }
        // Each range starts out assuming that no scissor is set, so the last one must not carry
        // over to the next canvas.
        if (clip >= 0) batch.ClearScissor();
    }
}

GameObject* UIPainter::Raycast(Vector2 screen) {
    SortCanvases();
    // Overlay canvases sort last and draw last, so walking backwards meets the top-most first.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it)
        if (GameObject* hit = Hit((*it)->GetTransform(), screen, true)) return hit;
    return nullptr;
}

GameObject* UIPainter::Hit(Transform& node, Vector2 screen, bool root) {
    GameObject& object = node.GetGameObject();
    if (!object.ActiveSelf() || object.IsDestroying()) return nullptr;
    const UINodeParts parts = UINodeParts::Of(object);
    if ((parts.canvas && !root) || !parts.rect || !parts.rect->LaidOut()) return nullptr;
    if (parts.group && !parts.group->BlocksRaycasts()) return nullptr;
    const bool inside = parts.rect->ContainsScreenPoint(screen);
    // A mask rules out its whole subtree here. Without one, children that stick out of their
    // parent can still be hit.
    if (parts.mask && !inside) return nullptr;
    // Later siblings and children draw above, so they are asked first.
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = Hit(**it, screen, false)) return hit;
    if (parts.graphic && parts.graphic->RaycastTarget() && inside) return &object;
    return nullptr;
}

}  // namespace engine
