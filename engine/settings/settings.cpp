#include "engine/settings/settings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/utf8.h"

#include "engine/content/json_limits.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace eng {

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
// Set-aside copies of corrupt saves kept beside the save, the newest ones.
constexpr size_t kKeptCorruptCopies = 5;
constexpr long kMaxCorruptNumber = 999999999;
// A save holds a few keys (well under a kilobyte); a file past this is not one of ours.
constexpr size_t kMaxSettingsBytes = size_t(4) << 20;
// Links followed from the save's path to the file it names, as the system's own limit.
constexpr int kMaxSymlinkHops = 40;

// The double whose shortest text is the float's, so that 0.1f is written as 0.1.
double Widened(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

bool FitsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
}

// The shortest text of +-FLT_MAX ("3.4028235e+38") reads as a double a little beyond FLT_MAX: every
// double that rounds to a finite float fits (below 2^128 - 2^103, the midpoint to infinity).
constexpr double kFloatEdge = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
bool FitsFloat(const Json& v) { return v.is_number() && std::fabs(v.get<double>()) < kFloatEdge; }
float ToFloat(double d) { return std::fabs(d) > double(FLT_MAX) ? float(std::copysign(double(FLT_MAX), d)) : float(d); }

// A number with no fraction, whatever its size (2^31, 1e30, 200.0).
bool IsWhole(const Json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

// What a value is, for the line that drops it; its text is cut so a huge one stays one short line.
std::string Described(const Json& v) {
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 24) text = text.substr(0, 24) + "...";
    const char* kind = v.is_string() ? "a string" : v.is_boolean() ? "true or false" : v.is_null() ? "null"
                     : v.is_array() ? "an array" : v.is_object() ? "an object" : "a number";
    return std::string(kind) + " " + text;
}

const char* KindOf(fs::file_type t) {
    switch (t) {
        case fs::file_type::directory: return "a directory";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::character:
        case fs::file_type::block: return "a device";
        case fs::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

// The file a path names once its symbolic links are followed (it need not exist yet), so that a
// save kept behind a link is replaced where it lives and the link stays.
fs::path LinkTarget(fs::path p) {
    std::error_code ec;
    for (int hop = 0; hop < kMaxSymlinkHops && fs::is_symlink(fs::symlink_status(p, ec)); ++hop) {
        fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

#if defined(__unix__) || defined(__APPLE__)
// The whole of a regular file, opened without blocking (a FIFO swapped in after the check must not
// hang the start); false when it is not a regular file, cannot be read or is too large.
bool ReadRegularFile(const std::string& path, std::string& text, std::string& why) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot be opened (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) why = "is not a regular file";
    if (ok && size_t(st.st_size) > kMaxSettingsBytes) {
        why = "is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
        ok = false;
    }
    text.clear();
    char buf[16384];
    while (ok) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot be read (" + std::string(std::strerror(errno)) + ")";
            ok = false;
        } else if (n == 0) {
            break;
        } else if (text.size() + size_t(n) > kMaxSettingsBytes) {
            why = "is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
            ok = false;
        } else {
            text.append(buf, size_t(n));
        }
    }
    close(fd);
    return ok;
}

// Writes text to a new file at path and makes it durable before returning; false on any failure,
// with why (a full disk, no permission) in why.
bool WriteDurably(const std::string& path, const std::string& text, std::string& why) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
        else why = n < 0 ? std::strerror(errno) : "nothing was written";
    }
    if (ok && fsync(fd) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// After a rename the new name lives in the folder's own data: sync it too, or a power cut can
// bring back the old save (or none).
void SyncFolder(const fs::path& folder) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::string ProcessTag() { return std::to_string(getpid()); }

// Whether the temp suffix ("" from older builds, or ".PID") belongs to no running game.
bool StaleTempSuffix(const std::string& suffix) {
    if (suffix.empty()) return true;
    if (suffix.size() < 2 || suffix[0] != '.' || suffix.find_first_not_of("0123456789", 1) != std::string::npos ||
        suffix.size() > 10)
        return false;
    long pid = std::stol(suffix.substr(1));
    return pid > 0 && pid != long(getpid()) && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}
#else
bool ReadRegularFile(const std::string& path, std::string& text, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    if (text.size() > kMaxSettingsBytes) why = "is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
    return text.size() <= kMaxSettingsBytes;
}

bool WriteDurably(const std::string& path, const std::string& text, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = "cannot be created";
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) why = "the write failed (a full disk?)";
    return ok;
}

void SyncFolder(const fs::path&) {}

bool StaleTempSuffix(const std::string& suffix) { return suffix.empty(); }

std::string ProcessTag() { return std::to_string(std::uintptr_t(&kMaxSettingsBytes)); }
#endif

// Temp files that games killed mid-flush left beside the save (the save itself is whole).
void RemoveStaleTemps(const fs::path& target) {
    std::error_code ec;
    const std::string prefix = target.filename().string() + ".tmp";
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec) && !it->is_symlink(ec) &&
            StaleTempSuffix(name.substr(prefix.size())))
            fs::remove(it->path(), ec);
    }
}
}  // namespace

Settings::Settings(Engine& engine, std::string path) : engine_(engine), path_(std::move(path)) { Read(); }

Settings::~Settings() {
    if (dirty_) Flush();
}

void Settings::Read() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::file_status st = fs::status(path_, ec);
    if (!ec && st.type() != fs::file_type::regular && st.type() != fs::file_type::not_found) {
        // Never opened (a FIFO would block, a device may act on being opened) and never renamed.
        refused_ = true;
        engine_.LogError("settings: " + path_ + " is " + KindOf(st.type()) +
                         ", not a settings file; starting with no settings and saving none");
        return;
    }
    RemoveStaleTemps(LinkTarget(path_));
    if (st.type() == fs::file_type::not_found) return;
    std::string text, why;
    if (ec || !ReadRegularFile(path_, text, why)) return SetAside(ec ? "cannot be read (" + ec.message() + ")" : why);
    Json doc;
    std::string error;
    if (!ParseJsonText(text, doc, error)) return SetAside("is not valid JSON (" + error + ")");
    if (!doc.is_object()) return SetAside("is not a JSON object");

    // Read value by value: one bad value (a float past float range, a string where a number
    // belongs) costs that value alone, never the checkpoint beside it.
    Json extra = Json::object();
    std::string dropped, clamped;
    auto drop = [&](const std::string& what) { dropped += (dropped.empty() ? "" : ", ") + what; };
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& member = it.key();
        if (member != kInt && member != kFloat && member != kString) {
            extra[member] = *it;
            continue;
        }
        if (!it->is_object()) {
            drop("\"" + member + "\" (not an object)");
            continue;
        }
        for (auto kv = it->begin(); kv != it->end(); ++kv) {
            const Json& v = *kv;
            const std::string& key = kv.key();
            if (member == kInt) {
                if (FitsInt(v)) {
                    ints_[key] = v.get<int>();
                } else if (IsWhole(v)) {
                    // 200.0 from a tool that writes every number as a float is 200; a whole number
                    // past int range (a play time of 2^31 s) is the nearest one that fits.
                    double d = v.get<double>();
                    if (d >= double(INT_MIN) && d <= double(INT_MAX)) {
                        ints_[key] = int(d);
                        dirty_ = true;
                    } else {
                        ints_[key] = d < 0 ? INT_MIN : INT_MAX;
                        clamped += (clamped.empty() ? "" : ", ") + key;
                    }
                } else {
                    drop(key + " (" + Described(v) + " under \"int\")");
                }
            } else if (member == kFloat) {
                if (FitsFloat(v)) floats_[key] = ToFloat(v.get<double>());
                else
                    drop(key + " (" + (v.is_number() ? std::string("beyond float range") : Described(v)) +
                         " under \"float\")");
            } else {
                if (v.is_string()) strings_[key] = v.get<std::string>();
                else drop(key + " (" + Described(v) + " under \"string\")");
            }
        }
    }
    extra_ = extra.empty() ? "" : extra.dump();
    if (!dropped.empty() || !clamped.empty()) {
        std::string line = "settings: " + path_ + ":";
        if (!dropped.empty()) line += " read as unset: " + dropped + (clamped.empty() ? "" : ";");
        if (!clamped.empty()) line += " clamped to the integer range: " + clamped;
        engine_.LogError(line + "; every other value kept");
        dirty_ = true;
    }
}

void Settings::SetAside(const std::string& reason) {
    // The copies already set aside, by number (PATH.corrupt is 0): the new one takes the next
    // number, so it never lands on a newer one, and only the newest few are kept.
    std::error_code ec;
    const fs::path self(path_);
    const std::string prefix = self.filename().string() + ".corrupt";
    std::map<long, fs::path> copies;
    fs::path folder = self.parent_path().empty() ? fs::path(".") : self.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string n = name.substr(prefix.size());
        if (n.empty()) copies[0] = it->path();
        else if (n.size() >= 2 && n.size() <= 10 && n[0] == '.' && n.find_first_not_of("0123456789", 1) == std::string::npos)
            copies[std::stol(n.substr(1))] = it->path();
    }
    long next = copies.empty() ? 0 : copies.rbegin()->first + 1;
    std::string target = next == 0 ? path_ + ".corrupt" : path_ + ".corrupt." + std::to_string(next);
    ec.clear();
    if (next > kMaxCorruptNumber || fs::exists(fs::symlink_status(target, ec)))
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(path_, target, ec);
    if (!ec) {
        // The oldest go once more than the newest few are kept.
        std::error_code rm;
        while (copies.size() + 1 > kKeptCorruptCopies) {
            fs::remove(copies.begin()->second, rm);
            copies.erase(copies.begin());
        }
    }
    if (ec)
        engine_.LogError("settings: " + path_ + " " + reason + "; could not keep it aside as " + target + " (" +
                         ec.message() + "); starting with no settings");
    else
        engine_.LogError("settings: " + path_ + " " + reason + "; kept it as " + target +
                         " and starting with no settings");
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? defaultValue : it->second;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

void Settings::Forget(const std::string& key) {
    dirty_ |= ints_.erase(key) + floats_.erase(key) + strings_.erase(key) > 0;
}

bool Settings::KeyFits(const std::string& key) {
    if (IsUtf8(key)) return true;
    engine_.LogError("settings: refused a key that is not UTF-8: " + key);
    return false;
}

void Settings::SetInt(const std::string& key, int value) {
    if (!KeyFits(key)) return;
    auto it = ints_.find(key);
    if (it != ints_.end() && it->second == value) return;
    Forget(key);
    ints_[key] = value;
    dirty_ = true;
}

void Settings::SetFloat(const std::string& key, float value) {
    if (!KeyFits(key)) return;
    if (!std::isfinite(value)) {
        engine_.LogError("settings: refused a non-finite float for " + key);
        return;
    }
    auto it = floats_.find(key);
    if (it != floats_.end() && it->second == value) return;
    Forget(key);
    floats_[key] = value;
    dirty_ = true;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    if (!KeyFits(key)) return;
    if (!IsUtf8(value)) {
        engine_.LogError("settings: refused a string that is not UTF-8 for " + key);
        return;
    }
    auto it = strings_.find(key);
    if (it != strings_.end() && it->second == value) return;
    Forget(key);
    strings_[key] = value;
    dirty_ = true;
}

bool Settings::HasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void Settings::DeleteKey(const std::string& key) { Forget(key); }

void Settings::DeleteAll() {
    dirty_ |= !ints_.empty() || !floats_.empty() || !strings_.empty();
    ints_.clear();
    floats_.clear();
    strings_.clear();
}

bool Settings::Flush() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    // Refused at start (its reason is logged there); nothing is written over it.
    if (refused_) return false;
    Json doc = extra_.empty() ? Json::object() : Json::parse(extra_);
    doc[kInt] = Json::object();
    doc[kFloat] = Json::object();
    doc[kString] = Json::object();
    for (auto& [k, v] : ints_) doc[kInt][k] = v;
    for (auto& [k, v] : floats_) doc[kFloat][k] = Widened(v);
    for (auto& [k, v] : strings_) doc[kString][k] = v;
    // Setters keep out text that is not UTF-8, and what was read is UTF-8: this cannot throw.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    const fs::path target = LinkTarget(path_);
    std::error_code ec;
    fs::file_status st = fs::status(target, ec);
    if (st.type() != fs::file_type::not_found && st.type() != fs::file_type::regular) {
        engine_.LogError("settings: " + target.string() + " is " + KindOf(st.type()) + "; not saving over it");
        return false;
    }
    ec.clear();
    fs::path parent = target.parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // One temp name per process: two games on one save must not write into each other's file.
    std::string tmp = target.string() + ".tmp." + ProcessTag();
    std::string why;
    if (ec) why = ec.message();
    if (ec || !WriteDurably(tmp, text, why)) {
        fs::remove(tmp, ec);
        engine_.LogError("settings: could not write " + tmp + " (" + why + "); " + path_ + " keeps its old contents");
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        engine_.LogError("settings: could not replace " + target.string() + " (" + ec.message() + ")");
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(parent);
    dirty_ = false;
    ++engine_.savesWritten;
    return true;
}

}  // namespace eng
