/*
 * Finds the graphics of one canvas that lie under a screen point and appends them to the caller's
 * list, frontmost first. Raycast turns away hidden or disabled canvases, then a Walk goes down the
 * hierarchy, parent before child, numbering graphics as it meets them and cutting off branches
 * that are inactive, masked or under another canvas. The new hits are then sorted by that number,
 * highest first.
 */
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Graphic.h>
#include <Engine/UI/GraphicRaycaster.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/RectTransformUtility.h>
#include <Engine/UI/UISystem.h>
#include <algorithm>

namespace Engine::UI {
namespace {

// State of one cast. The depth counter lives here and not in the arguments of Visit, so the
// numbering runs on across siblings and branches.
struct Walk {
    Vector2 point;
    const Camera* camera;
    const Canvas* canvas;
    GraphicRaycaster* module;
    std::vector<RaycastResult>& out;
    int depth = 0;

    void Visit(GameObject& go, bool isRoot) {
        if (!go.ActiveInHierarchy())
            return;
        if (!isRoot) {
            if (Canvas* nested = go.GetComponent<Canvas>(); nested && nested != canvas)
                return; // hit by its own raycaster
        }
        if (const Mask* mask = go.GetComponent<Mask>();
            mask && mask->Enabled() && !mask->IsRaycastLocationValid(point, camera))
            return; // everything below is clipped away here
        if (Graphic* g = go.GetComponent<Graphic>(); g && g->Enabled()) {
            // An enabled graphic takes a number even if it cannot be hit, so depth follows
            // hierarchy order. With a background, a label that is no raycast target and a button
            // met in that order, the hits carry 0 and 2.
            const int d = depth++;
            if (g->RaycastTarget() && GroupStateOf(go).blocksRaycasts &&
                g->ContainsScreenPoint(point, camera)) {
                RaycastResult r;
                r.gameObject = &go;
                r.module = module;
                r.depth = d;
                r.sortingOrder = canvas->SortOrder;
                r.screenPosition = point;
                const Transform& t = go.GetTransform();
                r.worldNormal = t.Rotation() * Vector3(0, 0, -1);
                Vector3 world;
                // If no world point is found the hit still counts, with worldPosition and distance
                // left at their defaults.
                if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g->GetRectTransform(), point,
                                                                             camera, world)) {
                    r.worldPosition = world;
                    if (camera) {
                        // Measured along the camera's forward axis, not straight to the point, so
                        // a negative value means behind the camera.
                        r.distance = glm::dot(world - camera->GetTransform().Position(),
                                              camera->GetTransform().Forward());
                        if (r.distance < 0.f)
                            return; // behind the camera
                    }
                }
                out.push_back(r);
            }
        }
        for (Transform* child : go.GetTransform().Children())
            Visit(child->GetGameObject(), false);
    }
};

} // namespace

// Registration lasts from Awake to OnDestroy, whatever the enabled state, so Raycast has to test
// that itself.
void GraphicRaycaster::Awake() {
    UISystem::Of(GetWorld()).Register(*this);
}

void GraphicRaycaster::OnDestroy() {
    if (UISystem* ui = GetWorld().FindExtension<UISystem>())
        ui->Unregister(*this);
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetGameObject().GetComponent<Canvas>();
}

const Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled())
        return;
    // A canvas inside a hidden canvas is hidden too.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* above = t->GetGameObject().GetComponent<Canvas>(); above && !above->Enabled())
            return;
    const Camera* camera = canvas->EventCamera();
    if (canvas->RootCanvasMode() == RenderMode::WorldSpace && !camera)
        return; // nothing sees a world-space canvas without a camera
    // Hits already in the list keep their places: only the part from this index on is sorted.
    const std::size_t first = results.size();
    Walk walk{eventData.position, camera, canvas, const_cast<GraphicRaycaster*>(this), results};
    walk.Visit(GetGameObject(), true);
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

} // namespace Engine::UI
