/*
 * Reads a text of timed input steps and hands them out as their time comes. Parse splits each line
 * into words, StepOf checks them and builds a step, and the first problem ends the reading with an
 * InputScriptError that names the line. Times never go backwards in the list, which lets TakeDue
 * and Due work with a single index, _next, that only moves forward.
 */
#include "app/desktop/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Splits at any run of whitespace and knows no quotes, so a file name in a step cannot contain a
// space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// A finite number from `min` to `max`; throws the problem, naming `what`, otherwise.
float Number(const std::string& word, float min, float max, const std::string& what) {
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so '0.5x' is refused. from_chars also accepts 'nan' and
    // 'inf', hence the test for a finite value; a NaN would slip through both range comparisons.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < min ||
        value > max) {
        std::ostringstream problem;
        problem << "bad " << what << " '" << word << "' (a number from " << min << " to " << max << ")";
        throw std::invalid_argument(problem.str());
    }
    return value;
}

// The 3 stands for 'at', the time and the verb: a click with its two numbers has 5 words. The
// words must already include the verb, as the message quotes it.
void ExpectArguments(const std::vector<std::string>& words, std::size_t count, const char* usage) {
    if (words.size() != count + 3) {
        throw std::invalid_argument(std::string("'") + words[2] + "' takes " + usage);
    }
}

engine::Vector2 Pair(const std::vector<std::string>& words, float min, float max, const char* what) {
    // Checked before words[3] and words[4] are read.
    ExpectArguments(words, 2, "two numbers");
    return {Number(words[3], min, max, what), Number(words[4], min, max, what)};
}

InputStep::Key KeyOf(const std::vector<std::string>& words) {
    ExpectArguments(words, 1, "a key");
    static const std::pair<const char*, InputStep::Key> KEYS[] = {{"escape", InputStep::Key::Escape},
                                                                  {"f1", InputStep::Key::F1},
                                                                  {"left", InputStep::Key::Left},
                                                                  {"right", InputStep::Key::Right}};
    for (const auto& [name, key] : KEYS) {
        if (words[3] == name) {
            return key;
        }
    }
    throw std::invalid_argument("unknown key '" + words[3] + "' (escape, f1, left or right)");
}

// Expects at least one word, which Parse ensures by skipping blank lines. The helpers report
// problems as std::invalid_argument, without a line number, which they do not know.
InputStep StepOf(const std::vector<std::string>& words) {
    if (words[0] != "at" || words.size() < 3) {
        throw std::invalid_argument("a step reads 'at SECONDS VERB ...'");
    }
    InputStep step;
    step.at = Number(words[1], 0, InputScript::MAX_SECONDS, "time");
    const std::string& verb = words[2];
    if (verb == "click") {
        step.kind = InputStep::Kind::Click;
        step.point = Pair(words, 0, 1, "window fraction");
    } else if (verb == "stick") {
        step.kind = InputStep::Kind::Stick;
        step.point = Pair(words, -1, 1, "tilt");
    } else if (verb == "key") {
        step.kind = InputStep::Kind::Key;
        step.key = KeyOf(words);
    } else if (verb == "screenshot") {
        ExpectArguments(words, 1, "a file");
        step.kind = InputStep::Kind::Screenshot;
        step.file = words[3];
    } else if (verb == "quit") {
        ExpectArguments(words, 0, "nothing");
        step.kind = InputStep::Kind::Quit;
    } else {
        throw std::invalid_argument("unknown step '" + verb + "' (click, stick, key, screenshot or quit)");
    }
    return step;
}

} // namespace

InputScriptError::InputScriptError(const std::string& source, int line, const std::string& problem)
    : std::runtime_error("input script " + source + (line > 0 ? " line " + std::to_string(line) : "") + ": " +
                         problem),
      _line(line) {
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A folder opens like a file on some systems, and then reads as nothing.
    if (!in || std::filesystem::is_directory(file)) {
        throw InputScriptError(file.string(), 0, "cannot be read");
    }
    return Parse(in, file.string());
}

InputScript InputScript::Parse(std::istream& text, const std::string& source) {
    InputScript script;
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        std::vector<std::string> words = Words(line);
        // Only a line whose first word starts with '#' is a comment; after a step, such words
        // count as arguments and are refused.
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        try {
            InputStep step = StepOf(words);
            // Equal times are allowed and keep the file's order. An earlier time must be refused,
            // since Due looks only at the next step and would hold it back behind the later one.
            if (!script._steps.empty() && step.at < script._steps.back().at) {
                std::ostringstream problem;
                problem << "time " << step.at << " goes back before " << script._steps.back().at;
                throw std::invalid_argument(problem.str());
            }
            script._steps.push_back(step);
        } catch (const std::invalid_argument& e) {
            // Adds the source and line number to the bare problem.
            throw InputScriptError(source, number, e.what());
        }
    }
    // getline also stops on a read error, which would otherwise pass for the end of the text and
    // leave a shortened script.
    if (text.bad()) {
        throw InputScriptError(source, number, "cannot be read further");
    }
    return script;
}

// Each step is handed out once: with steps at 1, 1 and 2.5, a call at 1.2 returns the first two
// and a second call at 1.2 returns none. The span points into _steps, so it is valid only while
// the script lives and its steps are unchanged.
std::span<const InputStep> InputScript::TakeDue(float seconds) {
    std::size_t first = _next;
    while (Due(seconds)) {
        ++_next;
    }
    return std::span<const InputStep>(_steps).subspan(first, _next - first);
}

// Changes nothing, so it can be asked after every engine step before TakeDue collects the steps.
// It is false once all have been taken.
bool InputScript::Due(float seconds) const {
    return _next < _steps.size() && _steps[_next].at <= seconds;
}
