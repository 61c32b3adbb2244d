#pragma once
// The comment feed of the success screen: social-media style comments about
// the theft pop into a vertical list, oldest on top, and leave again, at
// random intervals. A second after Show the first comment always comes; then,
// in a loop, a comment is added (chance 0.5, or always when none is shown)
// and the feed rests 0.3–2 s, and the oldest is removed (chance 0.4, or always
// when more than two are shown) with another rest. A new comment grows to the
// cell height in 0.3 s while fading in over 0.5 s. Comments are pooled: a
// copy of the template is made only when every earlier one is on screen.

#include "ui/SuccessAnimBehaviour.h"

#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI {
class CanvasGroup;
class RectTransform;
class Text;
class VerticalLayoutGroup;
} // namespace Engine::UI

namespace Game::Views {

class CommentBehaviour : public SuccessAnimBehaviour {
public:
    // One comment: its object (with a canvas group), the handle label (first
    // child) and the message label (second child).
    struct Comment {
        Engine::Ref<Engine::GameObject> SceneObject;
        Engine::Ref<Engine::UI::CanvasGroup> CanvasGroup;
        Engine::Ref<Engine::UI::Text> Handle;
        Engine::Ref<Engine::UI::Text> Message;
    };
    // Builds one comment tree under `parent` (the template is built the same way).
    using CommentFactory = std::function<Engine::GameObject&(Engine::Transform& parent)>;

    static constexpr float DefaultCellHeight = 177.f; // canvas units
    static constexpr float FirstDelay = 1.f;          // seconds before the first comment
    static constexpr float GrowDuration = 0.3f, FadeDuration = 0.5f;
    static constexpr float RestMin = 0.3f, RestMax = 2.f; // seconds between steps
    static constexpr float AddChance = 0.5f, RemoveChance = 0.4f;

    static const std::array<const char*, 13> DefaultHandles;
    static const std::array<const char*, 9> DefaultMessages;

    CommentBehaviour();
    // Scene set-up: the template placed in the list, the list (with its
    // vertical layout group), and the factory that copies the template.
    void SetUp(Engine::GameObject& templateObject, Engine::UI::VerticalLayoutGroup& layoutGroup,
               CommentFactory copy, float cellHeight = DefaultCellHeight);

    void Show(SuccessViewAnimation& sva) override;
    void Hide(SuccessViewAnimation& sva) override;

    // The comments on screen, oldest first, and every comment made so far.
    std::vector<const Comment*> ActiveComments() const;
    std::size_t PoolSize() const { return _comments.size(); }
    const std::vector<std::string>& Handles() const { return _handles; }
    const std::vector<std::string>& Messages() const { return _messages; }

private:
    static Comment Pick(Engine::GameObject& object);
    Engine::Task Feed();
    void AddComment();
    void RemoveComment();
    static float Rest();

    float _cellHeight = DefaultCellHeight;
    Comment _template;
    Engine::Ref<Engine::UI::VerticalLayoutGroup> _layoutGroup;
    std::vector<Comment> _comments;
    std::vector<std::size_t> _activeComments; // indices into _comments, oldest first
    Engine::TaskHandle _routine;
    std::vector<std::string> _handles;
    std::vector<std::string> _messages;
    CommentFactory _copy;
};

} // namespace Game::Views
