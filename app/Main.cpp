/*
 * Reads the command line and starts either the windowed player or the headless runner. The parser
 * checks ranges and which options go together, so that a bad combination ends the program before a
 * player starts. Both players share one set of game options, filled in `HeadlessOptions` and
 * copied to `DesktopOptions` for the window. The exit code is 2 for a bad command line or input
 * script, 1 for an exception during the run, and otherwise what the player returns.
 */
#include "app/DataFolder.h"
#include "app/desktop/DesktopPlayer.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/assets/BuildList.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

// Longest headless run: about eleven game days, a few thousand seconds of the machine's time.
constexpr double MAX_RUN_SECONDS = 1e6;
// Longest wait for a screenshot: a game hour.
constexpr double MAX_SCREENSHOT_SECONDS = 3600;

// A number from `min` to `max`. Comparisons alone would let NaN through, and the float the option is
// read into would turn 1e39 into infinity, so both are refused by name.
CLI::Validator FiniteRange(double min, double max) {
    // Fixed notation with no decimals writes the largest run as 1000000 and not 1e+06. It also
    // rounds, so the bounds should be whole numbers, or the message would differ from the check.
    std::ostringstream range;
    range << std::fixed << std::setprecision(0) << "a number from " << min << " to " << max;
    // In CLI11 an empty string from a validator means that the value is accepted, and other text
    // is the error shown. The lambda holds its own copies of the bounds and the text because it
    // runs during parsing, long after this function has returned. Both bounds themselves are
    // accepted.
    return CLI::Validator(
        [min, max, text = range.str()](std::string& input) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(input, value) || !std::isfinite(value) || value < min ||
                value > max) {
                return "not " + text + ": " + input;
            }
            return {};
        },
        range.str());
}

// A build index of a level of the build list: not the boot scene, nothing beyond the last level.
CLI::Validator LevelOfBuild() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            // The last valid index is one less than the number of scenes: four scenes allow 1 to
            // 3. With the boot scene alone `last` is 0, and no value passes.
            int last = 0;
            try {
                // The list is read when the option is checked, so runs without `--level` never
                // depend on it here. A failed read becomes the validator's message and ends as a
                // command line error.
                last = static_cast<int>(engine::ReadBuildList(TYCOON_ASSET_DIR).size()) - 1;
            } catch (const std::exception& e) {
                return e.what();
            }
            int value = 0;
            if (!CLI::detail::lexical_cast(input, value) || value < 1 || value > last) {
                return "not a level of the build list (1 to " + std::to_string(last) + "): " + input;
            }
            return {};
        },
        "a build index of a level");
}

// The window's options, which make no sense without one.
void AddDesktopOptions(CLI::App& cli, DesktopOptions& desktop, std::string& inputScript,
                       CLI::Option* headless) {
    // Each option here excludes `--headless`, so that giving both is refused instead of the window
    // option being silently ignored.
    cli.add_option("--width", desktop.width, "window width in pixels")
        ->check(CLI::Range(64, 16384))
        ->excludes(headless);
    cli.add_option("--height", desktop.height, "window height in pixels")
        ->check(CLI::Range(64, 16384))
        ->excludes(headless);
    cli.add_flag("--fullscreen", desktop.fullscreen, "fill the screen")->excludes(headless);
    auto* screenshot =
        cli.add_option("--screenshot", desktop.screenshot,
                       "write a PNG of the window to this file after --after seconds, then exit")
            ->excludes(headless);
    auto* after = cli.add_option("--after", desktop.after, "game seconds before the screenshot")
                      ->check(FiniteRange(0, MAX_SCREENSHOT_SECONDS))
                      ->excludes(headless);
    // The two need each other: a file without a time, or a time without a file, is refused.
    screenshot->needs(after);
    after->needs(screenshot);
    cli.add_option("--boot-fade-shot", desktop.fadeShot,
                   "also write a PNG of the window to this file while the loading screen fades out")
        ->excludes(headless);
    auto* steer = cli.add_flag("--steer-script", desktop.steerByScript,
                               "steer the joystick as the headless runner does (the fixed pattern in a test "
                               "scene, the player bot in levels) instead of the mouse and keys (tests)")
                      ->excludes(headless);
    // Sets the same field as `--steer-script`, so either flag alone turns on steering by script.
    auto* autoplay = cli.add_flag("--autoplay", desktop.steerByScript, "let the player bot play, to watch it")
                         ->excludes(headless);
    // Not to be combined with either steering flag, since `DesktopInput` drops mouse events and
    // leaves pushed tilts unused while it steers by script.
    cli.add_option("--input-script", inputScript,
                   "play this file's timed clicks, stick tilts and screenshots through the window (tests)")
        ->excludes(headless)
        ->excludes(steer)
        ->excludes(autoplay);
}

// Read before the window opens, so that a fault in it is told at once.
bool LoadInputScript(const std::string& file, DesktopOptions& desktop) {
    // No file given is not a failure: the desktop options keep their default script.
    if (file.empty()) {
        return true;
    }
    try {
        desktop.inputScript = InputScript::Load(file);
        return true;
    } catch (const InputScriptError& e) {
        std::cerr << "tycoon: " << e.what() << "\n";
        return false;
    }
}

// The game's options and the scene are read into the headless runner's options for both players.
int RunDesktop(DesktopOptions& desktop, const HeadlessOptions& shared) {
    // Only these two parts are copied. The run length and staying in the level belong to options
    // that need `--headless`, so they cannot have been given here.
    desktop.game = shared.game;
    desktop.scene = shared.scene;
    try {
        return DesktopPlayer(desktop).Run(std::cout);
    } catch (const std::exception& e) {
        std::cerr << "tycoon: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"tycoon: an idle-arcade tycoon game"};
    bool headless = false;
    HeadlessOptions options;
    std::string dataDir;
    DesktopOptions desktop;
    std::string inputScript;
    // Added before the options that name it in `needs` and `excludes`, which take its pointer. The
    // same holds for `scene` and `--level` below.
    auto* headlessFlag =
        cli.add_flag("--headless", headless, "run without a window, as fast as the machine allows");
    cli.add_option("--seconds", options.seconds, "game seconds to run (headless)")
        ->check(FiniteRange(0, MAX_RUN_SECONDS))
        ->needs(headlessFlag);
    cli.add_option("--data-dir", dataDir, "folder for saves and preferences");
    cli.add_option("--seed", options.game.seed,
                   "seed of the random source, a whole number from 0 to 4294967295");
    auto* scene = cli.add_option(
        "--scene", options.scene,
        "scene file (relative to the assets) to run instead of the boot scene; headless, its player "
        "walks a fixed joystick pattern");
    // Excludes `--scene` because each of them decides where the game starts: this one still goes
    // through the boot scene, the other replaces it.
    cli.add_option("--level", options.game.level,
                   "build index of the level to open through the boot scene, as if it were the level "
                   "last played")
        ->check(LevelOfBuild())
        ->excludes(scene);
    cli.add_flag("--stay-in-level", options.staysInLevel,
                 "the player bot never takes a level's way out (headless)")
        ->needs(headlessFlag)
        ->excludes(scene);
    AddDesktopOptions(cli, desktop, inputScript, headlessFlag);
    cli.add_flag("--cheats", options.game.cheats, "let F1 open the testers' cheat panel in the window")
        ->excludes(headlessFlag);
    // The variables bound above are filled here, so none of them holds the user's choice earlier.
    // A call for help is itself a kind of `ParseError` in CLI11 and must be caught first, or
    // asking for help would end with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Prints the error; the code it returns is dropped in favour of 2, and the help follows on
        // the error stream.
        cli.exit(e);
        std::cerr << cli.help();
        return 2;
    }
    // Set after parsing because the data folder depends on `--data-dir`; the environment is
    // consulted only when that is absent or empty.
    options.game.assetFolder = TYCOON_ASSET_DIR;
    options.game.dataFolder = dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(dataDir);
    if (!headless) {
        if (!LoadInputScript(inputScript, desktop)) {
            return 2;
        }
        return RunDesktop(desktop, options);
    }
    try {
        return RunHeadless(options, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "tycoon: " << e.what() << "\n";
        return 1;
    }
}
