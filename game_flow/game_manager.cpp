#include "game_flow/game_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/core/engine.h"
#include "engine/settings/settings.h"
#include "game_flow/assists.h"
#include "game_flow/scene_handler_new.h"
#include "services/corner_note.h"

bool GameManager::FirstStart = true;

namespace {

constexpr const char* kSceneKey = "SceneNumber";
constexpr const char* kPlayTimeKey = "PlayTime";
constexpr const char* kPinKey = "PIN";
constexpr uint8_t kInt32ArrayTag = 1;
// A replayed day's PIN: kept for the run, never in the save.
std::vector<int> replayPin;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

eng::Settings* Store() {
    eng::Settings* s = eng::engine().Module<eng::Settings>();
    if (!s) eng::LogError("GameManager: the engine has no settings store");
    return s;
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        size_t left = bytes.size() - i;
        if (left > 1) n |= uint32_t(bytes[i + 1]) << 8;
        if (left > 2) n |= uint32_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += left > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[n & 63] : '=';
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict RFC 4648 decoding: whole groups of four, padding only at the end.
bool Base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    if (text.size() % 4 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=') {
                if (i + 4 != text.size() || k < 2) return false;
                v[k] = 0;
                ++pad;
            } else {
                if (pad > 0) return false;  // data after padding
                v[k] = Base64Value(c);
                if (v[k] < 0) return false;
            }
        }
        uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        // The bits under the padding are zero in every encoder's output; text with others set was
        // not written by us, and would decode the same as the zero form.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return false;
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return true;
}

// This run's part of the stored play time: the game time it has already written into "PlayTime".
// One per engine, so a second engine in the process (a test) starts its own count.
struct PlayClock {
    explicit PlayClock(eng::Engine&) {}
    double counted = 0;
};

PlayClock& Clock() {
    eng::Engine& e = eng::engine();
    if (PlayClock* c = e.Module<PlayClock>()) return *c;
    return e.AddModule<PlayClock>();
}

int64_t Seconds(double t) { return t > 0 && t < double(INT_MAX) ? std::llround(t) : t > 0 ? INT_MAX : 0; }

// The stored play time (a hand-edited or very old save may hold anything: read as 0..INT_MAX).
int64_t Stored(eng::Settings* s) { return s ? std::max(0, s->GetInt(kPlayTimeKey, 0)) : 0; }

}  // namespace

void GameManager::Save() {
    eng::Settings* s = Store();
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!s || !seq) return;
    if (Assists::Replaying()) {
        eng::Log("GAME NOT SAVED: a day played again");
        return;
    }
    s->SetInt(kSceneKey, seq->CurrentSceneNumber);
    // Only the time since this run last counted goes in, so each second is stored once however
    // many checkpoints the run passes.
    PlayClock& clock = Clock();
    const double now = eng::GameTime();
    const double exact = double(Stored(s)) + (now - clock.counted);
    const int playTime = GetPlayTime();  // exact, rounded
    s->SetInt(kPlayTimeKey, playTime);
    // What the rounding left out (or put in) is counted at the next checkpoint: no drift.
    clock.counted = now - (exact - double(playTime));
    std::string at = seq->CurrentScene ? seq->CurrentScene->name : std::string();
    if (s->Flush()) {
        eng::Log("GAME SAVED at " + at);
        if (SavedMark* mark = SavedMark::Instance) mark->Show();
    }
    else eng::LogError("GameManager: the save at " + at + " was not written (the reason is logged above)");
}

void GameManager::Load() {
    eng::Settings* s = Store();
    if (SceneHandler_new::Instance) SceneHandler_new::Instance->Checkpoint = s ? s->GetInt(kSceneKey, 0) : 0;
    eng::Log("GAME LOADED");
}

bool GameManager::CheckSave() {
    eng::Settings* s = Store();
    return s && s->HasKey(kSceneKey);
}

void GameManager::Reset() {
    eng::Settings* s = Store();
    if (!s || !s->HasKey(kSceneKey)) return;
    s->DeleteAll();
    // The erased game's time went with it: the next one counts from here.
    Clock().counted = eng::GameTime();
}

int GameManager::GetPlayTime() {
    return int(std::min<int64_t>(Stored(Store()) + Seconds(eng::GameTime() - Clock().counted), INT_MAX));
}

std::string GameManager::EncodeIntArray(const std::vector<int>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kInt32ArrayTag);
    for (int v : values) {
        // Built arithmetically, so the order is little-endian whatever the machine's is.
        uint32_t u = uint32_t(v);
        for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(u >> (8 * k)));
    }
    return Base64Encode(bytes);
}

std::optional<std::vector<int>> GameManager::DecodeIntArray(const std::string& text, const std::string& key) {
    std::vector<uint8_t> bytes;
    if (!Base64Decode(text, bytes)) {
        eng::LogError("Corrupt preference file for " + key + " (not Base64)");
        return std::nullopt;
    }
    if (bytes.empty() || (bytes.size() - 1) % 4 != 0) {
        eng::LogError("Corrupt preference file for " + key);
        return std::nullopt;
    }
    if (bytes[0] != kInt32ArrayTag) {
        eng::LogError(key + " is not a " + "Int32" + " array");
        return std::nullopt;
    }
    std::vector<int> out;
    for (size_t i = 1; i + 3 < bytes.size(); i += 4) {
        uint32_t u = uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                     uint32_t(bytes[i + 3]) << 24;
        out.push_back(int(int32_t(u)));
    }
    return out;
}

void GameManager::SaveList(const std::vector<int>& _buttonOrder) {
    if (Assists::Replaying()) {
        replayPin = _buttonOrder;
        return;
    }
    eng::Settings* s = Store();
    if (!s) return;
    try {
        s->DeleteKey(kPinKey);
        s->SetString(kPinKey, EncodeIntArray(_buttonOrder));
    } catch (const std::exception& e) {
        eng::LogError(std::string("GameManager: could not store ") + kPinKey + ": " + e.what());
    }
}

std::vector<int> GameManager::LoadList() {
    if (Assists::Replaying() && !replayPin.empty()) return replayPin;
    eng::Settings* s = Store();
    if (!s || !s->HasKey(kPinKey)) return {};
    auto values = DecodeIntArray(s->GetString(kPinKey, ""), kPinKey);
    return values ? *values : std::vector<int>{};
}
