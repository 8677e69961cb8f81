// Options: the player's own choices (volumes, text speed, softer flashes, the content note seen, the
// assists, vibration, the lines already read, a first ending reached), kept in a file of their own
// beside the save. A new game's Reset erases every key of the save, so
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
    // The assists, all off unless asked for: a lost chore starts again in place, and play runs slower.
    bool RetryLostChore() const;
    bool SlowerChores() const;
    bool Vibration() const;  // on unless switched off
    // Set when the end screen is first reached; the title then offers the days to play again.
    bool FinishedOnce() const;
    // Lines read before, by scene and line ("" scene: lines outside any scene).
    bool LineSeen(const std::string& scene, const std::string& line) const;
    // Each setter writes the file at once and applies what it changes.
    void SetMusicVolume(float v);
    void SetSoundsVolume(float v);
    void SetSpeed(TextSpeed s);
    void SetReduceFlashing(bool on);
    void SetContentNoteSeen();
    void SetRetryLostChore(bool on);
    void SetSlowerChores(bool on);
    void SetVibration(bool on);
    void SetFinishedOnce();
    // Remembers a line as read. Kept in memory until WriteSeenLines (or any other change, or the
    // end of the run): a write per line would hold a browser's frame for its store every line.
    void MarkLineSeen(const std::string& scene, const std::string& line);
    // Writes the lines read since the last write, if any (the game flow calls it between scenes).
    void WriteSeenLines();

    // Play speed while a chore runs with SlowerChores on.
    static constexpr float kSlowerPlay = 0.75f;

    // How much longer each typed letter waits than at the normal pace.
    float TextDelayFactor() const;
    // Pushes the volumes into the audio module and the vibration switch into the haptics module.
    void Apply();
    static const char* SpeedName(TextSpeed s);

private:
    void SetFlag(const char* key, bool on);
    static std::string SeenKey(const std::string& scene, const std::string& line);
    void Save();
    eng::Engine& engine_;
    std::unique_ptr<eng::Settings> store_;
};
