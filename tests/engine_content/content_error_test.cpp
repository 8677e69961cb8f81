// Faulty content stops loading with one line naming file, object, component and field. Each case
// writes its few files into a fresh content folder and loads one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_components.h"

namespace {

namespace fs = std::filesystem;

// One faulty content folder, the file to load from it and the error that must come out.
struct ErrorCase {
    // Also the source of the test's name, where characters other than letters and digits turn into
    // underscores.
    const char* what;
    // May be empty, as in the missing file case; then not even the content folder is created.
    std::vector<std::pair<std::string, std::string>> files;  // path under the content folder, text
    // Relative to the content folder. It need not be the file the message blames: a fault in a
    // placed template is reported against that template's own file.
    std::string load;
    std::string message;  // the whole line, or its start when prefixOnly
    // Set where the message goes on with text the table does not pin down, such as the reason a
    // file cannot be opened, or where the tail is already checked by another case.
    bool prefixOnly = false;
};

// Keeps GoogleTest's output to the case name instead of the files and message.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

// The names as the error lists them, in that order. A field added to Probe must be added here as
// well, or the unknown field case fails; the subclass case stops its comparison before the list.
const std::string kProbeFields =
    "Count, Speed, Label, Flag, Offset, Tint, Mood, Numbers, Steps, Target, Peer, Data, Spawn, or enabled";

std::vector<ErrorCase> Cases() {
    return {
        {"wrong field type",
         {{"root.json", R"({"name": "Root", "children": [{"name": "Panel", "children": [
              {"name": "Text", "components": [{"type": "Probe", "Count": "three"}]}]}]})"}},
         "root.json",
         "content error: root.json: object Root/Panel/Text: component Probe: field Count: expected an integer"},
        {"unknown component",
         {{"scenes/title.json", R"({"name": "Title", "components": [{"type": "Sprite"}]})"}},
         "scenes/title.json",
         "content error: scenes/title.json: object Title: component Sprite: unknown component type "
         "(known: Gauge, LoudProbe, Marker, Probe)"},
        {"unknown field",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Cuont": 3}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Cuont: expected a field of Probe (known: " +
             kProbeFields + ")"},
        {"subclass field unknown to the base",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Volume": 3}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Volume: expected a field of Probe",
         true},
        {"object name not a string",
         {{"root.json", R"({"name": "Root", "children": [{"name": 4}]})"}},
         "root.json",
         "content error: root.json: object Root/[0]: field name: expected a string"},
        {"unknown object member",
         {{"root.json", R"({"name": "Root", "colour": [1, 0, 0]})"}},
         "root.json",
         "content error: root.json: object Root: field colour: expected a member of an object (known: name, tag, "
         "layer, active, position, rotation, scale, components, children)"},
        {"bad position",
         {{"root.json", R"({"name": "Root", "position": [1]})"}},
         "root.json",
         "content error: root.json: object Root: field position: expected an array of 2 or 3 numbers"},
        {"layer out of range",
         {{"root.json", R"({"name": "Root", "layer": 32})"}},
         "root.json",
         "content error: root.json: object Root: field layer: expected an integer from 0 to 31"},
        {"component without a type",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Marker"}, {"Count": 1}]})"}},
         "root.json",
         "content error: root.json: object Root: component [1]: field type: expected a string naming a component type"},
        {"reference path that does not exist",
         {{"root.json", R"({"name": "Root", "children": [{"name": "A"}],
              "components": [{"type": "Probe", "Target": "A/B"}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Target: expected a path to an object of this "
         "template (no object at \"A/B\" from the root Root)"},
        {"referenced object lacks the component",
         {{"root.json", R"({"name": "Root", "children": [{"name": "A", "components": [{"type": "Marker"}]}],
              "components": [{"type": "Probe", "Peer": "A"}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Peer: expected a path to an object with a "
         "Probe (the object at \"A\" has none)"},
        {"nested struct member",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Steps": [{}, {"Delay": "soon"}]}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Steps[1].Delay: expected a number"},
        {"unknown struct member",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Steps": [{"Wait": 1}]}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Steps[0].Wait: expected a field of the "
         "struct (known: Delay, Line)"},
        {"enum name",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Mood": "Happy"}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Mood: expected one of Calm Angry Sad (or its "
         "number)"},
        {"array element",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Numbers": [1, 2.5]}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Numbers[1]: expected an integer"},
        {"missing asset file",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Data": "text/none.txt"}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Data: expected a loadable asset (cannot open ",
         true},
        {"asset path leaving the content folder",
         {{"root.json", R"({"name": "Root", "components": [{"type": "Probe", "Data": "../secret.txt"}]})"}},
         "root.json",
         "content error: root.json: object Root: component Probe: field Data: expected a path under the content "
         "folder (relative, without \"..\")"},
        {"missing placed template",
         {{"root.json", R"({"name": "Root", "children": [{"template": "templates/none.json", "name": "Roach"}]})"}},
         "root.json",
         "content error: root.json: object Root/Roach: field template: expected an existing template file "
         "(templates/none.json not found)"},
        {"fault inside a placed template names that file",
         {{"root.json", R"({"name": "Root", "children": [{"template": "templates/roach.json"}]})"},
          {"templates/roach.json", R"({"name": "Roach", "components": [{"type": "Probe", "Flag": 1}]})"}},
         "root.json",
         "content error: templates/roach.json: object Roach: component Probe: field Flag: expected true or false"},
        {"placed template with children",
         {{"root.json", R"({"name": "Root", "children": [{"template": "item.json", "children": []}]})"},
          {"item.json", R"({"name": "Item"})"}},
         "root.json",
         "content error: root.json: object Root/Item: field children: expected a member of a placed template "
         "(known: template, name, tag, layer, active, position, rotation, scale)"},
        {"template cycle",
         {{"a.json", R"({"name": "A", "children": [{"template": "b.json"}]})"},
          {"b.json", R"({"name": "B", "children": [{"template": "a.json", "name": "Again"}]})"}},
         "a.json",
         "content error: b.json: object B/Again: field template: expected a template that does not contain itself "
         "(cycle: a.json -> b.json -> a.json)"},
        {"invalid JSON",
         {{"root.json", "{\"name\": \"Root\",\n  \"tag\": }"}},
         "root.json",
         "content error: root.json: invalid JSON: parse error at line 2, column 10: syntax error",
         true},
        {"not an object",
         {{"root.json", "[1, 2]"}},
         "root.json",
         "content error: root.json: expected a JSON object describing the root object"},
        {"missing file",
         {},
         "scenes/none.json",
         "content error: scenes/none.json: cannot read the file (",
         true},
    };
}

// Needs no fixture state: each test builds its own folder and engine.
class ContentErrors : public testing::TestWithParam<ErrorCase> {};

// Writes the case's files, loads one of them twice through the same content module and compares
// the error each time.
TEST_P(ContentErrors, OneLineNamingWhere) {
    const ErrorCase& c = GetParam();
    // The test name includes the case's suffix, so every case gets a folder of its own and cases
    // run at the same time do not overwrite each other.
    fs::path dir = fs::path(DD_TEST_OUT) / "content_errors" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run could supply the very file a case expects to be missing.
    fs::remove_all(dir);
    for (auto& [path, text] : c.files) {
        // Paths may contain folders, such as templates/roach.json, and an ofstream does not create
        // them.
        fs::create_directories((dir / path).parent_path());
        // The temporary stream is closed when the statement ends, so the file is complete before
        // anything is loaded.
        std::ofstream(dir / path) << text;
    }
    // Made once, outside the loop, so both attempts share the same module. Were a failed template
    // kept, the second attempt could return it or end in a different message.
    eng::Engine engine{{.echoLog = false}};
    // Stands outside the try block: adding the module must succeed even when the folder does not
    // exist, and the error has to come from Load.
    auto& content = engine.AddModule<eng::Content>(dir.string());
    for (int attempt = 0; attempt < 2; ++attempt) {  // a failed load leaves nothing half-built behind
        try {
            content.Load(c.load);
            // Records the failure without leaving the test, so the second attempt still runs. An
            // exception of another type is not caught below and fails the test as well.
            ADD_FAILURE() << c.what << ": loaded without an error";
        } catch (const eng::ContentError& e) {
            std::string msg = e.what();
            // Matters most for the prefix cases, whose remaining text is not compared and could
            // otherwise hold a line break unnoticed.
            EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
            // substr stops at the end of a shorter message, so a message cut short shows up as a
            // mismatch and does not throw.
            if (c.prefixOnly) EXPECT_EQ(msg.substr(0, c.message.size()), c.message) << c.what;
            else EXPECT_EQ(msg, c.message) << c.what;
        }
    }
}

// The generator below turns each description into a name GoogleTest accepts: "wrong field type"
// becomes wrong_field_type. Two descriptions differing just in spaces or punctuation would give
// the same name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Table, ContentErrors, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             std::string n;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (char ch : std::string(info.param.what)) n += std::isalnum((unsigned char)ch) ? ch : '_';
                             return n;
                         });

}  // namespace
