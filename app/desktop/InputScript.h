#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A desktop run's input script: timed steps that a test plays through the window as a person
// would. One step a line, `at SECONDS VERB ARGUMENTS`; blank lines and lines starting with '#' are
// skipped:
//   at 2 click 0.955 0.88     presses and releases the left mouse button at this point of the
//                             window, in fractions of its width and height from the bottom left
//   at 3 stick 1 0            tilts the stick as the arrow keys do, by -1 to 1 on each axis (y up),
//                             until the next stick step; `stick 0 0` lets go
//   at 4 key escape           presses and releases a key: escape, f1, left or right
//   at 5 screenshot a.png     writes the window as a PNG file
//   at 9 quit                 ends the run; without it the game plays on after the last step
// SECONDS count the player's steps from the start, on a clock that runs on while the game is
// paused, from 0 to an hour; they never go back. Steps of one time run in the script's order.
struct InputStep {
    enum class Kind { Click, Stick, Key, Screenshot, Quit };
    enum class Key { Escape, F1, Left, Right };

    float at = 0;
    Kind kind = Kind::Quit;
    // The click's window fraction or the stick's tilt.
    engine::Vector2 point;
    Key key = Key::Escape;
    std::string file;
};

// A line of a script that cannot be played; `Line()` is 0 when the file itself cannot be read.
class InputScriptError : public std::runtime_error {
  public:
    InputScriptError(const std::string& source, int line, const std::string& problem);
    int Line() const { return _line; }

  private:
    int _line;
};

class InputScript {
  public:
    static constexpr float MAX_SECONDS = 3600;

    // Both throw InputScriptError naming the source and the line.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript Parse(std::istream& text, const std::string& source);

    const std::vector<InputStep>& Steps() const { return _steps; }
    // The steps not yet taken whose time `seconds` has reached, in order.
    std::span<const InputStep> TakeDue(float seconds);
    bool Due(float seconds) const;

  private:
    std::vector<InputStep> _steps;
    std::size_t _next = 0;
};
