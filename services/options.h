// Options: the player's own choices (volumes, text speed, softer flashes, the content note seen),
// kept in a file of their own beside the save. A new game's Reset erases every key of the save, so
// these must not live there. The file is written the same safe way as the save (engine Settings):
// a missing or broken file means the defaults, said in one log line.
#pragma once
#include <memory>
#include <string>

namespace eng {
class Engine;
class Settings;
}  // namespace eng

class Options {
public:
    enum class TextSpeed { Slow = 0, Normal = 1, Fast = 2 };

    // Reads the options at path ("" keeps them in memory only).
    Options(eng::Engine& engine, std::string path);
    ~Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    // The engine's options module, or null when the game set none up (a bare engine test).
    static Options* Of(eng::Engine& engine);
    // "DIR/NAME.json" -> "DIR/NAME.options.json": beside the save, one per save file.
    static std::string PathBeside(const std::string& settingsPath);

    float MusicVolume() const;
    float SoundsVolume() const;
    TextSpeed Speed() const;
    bool ReduceFlashing() const;
    bool ContentNoteSeen() const;
    // Each setter writes the file at once and applies what it changes.
    void SetMusicVolume(float v);
    void SetSoundsVolume(float v);
    void SetSpeed(TextSpeed s);
    void SetReduceFlashing(bool on);
    void SetContentNoteSeen();

    // How much longer each typed letter waits than at the normal pace.
    float TextDelayFactor() const;
    // Pushes the volumes into the audio module.
    void Apply();
    static const char* SpeedName(TextSpeed s);

private:
    void Save();
    eng::Engine& engine_;
    std::unique_ptr<eng::Settings> store_;
};
