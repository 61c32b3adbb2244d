/*
 * Draws a window with the object tree in its upper half and the selected object's details below,
 * and applies edits to the live objects as they are made. Activation drives it: OnEnable adds a
 * panel whose callback is OnGui and OnDisable removes it, so showing and hiding come down to the
 * object's active flag. OnGui walks both scenes through SceneTree and ObjectNode, where a click
 * sets the selection, then hands the selected object to Details. The shared Instance pointer is
 * claimed by Create or Awake, whichever comes first, and let go by OnDestroy or the destructor.
 */
#include "debug/DebugRuntimeInspector.h"

#include "debug/InspectorValues.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/TypeName.h>
#include <Engine/Core/World.h>
#include <Engine/UI/ImGuiLayer.h>
#include <imgui.h>
#include <string>

namespace Game::Debug {

DebugRuntimeInspector* DebugRuntimeInspector::Instance = nullptr;

// An object that never woke (made inactive) gets no OnDestroy: the instance is let go here too.
DebugRuntimeInspector::~DebugRuntimeInspector() {
    // The comparison matters for a duplicate: its end must leave the pointer to the first
    // inspector alone.
    if (Instance == this)
        Instance = nullptr;
}

DebugRuntimeInspector& DebugRuntimeInspector::Create() {
    Engine::GameObject& object = Engine::GameObject::Create("RuntimeInspector");
    // When an instance already lives, the inspector returned from here is a duplicate that
    // destroys its object once it wakes; Instance still points to the first.
    auto& inspector = object.AddComponent<DebugRuntimeInspector>();
    // Inside a scene build Awake waits for the build's end: the first one claims the instance now.
    if (!Instance) {
        Instance = &inspector;
        object.GetWorld().DontDestroyOnLoad(object);
    }
    object.SetActive(false);
    return inspector;
}

void DebugRuntimeInspector::SetShown(bool shown) {
    if (Instance)
        Instance->GetGameObject().SetActive(shown);
}

void DebugRuntimeInspector::Awake() {
    if (Instance && Instance != this) {
        // Destruction is queued, so this component can still receive OnEnable. The flag keeps it
        // from adding a second panel in that time.
        _duplicate = true;
        Engine::Destroy(GetGameObject());
        return;
    }
    // Instance may already equal this when Create claimed it before the wake; the claim is then
    // simply repeated.
    Instance = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void DebugRuntimeInspector::OnEnable() {
    if (_duplicate || _panel)
        return;
    // The callback captures this, so the panel has to be removed before the component goes;
    // OnDisable does that. A nonzero _panel means a panel is registered, which is why a repeated
    // OnEnable returns early.
    _panel = Engine::UI::ImGuiLayer::Of(GetWorld()).AddPanel("RuntimeInspector", [this] { OnGui(); });
}

void DebugRuntimeInspector::OnDisable() {
    if (!_panel)
        return;
    // The layer is looked up rather than assumed: without one there is no panel to remove. The
    // handle is cleared in both cases, so the next OnEnable adds a fresh panel.
    if (auto* layer = GetWorld().FindExtension<Engine::UI::ImGuiLayer>())
        layer->RemovePanel(_panel);
    _panel = 0;
}

void DebugRuntimeInspector::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void DebugRuntimeInspector::Close() {
    GetGameObject().SetActive(false);
}

void DebugRuntimeInspector::OnGui() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // FirstUseEver applies the place and size while ImGui has no stored ones for this window, so a
    // tester's own arrangement is kept. On a 1000 x 2000 display the window starts at (20, 900)
    // and measures 960 x 1000.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.02f, display.y * 0.45f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.96f, display.y * 0.5f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Runtime Inspector", &open)) {
        const float treeHeight = ImGui::GetContentRegionAvail().y * 0.5f;
        ImGui::BeginChild("tree", ImVec2(0.f, treeHeight), true);
        SceneTree("Game scene", GetWorld().ActiveScene());
        SceneTree("Kept across scene loads", GetWorld().PersistentScene());
        ImGui::EndChild();
        ImGui::BeginChild("details", ImVec2(0.f, 0.f), true);
        // Read after the tree is drawn, so an object clicked in this frame shows its details at
        // once.
        if (Engine::GameObject* selected = _selected.Get())
            Details(*selected);
        else
            ImGui::TextDisabled("Select an object above.");
        ImGui::EndChild();
    }
    // ImGui wants End after Begin even when Begin returns false for a collapsed window. Closing
    // waits until after it, so the object is not deactivated halfway through the window.
    ImGui::End();
    if (!open)
        Close();
}

void DebugRuntimeInspector::SceneTree(const char* label, Engine::Scene& scene) {
    const std::string title = std::string(label) + " \"" + scene.Name() + "\"";
    ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
    // The scene's address serves as the node's id, so two scenes with the same name keep separate
    // open states. TreePop belongs to an opened node alone, hence the early return.
    if (!ImGui::TreeNode(&scene, "%s", title.c_str()))
        return;
    for (Engine::GameObject* root : scene.RootObjects())
        if (root && !root->IsDestroyQueued())
            ObjectNode(*root);
    ImGui::TreePop();
}

// Draws one object and, if its node is open, its children by recursion. Closed branches are not
// walked, so the cost follows what is unfolded.
void DebugRuntimeInspector::ObjectNode(Engine::GameObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.GetTransform().Children().empty())
        flags |= ImGuiTreeNodeFlags_Leaf;
    if (_selected.Get() == &object)
        flags |= ImGuiTreeNodeFlags_Selected;
    // Grey text marks an object that is inactive for any reason, including an inactive parent,
    // while the "(inactive)" suffix marks its own flag. The same test guards the pop below, which
    // keeps ImGui's style stack balanced.
    if (!object.ActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s%s", object.Name().c_str(),
                                        object.ActiveSelf() ? "" : "  (inactive)");
    if (!object.ActiveInHierarchy())
        ImGui::PopStyleColor();
    // A click that folds or unfolds the node leaves the selection as it was.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen())
        _selected = &object;
    if (!open)
        return;
    // A copy: a click may change the tree only in a later frame, but a child list can grow during the walk.
    const std::vector<Engine::Transform*> children = object.GetTransform().Children();
    for (Engine::Transform* child : children)
        ObjectNode(child->GetGameObject());
    ImGui::TreePop();
}

void DebugRuntimeInspector::Details(Engine::GameObject& object) {
    bool active = object.ActiveSelf();
    // The checkbox is drawn for the inspector's own object too, but a click on it is ignored
    // there: it would deactivate the panel while it is being drawn.
    if (ImGui::Checkbox("##active", &active) && &object != &GetGameObject())
        object.SetActive(active);
    ImGui::SameLine();
    ImGui::TextUnformatted(object.Name().c_str());
    ImGui::Text("layer %d", object.Layer());

    Engine::Transform& t = object.GetTransform();
    // These are copies that ImGui edits in place, and a setter runs when its row changed.
    // DragFloat3 takes the address of x and writes three floats from there, so x, y and z must lie
    // next to one another.
    Engine::Vector3 position = t.LocalPosition(), euler = t.LocalEulerAngles(), scale = t.LocalScale();
    if (ImGui::DragFloat3("position", &position.x, 0.05f))
        t.SetLocalPosition(position);
    if (ImGui::DragFloat3("rotation", &euler.x, 1.f))
        t.SetLocalEulerAngles(euler);
    if (ImGui::DragFloat3("scale", &scale.x, 0.02f))
        t.SetLocalScale(scale);

    for (const auto& component : object.Components()) {
        const std::string& type = Engine::TypeNameOf(*component);
        ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
        // The component's address is the id, which keeps two components of the same type apart.
        // Values are gathered after this test, so a folded component costs no Describe call.
        if (!ImGui::TreeNode(component.get(), "%s%s", type.c_str(),
                             component->Enabled() ? "" : "  (disabled)"))
            continue;
        for (const auto& [label, value] : InspectorValues::Describe(*component))
            ImGui::Text("%s: %s", label.c_str(), value.c_str());
        ImGui::TreePop();
    }
}

} // namespace Game::Debug
