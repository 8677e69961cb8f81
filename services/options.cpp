/*
 * Reads the player's choices from a Settings store, with a default for an absent entry and a clamp
 * or range check where a number could be off. A setter changes the store and goes through Save,
 * which flushes it and then calls Apply to hand the volumes and the vibration switch to the
 * engine's modules. Read lines take a lighter path: marking one only changes the store, and the
 * write comes with WriteSeenLines or the next Save.
 */
#include "services/options.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/settings/settings.h"

namespace {
// Multipliers on the wait after each letter: a wait of 0.05 s becomes 0.08 s when slow and 0.025 s
// when fast.
constexpr float kSlowFactor = 1.6f;
constexpr float kFastFactor = 0.5f;
}  // namespace

Options::Options(eng::Engine& engine, std::string path) : engine_(engine) {
    // The file is looked for before the store is made on its path. An empty path is not reported
    // as missing.
    struct stat st{};
    const bool missing = !path.empty() && stat(path.c_str(), &st) != 0;
    store_ = std::make_unique<eng::Settings>(engine, path);
    if (missing) engine.Log("options: none saved yet, using the defaults");
    Apply();
}

// Defined here, where Settings is a complete type: unique_ptr can't delete a type that is only
// forward-declared, as it is in the header.
Options::~Options() = default;

Options* Options::Of(eng::Engine& engine) { return engine.Module<Options>(); }

std::string Options::PathBeside(const std::string& settingsPath) {
    if (settingsPath.empty()) return "";
    const size_t slash = settingsPath.find_last_of('/');
    const size_t dot = settingsPath.find_last_of('.');
    // A dot counts as an extension only after the last slash: "my.saves/slot" gives
    // "my.saves/slot.options.json", not "my.options.json".
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? settingsPath.substr(0, dot) : settingsPath) + ".options.json";
}

float Options::MusicVolume() const { return std::clamp(store_->GetFloat("MusicVolume", 1), 0.0f, 1.0f); }
float Options::SoundsVolume() const { return std::clamp(store_->GetFloat("SoundsVolume", 1), 0.0f, 1.0f); }

Options::TextSpeed Options::Speed() const {
    // The range is checked before the cast, so a stored 7 reads as Normal.
    int s = store_->GetInt("TextSpeed", int(TextSpeed::Normal));
    return s < 0 || s > 2 ? TextSpeed::Normal : TextSpeed(s);
}

bool Options::ReduceFlashing() const { return store_->GetInt("ReduceFlashing", 0) != 0; }
bool Options::ContentNoteSeen() const { return store_->GetInt("ContentNoteSeen", 0) != 0; }
bool Options::RetryLostChore() const { return store_->GetInt("RetryLostChore", 0) != 0; }
bool Options::SlowerChores() const { return store_->GetInt("SlowerChores", 0) != 0; }
bool Options::Vibration() const { return store_->GetInt("Vibration", 1) != 0; }
bool Options::FinishedOnce() const { return store_->GetInt("FinishedOnce", 0) != 0; }

std::string Options::SeenKey(const std::string& scene, const std::string& line) {
    // FNV-1a of the line: the key stays short and changes when the line's words change.
    uint32_t h = 2166136261u;
    // Bytes are taken unsigned, so an accented letter gives the same key whether plain char is
    // signed or not.
    for (unsigned char c : line) h = (h ^ c) * 16777619u;
    // Eight hex digits, zero-padded, and the terminator.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return "Seen." + scene + "." + hex;
}

bool Options::LineSeen(const std::string& scene, const std::string& line) const {
    return store_->GetInt(SeenKey(scene, line), 0) != 0;
}

void Options::MarkLineSeen(const std::string& scene, const std::string& line) {
    // A line already seen leaves the store untouched, so rereading it gives WriteSeenLines nothing
    // to write.
    if (line.empty() || LineSeen(scene, line)) return;
    store_->SetInt(SeenKey(scene, line), 1);
}

void Options::WriteSeenLines() {
    if (store_->Dirty()) store_->Flush();
}

void Options::SetMusicVolume(float v) {
    store_->SetFloat("MusicVolume", std::clamp(v, 0.0f, 1.0f));
    Save();
}

void Options::SetSoundsVolume(float v) {
    store_->SetFloat("SoundsVolume", std::clamp(v, 0.0f, 1.0f));
    Save();
}

void Options::SetSpeed(TextSpeed s) {
    store_->SetInt("TextSpeed", int(s));
    Save();
}

void Options::SetReduceFlashing(bool on) {
    store_->SetInt("ReduceFlashing", on ? 1 : 0);
    Save();
}

void Options::SetContentNoteSeen() { SetFlag("ContentNoteSeen", true); }
void Options::SetRetryLostChore(bool on) { SetFlag("RetryLostChore", on); }
void Options::SetSlowerChores(bool on) { SetFlag("SlowerChores", on); }
void Options::SetVibration(bool on) { SetFlag("Vibration", on); }
void Options::SetFinishedOnce() {
    // Reaching the end again costs no further write.
    if (!FinishedOnce()) SetFlag("FinishedOnce", true);
}

void Options::SetFlag(const char* key, bool on) {
    store_->SetInt(key, on ? 1 : 0);
    Save();
}

float Options::TextDelayFactor() const {
    switch (Speed()) {
        case TextSpeed::Slow: return kSlowFactor;
        case TextSpeed::Fast: return kFastFactor;
        default: return 1;
    }
}

const char* Options::SpeedName(TextSpeed s) {
    switch (s) {
        case TextSpeed::Slow: return "slow";
        case TextSpeed::Fast: return "fast";
        default: return "normal";
    }
}

// Runs at construction and on every Save; a module the engine lacks is passed over.
void Options::Apply() {
    if (auto* audio = engine_.Module<eng::Audio>()) audio->SetVolumes(MusicVolume(), SoundsVolume());
    if (auto* haptics = eng::Haptics::Of(engine_)) haptics->SetEnabled(Vibration());
}

void Options::Save() {
    store_->Flush();
    Apply();
}
