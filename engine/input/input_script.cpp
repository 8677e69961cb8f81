#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {

namespace {

// Times are read from text and game time is a sum of frame steps; this keeps "0.5" from missing
// the frame that ends at 0.49999999.
constexpr double kTimeSlack = 1e-6;
// An hour of a tap every frame is some 10 MB; a script larger than this is a wrong file.
constexpr std::uintmax_t kMaxScriptBytes = std::uintmax_t(64) << 20;

// A word quoted in an error is cut to this many bytes: a bad line may hold megabytes.
constexpr size_t kQuotedWordBytes = 40;
// Positions and sensor values beyond this are no place on the screen nor a reading (a float
// would make 1e39 infinity).
constexpr double kMaxValue = 1e6;

std::string Quoted(std::string_view w) {
    std::string q = "\"";
    if (w.size() <= kQuotedWordBytes) return q.append(w).append("\"");
    return q.append(w.substr(0, kQuotedWordBytes)).append("...\" (").append(std::to_string(w.size())).append(" bytes)");
}

struct LineReader {
    const std::string& file;
    int line;
    std::vector<std::string> words;

    [[noreturn]] void Fail(const std::string& what) const {
        throw InputScriptError(file + ":" + std::to_string(line) + ": " + what);
    }
    double Number(size_t i, const char* what) const {
        const std::string& w = words[i];
        double v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
            Fail(std::string("expected ") + what + ", got " + Quoted(w));
        return v;
    }
    // A coordinate or sensor value: a number within +-kMaxValue.
    float Value(size_t i, const char* what) const {
        double v = Number(i, what);
        if (std::fabs(v) > kMaxValue)
            Fail(std::string("expected ") + what + " within 1e6 either way, got " + Quoted(words[i]));
        return float(v);
    }
    void Count(size_t n, const char* form) const {
        if (words.size() != n) Fail(std::string("expected \"") + form + "\"");
    }
};

ScriptedInput ParseLine(const LineReader& r) {
    ScriptedInput ev;
    ev.line = r.line;
    if (r.words.size() < 2) r.Fail("expected \"T EVENT ...\" (down, move, up, tap, key, tilt or gyro)");
    ev.time = r.Number(0, "a time in seconds");
    if (ev.time < 0) r.Fail("time must not be negative");
    const std::string& verb = r.words[1];
    using K = ScriptedInput::Kind;
    if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
        ev.kind = verb == "down" ? K::Down : verb == "move" ? K::Move : verb == "up" ? K::Up : K::Tap;
        r.Count(4, ("T " + verb + " X Y").c_str());
        ev.value = Vec3(r.Value(2, "X in world units"), r.Value(3, "Y in world units"));
    } else if (verb == "tilt" || verb == "gyro") {
        ev.kind = verb == "tilt" ? K::Tilt : K::Gyro;
        r.Count(5, ("T " + verb + " X Y Z").c_str());
        ev.value = Vec3(r.Value(2, "X"), r.Value(3, "Y"), r.Value(4, "Z"));
    } else if (verb == "key") {
        if (r.words.size() != 3 && r.words.size() != 4) r.Fail("expected \"T key NAME\" or \"T key NAME down|up\"");
        ev.key = KeyFromName(r.words[2]);
        if (ev.key == Key::None) r.Fail("unknown key " + Quoted(r.words[2]));
        ev.kind = K::KeyPress;
        if (r.words.size() == 4) {
            if (r.words[3] == "down") ev.kind = K::KeyDown;
            else if (r.words[3] == "up") ev.kind = K::KeyUp;
            else r.Fail("expected down or up after the key name, got " + Quoted(r.words[3]));
        }
    } else {
        r.Fail("unknown event " + Quoted(verb) + " (expected down, move, up, tap, key, tilt or gyro)");
    }
    return ev;
}

}  // namespace

InputScript InputScript::Load(const std::string& path) {
    // A directory opens as an empty script and a FIFO blocks the start for ever: neither is one.
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    // A missing path does not get this message, since either ec is set or exists returns false.
    if (!ec && st.type() != std::filesystem::file_type::regular && std::filesystem::exists(st))
        throw InputScriptError(path + ": not a regular file, so not an input script");
    if (!ec && std::filesystem::file_size(path, ec) > kMaxScriptBytes)
        throw InputScriptError(path + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes, so not an input script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path + ": cannot open the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw InputScriptError(path + ": cannot read the input script");
    return Parse(ss.str(), path);
}

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
    InputScript script;
    int lineNo = 0;
    size_t pos = 0;
    // The test is <= so that text after the last newline is handled as a line too. For "a\nb" pos
    // goes 0, 2, 4 and the loop stops at 4 > 3. Empty text, or text ending in a newline, gives one
    // more blank line, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so error messages give the line
        // number as in the file.
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        LineReader r{fileName, lineNo, {}};
        // Extraction splits on any run of whitespace, including the '\r' that a CRLF file leaves
        // at the end of each line.
        std::istringstream words{std::string(line)};
        for (std::string w; words >> w;) r.words.push_back(w);
        if (r.words.empty()) continue;
        script.events_.push_back(ParseLine(r));
    }
    // Lines may be written in any order, but Feed stops at the first event that is not due, so a
    // late one placed early would hold back those behind it. A stable sort keeps a down and an up
    // with the same time in the order written.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
    return script;
}

void InputScript::Attach(Engine& engine) const {
    Input* input = engine.Module<Input>();
    if (!input) throw std::logic_error("InputScript::Attach: the engine has no Input module");
    // The feeder is stored as a std::function, which needs a copyable callable; with a shared_ptr,
    // copies of the lambda share one player and its position. The lambda keeps the player alive
    // after Attach returns. The events are copied, so the script itself may be destroyed, but the
    // engine must outlive the feeder's calls.
    auto player = std::make_shared<InputScriptPlayer>(engine, *input, events_);
    input->AddFeeder([player] { player->Feed(); });
}

InputScriptPlayer::InputScriptPlayer(Engine& engine, Input& input, std::vector<ScriptedInput> events)
    : engine_(engine), input_(input), events_(std::move(events)) {}

void InputScriptPlayer::Feed() {
    using K = ScriptedInput::Kind;
    const double now = engine_.UnscaledTime();
    // Feeds everything that has come due, not one event per frame: with events at 0.1 and 0.2 and
    // a frame at 0.25, both go out now, in order. next_ stays on the first event not yet due, so
    // nothing is fed twice.
    for (; next_ < events_.size() && events_[next_].time <= now + kTimeSlack; ++next_) {
        const ScriptedInput& ev = events_[next_];
        // Computed for every kind, though only the touch events use it; tilt and gyro pass their
        // vector on unconverted.
        Vec2 screen = engine_.screen.WorldToScreen(ev.value.xy());
        switch (ev.kind) {
            // Input shows a press and its release in consecutive frames, which is what tap and a
            // key press mean.
            case K::Tap: input_.FeedTap(0, screen); break;
            case K::Down: input_.FeedTouchDown(0, screen); break;
            case K::Move: input_.FeedTouchMove(0, screen); break;
            case K::Up: input_.FeedTouchUp(0, screen); break;
            case K::KeyPress:
                input_.FeedKeyDown(ev.key);
                input_.FeedKeyUp(ev.key);
                break;
            case K::KeyDown: input_.FeedKeyDown(ev.key); break;
            case K::KeyUp: input_.FeedKeyUp(ev.key); break;
            case K::Tilt: input_.SetAcceleration(ev.value); break;
            case K::Gyro: input_.SetGyroRotationRate(ev.value); break;
        }
    }
}

}  // namespace eng
