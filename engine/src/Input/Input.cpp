/*
 * Collects raw finger, mouse, key and text events in queues and turns them into one stable input
 * state per frame. The event methods only append; BeginFrame, run in the world's Input phase,
 * drains the queues into finger, button and key state and builds the raw touch list. ApplyCapture
 * then derives what readers see from that raw state, hiding presses that belong to a capturing
 * layer. CapturePointer can redo that last step later in the same frame. The free functions in the
 * Input namespace read the result through the current world.
 */
#include <Engine/Core/Time.h>
#include <Engine/Input/Input.h>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

InputSystem::InputSystem(World& world) : _world(world) {
    // Registers this object by reference, so the destructor has to unregister it.
    _world.AddSystem(FramePhase::Input, *this, 0);
    _queue.reserve(64);
    _carry.reserve(8);
    _fingers.reserve(10);
    _frameTouches.reserve(10);
    _rawTouches.reserve(10);
    _keyQueue.reserve(8);
}

InputSystem::~InputSystem() {
    _world.RemoveSystem(*this);
}

void InputSystem::FingerDown(int fingerId, Vector2 position) {
    _queue.push_back({EventKind::Down, fingerId, position, true});
}
void InputSystem::FingerMove(int fingerId, Vector2 position) {
    _queue.push_back({EventKind::Move, fingerId, position, false});
}
void InputSystem::FingerUp(int fingerId, Vector2 position) {
    _queue.push_back({EventKind::Up, fingerId, position, false});
}
// Carries no position; BeginFrame keeps the finger's last known one for a cancel.
void InputSystem::FingerCancel(int fingerId) {
    _queue.push_back({EventKind::Cancel, fingerId, {}, false});
}
void InputSystem::MouseMove(Vector2 position) {
    _queue.push_back({EventKind::MouseMove, 0, position, false});
}
void InputSystem::MouseButtonEvent(MouseButton button, bool down) {
    _queue.push_back({EventKind::MouseButton, static_cast<int>(button), {}, down});
}
// The steps travel in the event's position field, and BeginFrame adds them to _wheel.
void InputSystem::MouseWheel(Vector2 steps) {
    _queue.push_back({EventKind::Wheel, 0, steps, false});
}

void InputSystem::KeyEvent(Key key, bool down, std::uint8_t modifiers) {
    // The key later indexes the per-key arrays in BeginFrame without another check, so values from
    // Count upward are dropped here.
    if (key < Key::Count)
        _keyQueue.push_back({key, down, modifiers});
}

void InputSystem::TextInput(std::string_view utf8) {
    _textQueue.append(utf8);
}

// Drops all pending input and then queues an end for each press still active. Keys are released at
// once, but fingers and mouse buttons end in the next BeginFrame, so readers still get a Canceled
// touch or a button release. The queues must be cleared before the new events are added, or these
// would be lost as well.
void InputSystem::ResetAll() {
    _queue.clear();
    _keyQueue.clear();
    _textQueue.clear();
    _keyHeld.fill(false); // no key stays held while another window has the keyboard
    _modifiers = 0;
    _carry.clear();
    for (Finger& f : _fingers)
        if (!f.ending)
            _queue.push_back({EventKind::Cancel, f.id, {}, false});
    for (std::size_t b = 0; b < _rawMouse.size(); ++b)
        if (_rawMouse[b].held)
            _queue.push_back({EventKind::MouseButton, static_cast<int>(b), {}, false});
}

// Skips fingers that are ending, so an id reused in the frame its old press ends gets a fresh
// entry beside the old one.
InputSystem::Finger* InputSystem::FindFinger(int id) {
    for (Finger& f : _fingers)
        if (f.id == id && !f.ending)
            return &f;
    return nullptr;
}

// Hands this frame's queued input to the recorder: pointer events first, then keys, then all text
// as one event. The order between those three groups is not kept. Events in _carry are left out
// because they were recorded in the frame they arrived.
void InputSystem::Record() const {
    const std::uint64_t frame = Time::FrameCount();
    using K = RawInputEvent::Kind;
    for (const Event& e : _queue) {
        RawInputEvent r;
        r.id = e.id;
        r.position = e.position;
        r.down = e.down;
        switch (e.kind) {
        case EventKind::Down:
            r.kind = K::FingerDown;
            break;
        case EventKind::Move:
            r.kind = K::FingerMove;
            break;
        case EventKind::Up:
            r.kind = K::FingerUp;
            break;
        case EventKind::Cancel:
            r.kind = K::FingerCancel;
            break;
        case EventKind::MouseMove:
            r.kind = K::MouseMove;
            break;
        case EventKind::MouseButton:
            r.kind = K::MouseButton;
            break;
        case EventKind::Wheel:
            r.kind = K::Wheel;
            break;
        }
        _recorder(frame, r);
    }
    for (const KeyPress& k : _keyQueue) {
        RawInputEvent r;
        r.kind = K::Key;
        r.id = static_cast<int>(k.key);
        r.down = k.down;
        r.modifiers = k.modifiers;
        _recorder(frame, r);
    }
    if (!_textQueue.empty()) {
        RawInputEvent r;
        r.kind = K::Text;
        r.text = _textQueue;
        _recorder(frame, r);
    }
}

void InputSystem::BeginFrame() {
    // Fingers reported as ended last frame are gone now.
    std::erase_if(_fingers, [](const Finger& f) { return f.ending; });
    for (Finger& f : _fingers) {
        // Must run before new events are applied: the position now becomes the base for this
        // frame's delta, and hiddenBefore keeps last frame's capture result for ApplyCapture.
        f.lastFrame = f.position;
        f.beganThisFrame = false;
        f.hiddenBefore = f.hidden;
    }
    // Has to come before the queues are drained below.
    if (_recorder)
        Record();
    for (ButtonState& b : _rawMouse)
        b.down = b.up = false;
    _keyDown.fill(false);
    for (const KeyPress& k : _keyQueue) {
        // The last event wins for held, while _keyDown stays set once any down arrives. A key
        // pressed and released within one frame therefore reads as down this frame but not held.
        _keyHeld[static_cast<std::size_t>(k.key)] = k.down;
        _modifiers = k.modifiers;
        if (!k.down)
            continue;
        _keyDown[static_cast<std::size_t>(k.key)] = true;
        _keyMods[static_cast<std::size_t>(k.key)] = k.modifiers;
    }
    _keyQueue.clear();
    // The swap publishes the new text and gives the old buffer back to the queue, which is then
    // emptied for the next frame.
    _frameText.swap(_textQueue);
    _textQueue.clear();
    _keyboardCaptured = false;
    for (ButtonCapture& c : _mouseCapture)
        c.hiddenBefore = c.hidden;
    // Capture lasts one frame; a layer that wants the pointer has to claim it again after each
    // BeginFrame.
    _captured = false;
    _wheel = Vector2(0.f);

    // Events held back last frame come first, then this frame's, in order.
    // One reused buffer: a steady frame of input allocates nothing.
    std::vector<Event>& events = _frameEvents;
    events.clear();
    events.insert(events.end(), _carry.begin(), _carry.end());
    _carry.clear();
    events.insert(events.end(), _queue.begin(), _queue.end());
    _queue.clear();
    // Ids whose events are held back from here on (lifted in the frame they began).
    int deferred[16];
    std::size_t deferredCount = 0;
    auto isDeferred = [&](int id) {
        return std::find(deferred, deferred + deferredCount, id) != deferred + deferredCount;
    };

    for (const Event& e : events) {
        switch (e.kind) {
        case EventKind::Down:
        case EventKind::Move:
        case EventKind::Up:
        case EventKind::Cancel: {
            // Once an id's lift is held back, its later events must wait too, or they would
            // overtake it. Down, Up, Down for finger 5 in one frame gives Began now; the next
            // frame ends that press and begins the second.
            if (isDeferred(e.id)) {
                _carry.push_back(e);
                break;
            }
            Finger* f = FindFinger(e.id);
            if (e.kind == EventKind::Down) {
                if (f) { // a repeated down is a move
                    f->position = e.position;
                    break;
                }
                // Fingers already ending do not count, so with multi-touch off a new finger may
                // land in the same frame the first one lifts.
                const bool othersDown =
                    std::any_of(_fingers.begin(), _fingers.end(), [](const Finger& g) { return !g.ending; });
                if (!_multiTouch && othersDown)
                    break; // only the first finger counts; its later events find no finger and are dropped
                // Both positions start equal, and the finger stays marked as begun until the next
                // BeginFrame.
                _fingers.push_back({e.id, e.position, e.position, true, false, false, false});
                break;
            }
            if (!f)
                break; // a finger we do not track (ignored by the multi-touch switch, or never down)
            if (e.kind == EventKind::Move) {
                f->position = e.position;
                break;
            }
            if (f->beganThisFrame) {
                // Down and up in one frame: the frame reports Began, the next one the end.
                _carry.push_back(e);
                if (deferredCount < std::size(deferred))
                    deferred[deferredCount++] = e.id;
                break;
            }
            // A cancel event has no position of its own, so only Up may overwrite the stored one.
            if (e.kind == EventKind::Up)
                f->position = e.position;
            // The finger stays in the list for this frame so its end can be reported; the next
            // BeginFrame erases it.
            f->ending = true;
            f->canceled = e.kind == EventKind::Cancel;
            break;
        }
        case EventKind::MouseMove:
            _mousePosition = e.position;
            break;
        case EventKind::MouseButton: {
            if (e.id < 0 || e.id >= static_cast<int>(_mouse.size()))
                break;
            ButtonState& b = _rawMouse[static_cast<std::size_t>(e.id)];
            // Only real changes set the flags, so a repeated down is ignored. Unlike a finger, a
            // click within one frame is not split: down and up are both set and held ends false.
            if (e.down && !b.held) {
                b.held = true;
                b.down = true;
            } else if (!e.down && b.held) {
                b.held = false;
                b.up = true;
            }
            break;
        }
        case EventKind::Wheel:
            _wheel += e.position;
            break;
        }
    }

    _rawTouches.clear();
    for (const Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A new touch gets no delta even if it moved. Down at (10, 10) and Move to (14, 10) in one
        // frame reports Began at (14, 10), and the next delta is measured from there.
        if (f.beganThisFrame) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - f.lastFrame;
            if (f.ending)
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            else
                t.phase = t.deltaPosition == Vector2(0.f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // One entry per finger in the same order, because ApplyCapture pairs the two lists by
        // index.
        _rawTouches.push_back(t);
    }
    ApplyCapture();
}

// Applies a changed capture to the current frame without touching the raw state, so switching it
// on and off again restores what readers saw.
void InputSystem::CapturePointer(bool captured) {
    if (captured == _captured)
        return;
    _captured = captured;
    ApplyCapture();
}

// Rebuilds the visible touches and buttons from raw state, _captured and hiddenBefore. It never
// reads the hidden values of an earlier pass, which is what lets it run more than once per frame.
void InputSystem::ApplyCapture() {
    _frameTouches.clear();
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        Finger& f = _fingers[i];
        Touch t = _rawTouches[i];
        if (f.beganThisFrame) {
            f.hidden = _captured; // a press that begins under the layer belongs to it
        } else if (f.hiddenBefore) {
            f.hidden = true; // ... for the whole press
        } else if (_captured) {
            // A press the readers saw: they see it end once, then nothing.
            if (t.phase != TouchPhase::Ended)
                t.phase = TouchPhase::Canceled;
            // Makes hiddenBefore true next frame, so the end is reported only once.
            f.hidden = true;
            _frameTouches.push_back(t);
            continue;
        } else {
            f.hidden = false;
        }
        if (!f.hidden)
            _frameTouches.push_back(t);
    }
    for (std::size_t b = 0; b < _rawMouse.size(); ++b) {
        const ButtonState& raw = _rawMouse[b];
        ButtonCapture& c = _mouseCapture[b];
        ButtonState& seen = _mouse[b];
        if (raw.down) {
            // A click already released within this frame leaves nothing to hide later, so hidden
            // is set only while the button is held.
            c.hidden = _captured && raw.held;
            seen = _captured ? ButtonState{} : raw;
        } else if (c.hiddenBefore) {
            // Keeps hiding until the button is up; the release itself is swallowed too, since
            // readers never saw this press or already saw it end.
            c.hidden = raw.held;
            seen = ButtonState{};
        } else if (_captured && raw.held) {
            c.hidden = true;
            seen = ButtonState{false, false, true};
        } else {
            c.hidden = false;
            seen = raw;
        }
    }
}

void InputSystem::Run(World&, FramePhase phase, float) {
    if (phase == FramePhase::Input)
        BeginFrame();
}

namespace Input {
namespace {
// Looked up on each call, so reads follow whichever world is current.
InputSystem& Current() {
    World* w = World::Current();
    if (!w)
        throw std::logic_error("Input read with no world; create an Engine::World first");
    return InputSystem::Of(*w);
}
} // namespace

int TouchCount() {
    return Current().TouchCount();
}
Touch GetTouch(int index) {
    const auto touches = Current().Touches();
    // The negative test comes first because the cast would turn -1 into a huge index. With 2
    // touches, indexes 0 and 1 are valid and 2 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touches.size()) + " touches this frame");
    return touches[static_cast<std::size_t>(index)];
}
std::span<const Touch> Touches() {
    return Current().Touches();
}
Vector2 MousePosition() {
    return Current().MousePosition();
}
bool GetMouseButton(int b) {
    // Numbers outside 0 to 2 return false before Current() is called, so they do not throw even
    // with no world.
    return b >= 0 && b < 3 && Current().MouseHeld(static_cast<MouseButton>(b));
}
bool GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && Current().MouseDownThisFrame(static_cast<MouseButton>(b));
}
bool GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && Current().MouseUpThisFrame(static_cast<MouseButton>(b));
}
bool MultiTouchEnabled() {
    return Current().MultiTouchEnabled();
}
void SetMultiTouchEnabled(bool enabled) {
    Current().SetMultiTouchEnabled(enabled);
}
} // namespace Input

} // namespace Engine
