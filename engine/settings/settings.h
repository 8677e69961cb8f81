// The persistent settings store: ints, floats and strings by key, saved as one JSON file.
//
// File form (read by other tools, so fixed): {"int": {"Key": 3}, "float": {"Key": 0.5},
// "string": {"Key": "text"}}. A key holds one value of one type: setting it as another type
// replaces it, and reading it as another type gives the default. Flush writes PATH.tmp.PID, syncs
// it, renames it over PATH and syncs the folder, so a crash never leaves a half-written save; a
// PATH that is a symbolic link is replaced at its target, and the link stays. A missing file is an
// empty store; one that is not a JSON object is logged once, kept aside as PATH.corrupt (or
// PATH.corrupt.N, numbered on from the newest; the newest five are kept), and the store starts
// empty. Otherwise it is read value by value: a value of the wrong type, or a float beyond float
// range, costs only that value (one line names each); a whole number written as a float (200.0)
// reads as that integer, and one past int range is clamped. A PATH that is not a
// regular file (a directory, FIFO, device) is never opened, moved or written: the store then lives
// in memory only. Only values that the file can hold are stored: no infinities, no broken UTF-8.
#pragma once
#include <map>
#include <string>

namespace eng {

class Engine;

class Settings {
public:
    // Reads the store at path; an empty path keeps it in memory only (tests).
    Settings(Engine& engine, std::string path);
    // Writes the store if anything changed since the last flush.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const std::string& Path() const { return path_; }

    // Values by key; a key absent, or stored as another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    // Non-finite values cannot be written to the file and are refused with a logged error.
    void SetFloat(const std::string& key, float value);
    // Text that is not valid UTF-8, as a value or a key, is refused with a logged error.
    void SetString(const std::string& key, const std::string& value);

    // Whether the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store now. False (with a logged error) when the file could not be written; the
    // old file is then left as it was and the next flush tries again.
    bool Flush();
    // Whether there are changes not yet written.
    bool Dirty() const { return dirty_; }

private:
    void Read();
    void SetAside(const std::string& reason);
    void Forget(const std::string& key);
    // Whether the key can be written to the file (UTF-8); logs the refusal when not.
    bool KeyFits(const std::string& key);

    Engine& engine_;
    std::string path_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
    std::string extra_;  // top-level members of the file we do not use, written back as they were
    bool dirty_ = false;
    bool refused_ = false;  // the path names a directory, FIFO or device: never read, written or moved
};

}  // namespace eng
