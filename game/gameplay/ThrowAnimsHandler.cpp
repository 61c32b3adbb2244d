/*
 * Drives the showcase throws through one animator and a cached list of animated item copies. Cache
 * has to run before Initialize and Throw, which work only on that list. Throw and ThrowGeneric
 * just set animator parameters; progress comes back through ReceiveMessage, which maps each
 * animation event name to a method, and all of these but AnimationBeforeThrow raise an event for
 * listeners.
 */
#include "gameplay/ThrowAnimsHandler.h"

#include "gameplay/AnimatedItem.h"
#include "gameplay/HandRig.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>

namespace Game::Components {
namespace {
const int ZipperId = Engine::Animator::StringToHash("zipper");
const int ItemTypeId = Engine::Animator::StringToHash("item_type");
const int ThrowId = Engine::Animator::StringToHash("throw");
} // namespace

void ThrowAnimsHandler::SetUp(Engine::Animator& animator, HandRig& animatedHand) {
    _animator = &animator;
    AnimatedHand = &animatedHand;
}

void ThrowAnimsHandler::Cache() {
    _items.clear();
    for (AnimatedItem* item : GetGameObject().GetComponentsInChildren<AnimatedItem>(true))
        _items.emplace_back(item);
}

void ThrowAnimsHandler::Initialize() {
    for (auto& item : _items)
        if (AnimatedItem* i = item.Get())
            i->GetGameObject().SetActive(false);
    _currentItem = nullptr;
    if (Engine::Animator* animator = _animator.Get())
        animator->SetTrigger(ZipperId);
}

Engine::Transform* ThrowAnimsHandler::GetItem(Level::ItemType type) const {
    // Copies that have been destroyed since Cache ran give a null reference and are skipped.
    for (auto& item : _items)
        if (AnimatedItem* i = item.Get(); i && i->Type == type)
            return &i->GetTransform();
    return nullptr;
}

bool ThrowAnimsHandler::Throw(Level::ItemType type) {
    // Assigned before the null check, so a kind without a copy also clears the previous throw's
    // item from CurrentItem.
    _currentItem = GetItem(type);
    Engine::Transform* item = _currentItem.Get();
    if (!item)
        return false;
    // Nothing in this class hides the copy again until the next Initialize.
    item->GetGameObject().SetActive(true);
    if (Engine::Animator* animator = _animator.Get()) {
        // The integer is set before the trigger, so the throw is chosen by this item's type and
        // not by the previous one's.
        animator->SetInteger(ItemTypeId, static_cast<int>(type));
        animator->SetTrigger(ThrowId);
    }
    return true;
}

// Leaves _currentItem alone, so CurrentItem still returns the copy from the last Throw, if there
// was one.
void ThrowAnimsHandler::ThrowGeneric() {
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetInteger(ItemTypeId, 0);
        animator->SetTrigger(ThrowId);
    }
}

bool ThrowAnimsHandler::ReceiveMessage(std::string_view name, const Engine::MessageArgument&) {
    if (name == "AnimationTakeOutPoint")
        AnimationTakeOutPoint();
    else if (name == "AnimationThrowPoint")
        AnimationThrowPoint();
    else if (name == "AnimationComplete")
        AnimationComplete();
    else if (name == "ZipperComplete")
        ZipperComplete();
    else if (name == "AnimationBeforeThrow")
        AnimationBeforeThrow();
    else
        return false;
    return true;
}

} // namespace Game::Components
