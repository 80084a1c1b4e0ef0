#include "app/DataFolder.h"
#include "app/headless/HeadlessRunner.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App cli{"tycoon: an idle-arcade tycoon game"};
    bool headless = false;
    HeadlessOptions options;
    std::string dataDir;
    cli.add_flag("--headless", headless, "run without a window, as fast as the machine allows");
    cli.add_option("--seconds", options.seconds, "game seconds to run (headless)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "folder for saves and preferences");
    cli.add_option("--seed", options.game.seed, "seed of the random source");
    cli.add_option(
        "--scene", options.scene,
        "scene file (relative to the assets) to run instead of the boot scene, its player walking a "
        "fixed joystick pattern (headless)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        std::cerr << cli.help();
        return 2;
    }
    if (!headless) {
        std::cerr << "The desktop window is not part of this build yet; run with --headless --seconds N.\n"
                  << cli.help();
        return 2;
    }
    options.game.assetFolder = TYCOON_ASSET_DIR;
    options.game.dataFolder = dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(dataDir);
    try {
        return RunHeadless(options, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "tycoon: " << e.what() << "\n";
        return 1;
    }
}
