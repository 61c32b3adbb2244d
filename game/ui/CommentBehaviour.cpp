/*
 * Runs an endless coroutine that adds and removes comments with random handles and texts in a
 * vertical list. Show starts it as a task of the given view, and Hide stops it and clears the
 * list. The pool only grows, and the list of shown comments holds indices into it, which stay
 * valid when the vector reallocates. An object's own active flag marks it as taken: RemoveComment
 * switches the oldest off, and AddComment looks for one that is off before it copies the template.
 */
#include "ui/CommentBehaviour.h"

#include "ui/SuccessViewAnimation.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Random.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UITweens.h>
#include <Engine/UI/VerticalLayoutGroup.h>

namespace Game::Views {

const std::array<const char*, 13> CommentBehaviour::DefaultHandles = {
    "@jess.k",        "@tyler_2009", "@hallmonitor",    "@mrs.pickle",       "@lunchlady_ruth",
    "@skater.dude99", "@quiz_queen", "@detention4ever", "@the.real.janitor", "@bio_lab_rat",
    "@gymclass.hero", "@locker_317", "@nerd.alert"};

// The apostrophes of the third and ninth are U+2019 (typographic right single quotation mark).
const std::array<const char*, 9> CommentBehaviour::DefaultMessages = {
    "this gotta be illegal",
    "how did u fit that in ur bag?!!?",
    "that\xE2\x80\x99s bold.. #badass",
    "is that what i think it is#diabolical",
    "LOL #devious #menace2society",
    "no way! i took the same thing",
    "U DID NOT JUST STEAL THAT!! OMG!!",
    "do yall not have cameras at school?",
    "that\xE2\x80\x99s full on evil bro #back2school"};

CommentBehaviour::CommentBehaviour()
    : _handles(DefaultHandles.begin(), DefaultHandles.end()),
      _messages(DefaultMessages.begin(), DefaultMessages.end()) {}

void CommentBehaviour::SetUp(Engine::GameObject& templateObject, Engine::UI::VerticalLayoutGroup& layoutGroup,
                             CommentFactory copy, float cellHeight) {
    // The template is picked apart like a comment but never enters the pool, so the feed cannot
    // show it; Show switches it off.
    _template = Pick(templateObject);
    _layoutGroup = &layoutGroup;
    _copy = std::move(copy);
    _cellHeight = cellHeight;
}

// A missing child or component leaves its reference empty, and the users of a Comment test each
// one before touching it.
CommentBehaviour::Comment CommentBehaviour::Pick(Engine::GameObject& object) {
    Comment c;
    c.SceneObject = &object;
    c.CanvasGroup = object.GetComponent<Engine::UI::CanvasGroup>();
    Engine::Transform& t = object.GetTransform();
    if (t.ChildCount() > 0)
        c.Handle = t.GetChild(0)->GetGameObject().GetComponent<Engine::UI::Text>();
    if (t.ChildCount() > 1)
        c.Message = t.GetChild(1)->GetGameObject().GetComponent<Engine::UI::Text>();
    return c;
}

// The pointers lead into the pool's vector, so they hold only until AddComment makes another copy.
std::vector<const CommentBehaviour::Comment*> CommentBehaviour::ActiveComments() const {
    std::vector<const Comment*> active;
    for (std::size_t i : _activeComments)
        active.push_back(&_comments[i]);
    return active;
}

float CommentBehaviour::Rest() {
    return Engine::Random::Range(RestMin, RestMax);
}

void CommentBehaviour::Show(SuccessViewAnimation& sva) {
    if (Engine::GameObject* t = _template.SceneObject.Get())
        t->SetActive(false);
    // The earlier feed is stopped first, so that calling Show twice does not leave two loops
    // adding comments.
    sva.StopTask(_routine);
    _routine = sva.StartTask(Feed());
}

void CommentBehaviour::Hide(SuccessViewAnimation& sva) {
    for (Comment& c : _comments) {
        if (Engine::GameObject* go = c.SceneObject.Get()) {
            // Tweens end before the object is switched off, so none goes on resizing or fading a
            // comment that is back in the pool.
            Engine::Tweens::Kill(go->GetComponent<Engine::UI::RectTransform>());
            Engine::Tweens::Kill(c.CanvasGroup.Get());
            go->SetActive(false);
        }
    }
    _activeComments.clear();
    sva.StopTask(_routine);
    _routine = {};
}

Engine::Task CommentBehaviour::Feed() {
    co_await Engine::WaitForSeconds(FirstDelay);
    for (;;) {
        // The second test forces an add on an empty list: with nothing shown, even a roll of 0.8
        // adds. If no comment could be made, the rests below still keep the loop from spinning.
        if (Engine::Random::Value() < AddChance || _activeComments.empty()) {
            AddComment();
            co_await Engine::WaitForSeconds(FadeDuration); // the comment grows and fades in
        }
        co_await Engine::WaitForSeconds(Rest());
        // With two shown and a third just added, the size test removes one even on a roll of 0.9,
        // so the next pass starts with two.
        if (Engine::Random::Value() < RemoveChance || _activeComments.size() > 2) {
            RemoveComment();
            co_await Engine::WaitForSeconds(Rest());
        }
    }
}

void CommentBehaviour::AddComment() {
    std::size_t index = _comments.size();
    // Takes the first pooled object that is alive but switched off. If there is none, index stays
    // equal to the pool's size, which is the sign to make a copy.
    for (std::size_t i = 0; i < _comments.size(); ++i) {
        const Engine::GameObject* go = _comments[i].SceneObject.Get();
        if (go && !go->ActiveSelf()) {
            index = i;
            break;
        }
    }
    if (index == _comments.size()) {
        Engine::GameObject* templateObject = _template.SceneObject.Get();
        Engine::Transform* parent = templateObject ? templateObject->GetTransform().Parent() : nullptr;
        if (!parent || !_copy)
            return; // no template in the scene: the feed stays empty
        _comments.push_back(Pick(_copy(*parent)));
    }
    // The reference is taken only after the possible push_back, which may move the whole vector.
    Comment& c = _comments[index];
    Engine::GameObject* go = c.SceneObject.Get();
    auto* rect = go ? go->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!rect)
        return;
    // RemoveComment does not end tweens, so any left from the last use are ended here before
    // height and alpha restart at zero.
    Engine::Tweens::Kill(rect);
    rect->SetSizeDelta({rect->SizeDelta().x, 0.f});
    go->SetActive(true);
    if (Engine::UI::CanvasGroup* group = c.CanvasGroup.Get()) {
        Engine::Tweens::Kill(group);
        group->SetAlpha(0.f);
    }
    if (Engine::UI::Text* handle = c.Handle.Get(); handle && !_handles.empty())
        handle->SetText(
            _handles[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_handles.size())))]);
    if (Engine::UI::Text* message = c.Message.Get(); message && !_messages.empty())
        message->SetText(_messages[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(_messages.size())))]);
    _activeComments.push_back(index);
    // The layout group places children in sibling order. A reused object still has its old place,
    // so all shown ones are renumbered: with active indices 1, 2, 0 the objects get siblings 0, 1,
    // 2 and the newest lands at the bottom.
    for (std::size_t i = 0; i < _activeComments.size(); ++i)
        if (Engine::GameObject* shown = _comments[_activeComments[i]].SceneObject.Get())
            shown->GetTransform().SetSiblingIndex(i);

    Engine::UI::VerticalLayoutGroup* layout = _layoutGroup.Get();
    // The layout pointer is captured by value because the tweens call this after AddComment has
    // returned.
    auto relayout = [layout] {
        if (layout)
            layout->Apply();
    };
    // The layout is applied on each tween step, since the growing height shifts the other comments
    // in the list.
    Engine::Tweens::SizeDeltaY(*rect, _cellHeight, GrowDuration).OnUpdate(relayout);
    if (Engine::UI::CanvasGroup* group = c.CanvasGroup.Get())
        Engine::Tweens::Fade(*group, 1.f, FadeDuration).OnUpdate(relayout);
    // Places the new comment at once, still at zero height, without waiting for the first tween
    // step.
    relayout();
}

void CommentBehaviour::RemoveComment() {
    if (_activeComments.empty())
        return;
    // The index is copied before the erase, which shifts the remaining entries forward.
    const std::size_t oldest = _activeComments.front();
    _activeComments.erase(_activeComments.begin());
    if (Engine::GameObject* go = _comments[oldest].SceneObject.Get())
        go->SetActive(false);
    if (Engine::UI::VerticalLayoutGroup* layout = _layoutGroup.Get())
        layout->Apply();
}

} // namespace Game::Views
