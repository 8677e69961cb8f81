// Scripted input: a text file of timed events played into the Input module, for headless runs,
// demos and tests.
//
// One event per line, T in game seconds, X Y in world units ('#' starts a comment, blank lines are
// fine):
//   T down X Y | T move X Y | T up X Y | T tap X Y
//   T key NAME [down|up] | T tilt X Y Z | T gyro X Y Z
// `tap` is down at T and up one frame later; `key NAME` presses and releases (down at T, up the next
// frame), `key NAME down` / `key NAME up` hold and let go. `tilt` sets the accelerometer (m/s^2),
// `gyro` the rotation rate (rad/s). Touches use finger 0.
// An event fires in the Input phase of the first frame whose game time is >= T; world positions are
// turned into screen pixels at that moment through engine.screen, so they follow the camera.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace eng {

class Engine;
class Input;

// A script that could not be read; what() is "FILE:LINE: what is wrong" (or "FILE: cannot open").
struct InputScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One parsed line.
struct ScriptedInput {
    enum class Kind { Down, Move, Up, Tap, KeyPress, KeyDown, KeyUp, Tilt, Gyro };
    double time = 0;
    Kind kind = Kind::Tap;
    Vec3 value;  // world position (x, y) for touches, the vector for tilt and gyro
    Key key = Key::None;
    int line = 0;
};

class InputScript {
public:
    // Reads a script file. Throws InputScriptError naming the file and line of the first bad line.
    static InputScript Load(const std::string& path);
    // Parses script text; fileName is only used in error messages.
    static InputScript Parse(std::string_view text, const std::string& fileName);

    // The events in time order (lines with equal times keep their file order).
    const std::vector<ScriptedInput>& Events() const { return events_; }

    // Plays a copy of this script into the engine's Input module from the next frame on. The Input
    // module must exist; throws std::logic_error otherwise.
    void Attach(Engine& engine) const;

private:
    std::vector<ScriptedInput> events_;
};

// Plays script events into an Input module as game time passes; Attach makes one of these.
class InputScriptPlayer {
public:
    InputScriptPlayer(Engine& engine, Input& input, std::vector<ScriptedInput> events);
    // Feeds every event due at the engine's current time (called at the start of the Input phase).
    void Feed();
    bool Finished() const { return next_ >= events_.size(); }

private:
    Engine& engine_;
    Input& input_;
    std::vector<ScriptedInput> events_;
    size_t next_ = 0;
};

}  // namespace eng
