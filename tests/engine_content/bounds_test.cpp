// Bounds declared with a field: a number within its range, a list within its count, a field that
// content must give. A value outside is one line naming the field and the bounds; inside, it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_components.h"

namespace {

namespace fs = std::filesystem;

// A step of a list, with a bound and a field it must have.
struct Beat {
    int Repeats = 1;
    // An empty Cue is the value before loading, yet content cannot rely on it: an item without the
    // member fails as Beats[0].Cue.
    std::string Cue;
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        // Each call declares one member and returns something callable, so declarations chain. The
        // range holds for the item wherever it stands in a list: Repeats 10 in the second item is
        // reported as Beats[1].Repeats.
        f("Repeats", &T::Repeats, eng::Range{1, 9})("Cue", &T::Cue, eng::kRequired);
    }
};

}  // namespace

// Registered under its own name, so the list of known components expected in
// content_error_test.cpp includes it; renaming it changes that message too.
class Gauge : public eng::Component {
public:
    int Amount = 1;
    float Seconds = 1;
    eng::Vec2 Size{1, 1};
    std::vector<float> Marks;
    // One entry to start with, so the default itself meets the count of 1 to 3.
    std::vector<std::string> Names{"one"};
    std::vector<Beat> Beats;
    // The default never stands in for a value missing from a file, because the field is declared
    // required.
    Feeling Mood = Feeling::Calm;
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Amount", &T::Amount, eng::Range{0, 200})("Seconds", &T::Seconds, eng::Range{0.5, 60});
        // A Range on a vector or a list applies to each number in it, not to the length; Count
        // bounds the length. Marks may therefore be empty, while Names may not.
        f("Size", &T::Size, eng::Range{1, 16384})("Marks", &T::Marks, eng::Range{0, 1})("Names", &T::Names, eng::Count{1, 3});
        f("Beats", &T::Beats)("Mood", &T::Mood, eng::kRequired);
    }
};
ENG_REGISTER_COMPONENT(Gauge)

namespace {

// One row of the table: the JSON to try and the outcome expected of it.
struct BoundCase {
    // Becomes the test's name suffix unchanged, so it must be unique and hold just letters, digits
    // and underscores.
    const char* what;
    std::string fields;  // the Gauge's members in JSON, after "type"
    std::string error;   // what follows "field "; empty: loads
};
// GoogleTest finds this by argument type and prints the short name instead of the whole case.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }
class Bounds : public testing::TestWithParam<BoundCase> {};

TEST_P(Bounds, HoldOrEndInOneLineNamingTheField) {
    const BoundCase& c = GetParam();
    fs::path dir = fs::path(DD_TEST_OUT) / "content_bounds" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The fixed text ends in a comma, so fields cannot be empty. The temporary stream closes at
    // the end of the statement, which puts the text on disk before Load reads it.
    std::ofstream(dir / "g.json") << R"({"name": "G", "components": [{"type": "Gauge", )" + c.fields + "}]}";
    eng::Engine engine{{.echoLog = false}};
    auto& content = engine.AddModule<eng::Content>(dir.string());
    try {
        auto t = content.Load("g.json");
        // Reaching this line is right for rows with an empty error alone; for the others the
        // comparison fails.
        EXPECT_EQ(c.error, "") << "loaded";
        eng::Object* o = t->Instantiate(nullptr);
        ASSERT_NE(o->GetComponent<Gauge>(), nullptr);
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "content error: g.json: object G: component Gauge: field " + c.error);
    }
}

// Mood is given in every row but required_missing, so its absence cannot hide the fault under
// test. 2000000000 still fits a 32-bit int, so the range refuses it; 2.5 fails as a non-integer,
// with no range named.
INSTANTIATE_TEST_SUITE_P(
    Table, Bounds,
    testing::Values(
        BoundCase{"at_the_bounds", R"("Amount": 200, "Seconds": 0.5, "Size": [1, 16384], "Marks": [0, 1], "Names": ["a", "b", "c"], "Mood": 2)", ""},
        BoundCase{"lower_bound", R"("Amount": 0, "Seconds": 60, "Mood": "Sad", "Beats": [{"Repeats": 1, "Cue": "x"}])", ""},
        BoundCase{"count_above", R"("Amount": 201, "Mood": 0)", "Amount: expected an integer from 0 to 200"},
        BoundCase{"count_below", R"("Amount": -1, "Mood": 0)", "Amount: expected an integer from 0 to 200"},
        BoundCase{"count_2e9", R"("Amount": 2000000000, "Mood": 0)", "Amount: expected an integer from 0 to 200"},
        BoundCase{"count_not_whole", R"("Amount": 2.5, "Mood": 0)", "Amount: expected an integer"},
        BoundCase{"time_below", R"("Seconds": 0.4, "Mood": 0)", "Seconds: expected a number from 0.5 to 60"},
        BoundCase{"time_1e30", R"("Seconds": 1e30, "Mood": 0)", "Seconds: expected a number from 0.5 to 60"},
        BoundCase{"size_zero", R"("Size": [0, 0], "Mood": 0)", "Size: expected an array of 2 numbers, each from 1 to 16384"},
        BoundCase{"one_item_out", R"("Marks": [0.5, 2], "Mood": 0)", "Marks: expected an array of a number, each from 0 to 1"},
        BoundCase{"empty_list", R"("Names": [], "Mood": 0)", "Names: expected an array of a string (1 to 3 of them)"},
        BoundCase{"list_too_long", R"("Names": ["a", "b", "c", "d"], "Mood": 0)",
                  "Names: expected an array of a string (1 to 3 of them)"},
        BoundCase{"struct_member_out", R"("Mood": 0, "Beats": [{"Repeats": 1, "Cue": "a"}, {"Repeats": 10, "Cue": "b"}])",
                  "Beats[1].Repeats: expected an integer from 1 to 9"},
        BoundCase{"struct_member_missing", R"("Mood": 0, "Beats": [{"Repeats": 2}])",
                  "Beats[0].Cue: expected a value, which this field requires: a string"},
        BoundCase{"required_missing", R"("Amount": 3)",
                  "Mood: expected a value, which this field requires: one of Calm Angry Sad (or its number)"}),
    [](const testing::TestParamInfo<BoundCase>& i) { return std::string(i.param.what); });

}  // namespace
