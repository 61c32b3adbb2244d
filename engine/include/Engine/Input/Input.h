#pragma once
// The frame's input: touches and the mouse, as the game reads them.
//
// Everything that produces input (the SDL back end, tests, input scripts, the
// bot) goes through the same injection calls below; nothing reads SDL directly.
// Injected events queue up and become the frame's state in the input phase of
// the next World::Step (FramePhase::Input, before Start and Update), so every
// reader sees the same touches for the whole frame.
//
// Frame rules for a finger:
//   - it came down this frame: Began (at its latest position, delta zero);
//     an up in that same frame is kept for the next frame, so no press is lost;
//   - it went up (or was canceled) this frame: Ended (Canceled), and it is gone
//     from the next frame on;
//   - otherwise Moved when its position changed since the previous frame, else Stationary.
// With multi-touch off only the first finger down is tracked until it lifts.
//
// Pointer capture: a layer drawn over the game (the immediate-mode GUI, a
// full-screen advertisement) may take the pointer for a frame with
// CapturePointer, in the input phase after the frame's state is made. The
// ordinary reads below then hide every press that began while captured, for
// the whole press, and end a press already seen (Canceled, or a mouse up) once,
// so nothing under the layer sees half a gesture. The Raw reads always show
// everything; only the layer that captures should use them.
//
// Static reads (Input::TouchCount() ...) use the current world; tests that keep
// several worlds use InputSystem::Of(world).

#include <Engine/Core/World.h>
#include <Engine/Input/Touch.h>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

// The keys the game answers on a desktop (back, fullscreen, quit, the tester console), then the
// keys that edit the console's text fields. New keys go at the end: recordings name keys by index order.
enum class Key : std::uint8_t {
    Escape = 0,
    Enter,
    F1,
    F11,
    Q,
    Backquote,
    Backspace,
    Delete,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Count
};
// Modifier keys held with a key, as bits.
enum KeyModifier : std::uint8_t { KeyModAlt = 1, KeyModCtrl = 2, KeyModShift = 4 };

// One injected event as the input system takes it into a frame (for recording a session).
struct RawInputEvent {
    enum class Kind : std::uint8_t {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseMove,
        MouseButton,
        Wheel,
        Key,
        Text
    };
    Kind kind = Kind::FingerDown;
    int id = 0;          // finger id, or the mouse button (MouseButton), or the key (Key)
    Vector2 position{0}; // pixels from the lower-left corner; wheel steps for Wheel
    bool down = false;   // MouseButton and Key
    std::uint8_t modifiers = 0;
    std::string_view text; // Text: UTF-8, valid during the call
};

class InputSystem final : public WorldExtension, public WorldSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    // The input state of `world`, made (and registered for its input phase) on first use.
    static InputSystem& Of(World& world) { return world.Extension<InputSystem>(); }

    // Injection (all producers) ---------------------------------------------
    // Positions are pixels from the lower-left corner of the screen.
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void FingerCancel(int fingerId);
    void MouseMove(Vector2 position);
    void MouseButtonEvent(MouseButton button, bool down);
    // Wheel steps, positive away from the user (up) and to the right.
    void MouseWheel(Vector2 steps);
    // A key went down (or up), with the modifier keys held then (KeyModifier bits).
    void KeyEvent(Key key, bool down, std::uint8_t modifiers = 0);
    // Characters typed (UTF-8), as the platform composed them from keys.
    void TextInput(std::string_view utf8);
    // Drops queued events and lifts every finger and button at once (focus lost).
    void ResetAll();
    // Sees every injected event, in order, with the frame that takes it in (a session recorder).
    // Called from BeginFrame; empty to stop.
    void SetRecorder(std::function<void(std::uint64_t frame, const RawInputEvent&)> recorder) {
        _recorder = std::move(recorder);
    }

    // The frame's state --------------------------------------------------------
    std::span<const Touch> Touches() const { return _frameTouches; }
    int TouchCount() const { return static_cast<int>(_frameTouches.size()); }
    Vector2 MousePosition() const { return _mousePosition; }
    bool MouseHeld(MouseButton b) const { return _mouse[Index(b)].held; }
    bool MouseDownThisFrame(MouseButton b) const { return _mouse[Index(b)].down; }
    bool MouseUpThisFrame(MouseButton b) const { return _mouse[Index(b)].up; }
    Vector2 MouseWheelThisFrame() const { return _wheel; }
    // The key went down this frame; `modifiers` (KeyModifier bits) must all have been held with it.
    // False for every key while the keyboard is captured (a text field has it).
    bool KeyDownThisFrame(Key key, std::uint8_t modifiers = 0) const {
        return !_keyboardCaptured && RawKeyDownThisFrame(key, modifiers);
    }
    bool RawKeyDownThisFrame(Key key, std::uint8_t modifiers = 0) const {
        const auto k = static_cast<std::size_t>(key);
        return k < _keyDown.size() && _keyDown[k] && (_keyMods[k] & modifiers) == modifiers;
    }
    // Takes the keyboard for the rest of this frame (reset at the start of every frame).
    void CaptureKeyboard(bool captured) { _keyboardCaptured = captured; }
    bool KeyboardCaptured() const { return _keyboardCaptured; }
    // The key is held at the end of this frame's events.
    bool KeyHeld(Key key) const {
        const auto k = static_cast<std::size_t>(key);
        return k < _keyHeld.size() && _keyHeld[k];
    }
    // The modifier keys (KeyModifier bits) of the latest key event.
    std::uint8_t Modifiers() const { return _modifiers; }
    // The characters typed this frame (UTF-8).
    std::string_view TextThisFrame() const { return _frameText; }

    // Pointer capture (see the top of this file) --------------------------------
    // Takes (or gives back) the pointer for the rest of this frame. Reset to
    // false at the start of every frame.
    void CapturePointer(bool captured);
    bool PointerCaptured() const { return _captured; }
    std::span<const Touch> RawTouches() const { return _rawTouches; }
    bool RawMouseHeld(MouseButton b) const { return _rawMouse[Index(b)].held; }
    bool RawMouseDownThisFrame(MouseButton b) const { return _rawMouse[Index(b)].down; }
    // Off by default; the touch interactor switches it on.
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    // Turns the queued events into this frame's state. The world calls it in its
    // input phase; a test that does not step a world may call it by hand.
    void BeginFrame();

    void Run(World& world, FramePhase phase, float deltaTime) override;

private:
    enum class EventKind : std::uint8_t { Down, Move, Up, Cancel, MouseMove, MouseButton, Wheel };
    struct Event {
        EventKind kind;
        int id;
        Vector2 position;
        bool down;
    };
    struct Finger {
        int id;
        Vector2 position;  // latest
        Vector2 lastFrame; // where the previous frame saw it
        bool beganThisFrame;
        bool reported; // seen by at least one frame
        bool ending;   // lifted; reported as Ended (or Canceled) once
        bool canceled;
        bool hiddenBefore = false; // hidden from the ordinary reads at the end of the last frame
        bool hidden = false;       // hidden this frame
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    struct ButtonCapture {
        bool hiddenBefore = false, hidden = false;
    };
    // Makes the ordinary reads of this frame from the raw state and the capture flag.
    void ApplyCapture();
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
    Finger* FindFinger(int id);

    World& _world;
    std::vector<Event> _queue;
    std::vector<Event> _carry;       // events held back for the next frame (an up after a down in one frame)
    std::vector<Event> _frameEvents; // the events of the frame being made, reused
    std::vector<Finger> _fingers;
    std::vector<Touch> _rawTouches;   // every tracked finger this frame
    std::vector<Touch> _frameTouches; // what the ordinary reads see
    std::array<ButtonState, 3> _rawMouse{};
    std::array<ButtonState, 3> _mouse{}; // what the ordinary reads see
    std::array<ButtonCapture, 3> _mouseCapture{};
    bool _captured = false;
    Vector2 _mousePosition{0.f};
    Vector2 _wheel{0.f};
    bool _multiTouch = false;
    struct KeyPress {
        Key key;
        bool down;
        std::uint8_t modifiers;
    };
    std::vector<KeyPress> _keyQueue;
    std::function<void(std::uint64_t, const RawInputEvent&)> _recorder;
    void Record() const;
    std::array<bool, static_cast<std::size_t>(Key::Count)> _keyDown{};
    std::array<std::uint8_t, static_cast<std::size_t>(Key::Count)> _keyMods{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> _keyHeld{};
    std::uint8_t _modifiers = 0;
    bool _keyboardCaptured = false;
    std::string _textQueue; // reused buffers: typing allocates only past their longest text
    std::string _frameText;
};

// Reads of the current world's input, for game code.
namespace Input {
int TouchCount();
// The touch with that index this frame; index must be below TouchCount().
Touch GetTouch(int index);
std::span<const Touch> Touches();
Vector2 MousePosition();
// Held now / went down this frame / went up this frame. 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool MultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);
} // namespace Input

} // namespace Engine
