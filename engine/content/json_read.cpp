// Readers of plain JSON values for content fields. Each one names what it expected when the value
// does not fit, so the loader's error line says exactly what the content should have held.
#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/content/fields.h"

namespace eng::json_read {

namespace {
// The compiler cannot see that a virtual Fail never returns.
[[noreturn]] void Fail(ParseCtx& c, const std::string& expected) {
    c.Fail(expected);
    // Readers that end in this call return no value of their own, so the abort keeps the noreturn
    // promise should an override of c.Fail ever return.
    std::abort();
}

constexpr const char* kFloatRange = "a number within float range (at most 3.4e38 either way)";
constexpr const char* kVec2 = "an array of 2 numbers";
constexpr const char* kVec3 = "an array of 2 or 3 numbers";
constexpr const char* kColor = "a colour: [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb(aa)\"";

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa"; false when the text is not one of those.
bool ParseHexColor(const std::string& s, Color& out) {
    // The length is tested first, so s[0] is not read from an empty string; it also bounds the
    // loop below to three or four pairs, which is what ch can hold.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // Pair i stands at characters 1 + 2i and 2 + 2i: "#ff8000" gives 255, 128 and 0, hence 1,
    // about 0.502 and 0, and alpha keeps its preset 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// A JSON number as a float; one beyond float range would turn into infinity (or worse: converting
// it is undefined), so it is a content error.
float FloatIn(const Json& j, ParseCtx& c, const char* what) {
    if (!j.is_number()) Fail(c, what);
    double d = j.get<double>();
    // Written as a negated <= so that a NaN, for which the comparison is false, fails as well.
    if (!(std::fabs(d) <= double(FLT_MAX))) Fail(c, j.is_number_float() ? kFloatRange : what);
    return float(d);
}

// The numbers of an array of n in [minN, maxN] numbers, or a failure naming what.
std::vector<float> Numbers(const Json& j, ParseCtx& c, size_t minN, size_t maxN, const char* what) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) Fail(c, what);
    std::vector<float> out;
    for (auto& e : j) out.push_back(FloatIn(e, c, what));
    return out;
}
}  // namespace

bool IsNull(const Json& j) { return j.is_null(); }
bool IsArray(const Json& j) { return j.is_array(); }
bool IsObject(const Json& j) { return j.is_object(); }
bool IsString(const Json& j) { return j.is_string(); }
size_t Size(const Json& j) { return j.size(); }
const Json& At(const Json& j, size_t i) { return j.at(i); }

// Null when j is no object or lacks the key; a member holding a JSON null still gives a pointer.
// The pointer leads into j, so it lasts no longer than j does.
const Json* Member(const Json& j, const std::string& key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> out;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

bool Bool(const Json& j, ParseCtx& c) {
    if (!j.is_boolean()) Fail(c, "true or false");
    return j.get<bool>();
}

int Int(const Json& j, ParseCtx& c) {
    if (j.is_number_integer()) {
        // Unsigned values are compared as such: 18446744073709551615 read as int64_t would become
        // -1 and pass the range test.
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u <= uint64_t(INT_MAX)) return int(u);
        } else {
            auto v = j.get<int64_t>();
            if (v >= INT_MIN && v <= INT_MAX) return int(v);
        }
    } else if (j.is_number_float()) {
        // Tools that write every number as a float still mean whole numbers by 3.0.
        double d = j.get<double>();
        // The range is tested before the cast, since converting a double outside int's range is
        // undefined. So 3.0 gives 3, while 3.5 and 3e9 fall through to the failure.
        if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) return int(d);
    }
    Fail(c, "an integer");
}

float Float(const Json& j, ParseCtx& c) { return FloatIn(j, c, "a number"); }

std::string String(const Json& j, ParseCtx& c) {
    if (!j.is_string()) Fail(c, "a string");
    return j.get<std::string>();
}

Vec2 ReadVec2(const Json& j, ParseCtx& c) {
    auto n = Numbers(j, c, 2, 2, kVec2);
    return {n[0], n[1]};
}

Vec3 ReadVec3(const Json& j, ParseCtx& c) {
    auto n = Numbers(j, c, 2, 3, kVec3);
    return {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

Color ReadColor(const Json& j, ParseCtx& c) {
    if (j.is_string()) {
        Color col;
        if (!ParseHexColor(j.get<std::string>(), col)) Fail(c, kColor);
        return col;
    }
    auto n = Numbers(j, c, 3, 4, kColor);
    for (float v : n)
        if (v < 0 || v > 1) Fail(c, kColor);
    return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

// The value is the position in names: with {"Left", "Right"}, both "Right" and 1 give 1. Names
// match exactly, case included, and the first of two equal names wins.
int EnumValue(const Json& j, ParseCtx& c, const std::vector<std::string_view>& names) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return int(i);
    } else if (j.is_number_integer()) {
        // An unsigned number beyond int64_t's range turns negative here and is refused by the test
        // for v >= 0.
        auto v = j.get<int64_t>();
        if (v >= 0 && v < int64_t(names.size())) return int(v);
    }
    Fail(c, EnumExpected(names));
}

// Appends instead of `"literal" + string`: g++ 12 reports a false -Wrestrict on that form.
std::string EnumExpected(const std::vector<std::string_view>& names) {
    std::string s = "one of";
    for (auto n : names) s.append(" ").append(n);
    return s.append(" (or its number)");
}

namespace {
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
}  // namespace

// With bounds 0 and 31, "an integer" becomes "an integer from 0 to 31"; another base gets a comma,
// as in "an array of 2 numbers, from 0 to 1", and items puts "each" before "from".
std::string RangeExpected(const std::string& base, bool whole, Range r, bool items) {
    std::string bounds = Number(r.min);
    bounds.append(" to ").append(Number(r.max));
    if (!items && base == (whole ? "an integer" : "a number")) return std::string(base).append(" from ").append(bounds);
    return std::string(base).append(items ? ", each from " : ", from ").append(bounds);
}

std::string CountExpected(const std::string& base, Count n) {
    std::string s = base;
    s.append(" (").append(std::to_string(n.min)).append(" to ").append(std::to_string(n.max));
    return s.append(" of them)");
}

void PushField(ParseCtx& c, const std::string& part) { c.PushField(part); }

void PushIndex(ParseCtx& c, size_t index) {
    std::string part = "[";
    c.PushField(part.append(std::to_string(index)).append("]"));
}
void PopField(ParseCtx& c) { c.PopField(); }

}  // namespace eng::json_read

namespace eng {

// Checks a JSON object against the declared fields while loading and returns one setter that fills
// a struct with the results. The setters run in the order j iterates its members, not in the order
// of fields.
Applier<void*> CompileStruct(const Json& j, ParseCtx& c, const std::string& expected,
                             const std::vector<FieldDesc<void*>>& fields) {
    if (!j.is_object()) json_read::Fail(c, expected);
    std::vector<Applier<void*>> setters;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldDesc<void*>* desc = nullptr;
        for (auto& f : fields)
            if (f.name == it.key()) desc = &f;
        // Pushed before the lookup is judged, so that the error path of an unknown member includes
        // its key.
        c.PushField(it.key());
        if (!desc) {
            std::string known;
            for (auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            json_read::Fail(c, "a field of the struct (known: " + (known.empty() ? "none" : known) + ")");
        }
        setters.push_back(desc->compile(*it, c));
        c.PopField();
    }
    // Runs after the present members were compiled, so an unknown or ill-formed one is reported
    // before a missing one. A member set to JSON null counts as present here.
    for (auto& f : fields)
        if (f.required && !j.contains(f.name)) {
            c.PushField(f.name);
            json_read::Fail(c, "a value, which this field requires: " + f.expected);
        }
    // The setters are captured by value because the local vector is gone when the applier runs.
    return [setters](void*& p, InstCtx& ic) {
        for (auto& s : setters) s(p, ic);
    };
}

}  // namespace eng
