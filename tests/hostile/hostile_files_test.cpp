// Hostile and broken files, one small fixture per kind (tests/data/hostile): each loads, or ends in
// one line naming the file and what is wrong; none crashes, hangs, allocates without bound, moves a
// file that is not a save, or costs the save more than the one bad value.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_parts.h"
#include "engine/render/svg_size.h"
#include "engine/settings/settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/int_array_codec.h"

namespace {

namespace fs = std::filesystem;
// Root of the fixture tree. Tests that add files or hand a save to the settings store work on a
// copy in Scratch(), while tests that just read load from here in place.
const fs::path kFixtures = fs::path(DD_TEST_DATA) / "hostile";

// Reads in binary so that comparisons are byte for byte, NUL and control bytes included. A file
// that cannot be opened gives an empty string rather than an error.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder for one test, under the build's test output.
fs::path Scratch() {
    // current_test_info() is null outside a running test, so Scratch() has to be called from a
    // test body or SetUp.
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterised tests contain slashes: suite "Fixtures/BadContentFiles" with test
    // "X/overflow" would otherwise become nested folders. With underscores it is the single folder
    // "Fixtures_BadContentFiles_X_overflow".
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::path(DD_TEST_OUT) / "hostile" / name;
    // What an earlier run left behind has to go first: mkfifo and create_symlink both fail when
    // the name already exists. Nothing is deleted after the test, so its files stay there to look
    // at.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Filters the engine's own log in memory by its "ERROR: " prefix. The log belongs to the engine,
// so the count covers all objects that reported to it, which lets a test show that a second
// Settings on the same engine added no error.
std::vector<std::string> Errors(const eng::Engine& e) {
    std::vector<std::string> out;
    for (auto& l : e.LogLines())
        if (l.rfind("ERROR: ", 0) == 0) out.push_back(l);
    return out;
}

// Checks each fragment on its own, in no particular order, and with EXPECT rather than ASSERT, so
// one run reports all the missing fragments of a message together.
void ExpectOneLine(const std::string& line, const std::vector<std::string>& says) {
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    for (auto& s : says) EXPECT_NE(line.find(s), std::string::npos) << "expected \"" << s << "\" in: " << line;
}

// --- content: the real loader on a copy of the fixture folder ---

struct BadContent {
    // Relative to the content folder. The part before the first dot also becomes the test's name,
    // so it must be unique among the cases and hold just letters, digits and underscores.
    const char* file;
    std::vector<std::string> says;
};
// googletest finds this overload through the argument's type and uses it to show the parameter;
// without it, a failure would print the struct as raw bytes.
void PrintTo(const BadContent& c, std::ostream* os) { *os << c.file; }

// googletest builds a new fixture object for each case, so each has its own content folder and its
// own engine, and nothing cached by one load can reach the next case.
class BadContentFiles : public testing::TestWithParam<BadContent> {
protected:
    void SetUp() override {
        dir = Scratch() / "content";
        // A real copy, because the lines below add entries to it. The recursive copy creates the
        // content folder itself, as Scratch() returns an empty one.
        fs::copy(kFixtures / "content", dir, fs::copy_options::recursive);
        // Kinds git cannot hold: a folder and a FIFO where art is expected (a FIFO would block).
        fs::create_directory(dir / "art" / "dir.svg");
        // A fatal failure in SetUp skips the test body, so a case never runs against a folder that
        // lacks its FIFO.
        ASSERT_EQ(mkfifo((dir / "art" / "fifo.svg").c_str(), 0600), 0);
        fs::create_directory(dir / "dir_scene.json");
        ASSERT_EQ(mkfifo((dir / "fifo_scene.json").c_str(), 0600), 0);
    }
    fs::path dir;
    eng::Engine engine{{.echoLog = false}};
};

// Loads the broken file through the real loader and expects a ContentError. The catch takes that
// type alone: any other exception reaches googletest and fails the case, as does a load that
// returns.
TEST_P(BadContentFiles, EndInOneLineNamingFileAndField) {
    eng::Content& content = engine.AddModule<eng::Content>(dir.string());
    const BadContent& c = GetParam();
    try {
        content.Load(c.file);
        ADD_FAILURE() << c.file << " loaded";
    } catch (const eng::ContentError& e) {
        std::string line = e.what();
        // rfind with position 0 can match at the start and nowhere else, so this is a "starts
        // with" check: the message must open with the prefix and the file asked for, even when the
        // fault is in a picture or sound that file names.
        EXPECT_EQ(line.rfind(std::string("content error: ") + c.file + ": ", 0), 0u) << line;
        ExpectOneLine(line, c.says);
    }
    // A failed load leaves nothing half-built: the same file fails the same way again.
    EXPECT_THROW(content.Load(c.file), eng::ContentError);
}

// Each case lists fragments of the expected line instead of the whole of it, so the wording can
// change around them. Files that point at bad art or sound expect the component, the field and the
// asset, while a template that cannot be read at all has just the reason.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadContentFiles,
    testing::Values(
        BadContent{"overflow.json", {"invalid JSON", "number overflow", "1e999", "at line 1, column 35"}},
        BadContent{"float_range.json", {"object Far/Pin", "field position", "float range"}},
        BadContent{"deep.json", {"nested deeper than 128"}},
        BadContent{"huge_svg.json", {"component SpriteRenderer", "field Sprite", "30000 x 30000", "8192"}},
        BadContent{"huge_png.json", {"component SpriteRenderer", "field Sprite", "30000 x 30000 pixels", "limit"}},
        BadContent{"far_material.json", {"component SpriteRenderer", "field Material", "_FlashAmount", "float range"}},
        BadContent{"dir_svg.json", {"component SpriteRenderer", "field Sprite", "dir.svg", "a folder"}},
        BadContent{"fifo_svg.json", {"component SpriteRenderer", "field Sprite", "fifo.svg", "not a regular file"}},
        BadContent{"camera_zero.json", {"component Camera", "field OrthographicSize", "above 0"}},
        BadContent{"camera_negative.json", {"component Camera", "field OrthographicSize", "above 0"}},
        BadContent{"short_wav.json", {"component AudioSource", "field Clip", "header_only.wav", "without samples"}},
        // The template itself: the line says why it cannot be read.
        BadContent{"dir_scene.json", {"cannot read the file (", "dir_scene.json: a folder, not a file)"}},
        BadContent{"fifo_scene.json", {"cannot read the file (", "fifo_scene.json: not a regular file"}}),
    [](const testing::TestParamInfo<BadContent>& i) {
        // Test names may not contain a dot, so "float_range.json" becomes "float_range".
        std::string n = i.param.file;
        return n.substr(0, n.find('.'));
    });

// Shipped content with one value made absurd: a count, size or time out of its range, a scene
// list that is empty or holds the root, a required field left out, bytes after a NUL. Each is one
// content error naming file, object, component and field, before anything is built from it.
struct AbsurdValue {
    // Used as the test's name, so it must be unique and made of letters, digits and underscores.
    const char* what;
    const char* file;  // under content/, the one changed and loaded
    // Matched literally against the shipped text, spacing included. These are std::string and not
    // const char* because a replacement may contain a NUL byte.
    std::string from, to;  // from ending in '[': the whole list, through its ']'
    std::vector<std::string> says;
};
void PrintTo(const AbsurdValue& c, std::ostream* os) { *os << c.what; }
class AbsurdValues : public testing::TestWithParam<AbsurdValue> {};

// Builds a content folder that is the shipped one but for a single edit, then loads the edited
// file. Since the rest is valid, the one error has to come from the changed value.
TEST_P(AbsurdValues, EndInOneContentErrorNamingTheField) {
    const AbsurdValue& c = GetParam();
    fs::path dir = Scratch() / "content";
    fs::create_directories(dir);
    // What the test does not edit is linked rather than copied. scenes and root.json are left out
    // and copied below, because writing through a link would change the shipped file. A link
    // stores its target as given, so DD_CONTENT_DIR has to be an absolute path for the links to
    // resolve.
    for (auto& e : fs::directory_iterator(DD_CONTENT_DIR))
        if (e.path().filename() != "scenes" && e.path().filename() != "root.json")
            fs::create_symlink(e.path(), dir / e.path().filename());
    fs::copy(fs::path(DD_CONTENT_DIR) / "scenes", dir / "scenes");
    fs::copy_file(fs::path(DD_CONTENT_DIR) / "root.json", dir / "root.json");
    std::string text = Slurp(dir / c.file);
    // Takes the first match only, so `from` must pick out the intended field: in root.json
    // "FontSize": 58 reaches the PauseMenu and "FontSize": 56 a Text. If the shipped value is
    // changed, the assertion below stops the case until `from` is updated.
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    // For `"Games": [` the range runs through the first ']' after it, so the whole list gives way
    // to `"Games": []`; a list with brackets inside would be cut too early. For any other `from`,
    // the range is just its own length.
    size_t end = c.from.back() == '[' ? text.find(']', at) + 1 : at + c.from.size();
    text.replace(at, end - at, c.to);
    // Binary mode keeps the bytes as they are, a NUL included. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before the loader opens the file.
    std::ofstream(dir / c.file, std::ios::binary | std::ios::trunc) << text;

    eng::Engine engine{{.echoLog = false}};
    eng::Content& content = engine.AddModule<eng::Content>(dir.string());
    try {
        content.Load(c.file);
        ADD_FAILURE() << c.file << " loaded";
    } catch (const eng::ContentError& e) {
        std::string line = e.what();
        EXPECT_EQ(line.rfind(std::string("content error: ") + c.file + ": ", 0), 0u) << line;
        ExpectOneLine(line, c.says);
    }
}

// The `from` texts are tied to the shipped content, so changing one of those values there means
// changing it here. games_name_the_root puts "root.json" right after the title scene, at index 1,
// which is why the error must say Games[1]. nul_and_garbage gives its string an explicit length of
// 4 (newline, brace, newline, NUL), since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Shipped, AbsurdValues,
    testing::Values(
        AbsurdValue{"roaches_2e9", "scenes/title.json", "\"RoachAmount\": 14", "\"RoachAmount\": 2000000000",
                    {"object Title", "component TitleScreen", "field RoachAmount", "an integer from 0 to 200"}},
        AbsurdValue{"roaches_10000", "scenes/title.json", "\"RoachAmount\": 14", "\"RoachAmount\": 10000",
                    {"component TitleScreen", "field RoachAmount"}},
        AbsurdValue{"roaches_negative", "scenes/day_1_kitchen.json", "\"RoachAmount\": 9", "\"RoachAmount\": -1",
                    {"component CutScene", "field RoachAmount", "from 0 to 200"}},
        AbsurdValue{"pills_1e9", "scenes/pill_easy.json", "\"PillStartAmount\": 12", "\"PillStartAmount\": 1000000000",
                    {"component PillGame", "field PillStartAmount"}},
        AbsurdValue{"friends_1e9", "scenes/photo_cat.json", "\"FriendAmount\": 9", "\"FriendAmount\": 1000000000",
                    {"component PhotoGame", "field FriendAmount"}},
        AbsurdValue{"vent_roaches_1e9", "scenes/ventilation.json", "\"StartRoachAmount\": 10",
                    "\"StartRoachAmount\": 1000000000", {"component VentilationGame", "field StartRoachAmount"}},
        AbsurdValue{"kills_needed_negative", "scenes/ventilation.json", "\"KillsNeeded\": 7", "\"KillsNeeded\": -1",
                    {"component VentilationGame", "field KillsNeeded", "from 1 to"}},
        AbsurdValue{"sequence_negative", "scenes/cashmachine_teach.json", "\"SequenceLength\": 3",
                    "\"SequenceLength\": -2", {"component CashmachineGame", "field SequenceLength", "from 1 to 12"}},
        AbsurdValue{"sequence_1e9", "scenes/cashmachine_teach.json", "\"SequenceLength\": 3",
                    "\"SequenceLength\": 1000000000", {"component CashmachineGame", "field SequenceLength"}},
        AbsurdValue{"game_time_negative", "scenes/paper_office.json", "\"GameTime\": 25", "\"GameTime\": -1",
                    {"component PaperGame", "field GameTime", "a number from 1 to 3600"}},
        AbsurdValue{"font_size_zero", "root.json", "\"FontSize\": 58", "\"FontSize\": 0",
                    {"component PauseMenu", "field FontSize", "from 1 to 500"}},
        AbsurdValue{"font_size_negative", "root.json", "\"FontSize\": 56", "\"FontSize\": -56",
                    {"component Text", "field FontSize", "from 1 to 500"}},
        AbsurdValue{"font_size_1e6", "root.json", "\"FontSize\": 58", "\"FontSize\": 1000000",
                    {"component PauseMenu", "field FontSize"}},
        AbsurdValue{"world_text_1e6_high", "scenes/title.json", "\"CharacterSize\": 0.38", "\"CharacterSize\": 1e6",
                    {"object Title/TapHint", "component TextMesh", "field CharacterSize", "a number from 0.01 to 10"}},
        AbsurdValue{"typing_a_letter_an_hour", "root.json", "\"WriteSpeed\": 0.04", "\"WriteSpeed\": 3600",
                    {"component TextHandler", "field WriteSpeed", "from 0 to 1"}},
        AbsurdValue{"reference_resolution_zero", "root.json", "\"ReferenceResolution\": [1080, 1920]",
                    "\"ReferenceResolution\": [0, 0]", {"component Canvas", "field ReferenceResolution", "each from 1"}},
        AbsurdValue{"no_games", "root.json", "\"Games\": [", "\"Games\": []",
                    {"component SceneHandler_new", "field Games", "1 to 1000 of them"}},
        AbsurdValue{"games_name_the_root", "root.json", "\"scenes/title.json\",", "\"scenes/title.json\", \"root.json\",",
                    {"component SceneHandler_new", "field Games[1]", "other than root.json"}},
        AbsurdValue{"door_without_a_role", "scenes/door_home.json", "\"Role\": \"Mat\",", "",
                    {"component DoorGame_clickable", "field Role", "requires", "one of None Handle"}},
        AbsurdValue{"nul_and_garbage", "scenes/title.json", "\n}\n", std::string("\n}\n\0", 4) + "{\"name\": \"x\"",
                    {"invalid JSON", "NUL byte"}}),
    [](const testing::TestParamInfo<AbsurdValue>& i) { return std::string(i.param.what); });

// Inputs the fuzzers once broke the loader with, kept in fuzz/regressions/scene_template, loaded
// against the shipped content as the fuzzer does.
TEST(FuzzFinds, SceneTemplatesLoadOrEndInOnePrintableLine) {
    // The finds live outside the test data: two levels up from DD_TEST_DATA and then into fuzz.
    const fs::path finds = fs::path(DD_TEST_DATA).parent_path().parent_path() / "fuzz" / "regressions" / "scene_template";
    fs::path dir = Scratch();
    // The shipped files are all linked here, since none is rewritten; each find is then copied in
    // beside them. A find with the name of a shipped entry would make the copy throw.
    for (auto& e : fs::directory_iterator(DD_CONTENT_DIR)) fs::create_symlink(e.path(), dir / e.path().filename());
    size_t n = 0;
    for (auto& e : fs::directory_iterator(finds)) {
        fs::copy_file(e.path(), dir / e.path().filename());
        // A new engine and loader for each find, so that an asset cached by one template cannot
        // change how the next one loads.
        eng::Engine engine{{.echoLog = false}};
        eng::Content& content = engine.AddModule<eng::Content>(dir.string());
        try {
            // Loading is as good an outcome as a ContentError; what fails the test is another
            // exception, a crash or a message that breaks the rules below.
            content.Load(e.path().filename().string());
        } catch (const eng::ContentError& err) {
            std::string line = err.what();
            EXPECT_EQ(line.rfind("content error: " + e.path().filename().string(), 0), 0u) << line;
            // Rejects control characters, the newline included. The cast matters where char is
            // signed: the bytes of UTF-8 text would be negative there and count as below 0x20.
            for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << e.path() << ": " << line;
        }
        ++n;
    }
    // Without this count an empty folder would let the loop run zero times and the test pass
    // having checked nothing.
    EXPECT_GT(n, 0u);
}

// Pictures the part composer's fuzzer once broke it with (fuzz/regressions/svg_parts), composed as
// the fuzzer does: each file is also every part it names.
TEST(FuzzFinds, SvgPartsComposeOrEndInOnePrintableLine) {
    const fs::path finds = fs::path(DD_TEST_DATA).parent_path().parent_path() / "fuzz" / "regressions" / "svg_parts";
    size_t n = 0;
    for (auto& e : fs::directory_iterator(finds)) {
        std::ifstream in(e.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as the
        // declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            // The callback answers any part name with the same bytes, so a picture that names a
            // part contains itself. Composing must therefore stop on its own, either with an
            // AssetError or with a result inside the size bound.
            EXPECT_LE(eng::ComposeSvg(bytes, "art/a/b.svg", [&](const std::string&) { return bytes; }).size(),
                      eng::kMaxSvgComposedBytes);
        } catch (const eng::AssetError& err) {
            for (char c : std::string(err.what()))
                EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << e.path() << ": " << err.what();
        }
        ++n;
    }
    EXPECT_GT(n, 0u);
}

// Loads from the fixture folder in place, then takes the sprite out of the loader's cache to check
// the size it was really given, not just that the load succeeded.
TEST(HostileArt, AnOldSizeInACommentBeforeTheRootTagIsNotTheSize) {
    eng::Engine engine{{.echoLog = false}};
    eng::Content& content = engine.AddModule<eng::Content>((kFixtures / "content").string());
    ASSERT_NO_THROW(content.Load("comment_svg.json"));
    // The static cast checks nothing at run time; it is right because the type asked for in the
    // lookup is the same as the one cast to.
    auto sprite = std::static_pointer_cast<eng::Sprite>(content.CachedAsset(typeid(eng::Sprite), "art/comment.svg"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Size(), eng::Vec2(2, 1));  // 200 x 100 SVG units, 100 to a world unit
}

// One opening of an SVG text and the size to be read from it. The text need not be a whole
// document, as most cases stop after the root tag.
struct SvgHead {
    const char* what;
    std::string text;
    int width, height;  // 0 x 0: refused
};
void PrintTo(const SvgHead& c, std::ostream* os) { *os << c.what; }
class SvgSizes : public testing::TestWithParam<SvgHead> {};

TEST_P(SvgSizes, ReadFromTheRootTagOnly) {
    eng::SvgSize s = eng::ReadSvgSize(GetParam().text);
    EXPECT_EQ(s.width, GetParam().width) << s.error;
    EXPECT_EQ(s.height, GetParam().height) << s.error;
    // Ties the error to the result in both directions: a refused head must give a reason, and an
    // accepted one must leave the error empty.
    EXPECT_EQ(s.error.empty(), GetParam().width > 0) << s.error;
}

// The accepted cases fix the reading rules: 10.5 x 3.01 rounds up to 11 x 4, a px suffix is
// allowed, and without width and height the viewBox "0 0 300,200" gives 300 x 200 from its last
// two numbers. 8192 is still accepted. Millimetres, percentages, zero, a lone width and a tag or
// comment that does not end are refused.
INSTANTIATE_TEST_SUITE_P(
    Heads, SvgSizes,
    testing::Values(
        SvgHead{"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960">)", 540, 960},
        SvgHead{"px_and_single_quotes", "<svg width='12px' height = '34px'>", 12, 34},
        SvgHead{"fraction_rounds_up", R"(<svg width="10.5" height="3.01">)", 11, 4},
        SvgHead{"declaration_bom_comment_doctype",
                "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- <svg width=\"9\" height=\"9\"> --><!DOCTYPE svg>\n"
                "<svg height=\"20\" width=\"10\">",
                10, 20},
        SvgHead{"viewbox_only", R"(<svg viewBox="0 0 300,200">)", 300, 200},
        SvgHead{"attribute_names_only_end_in_width", R"(<svg data-width="5" width="7" data-height="5" height="8">)", 7, 8},
        SvgHead{"at_the_limit", R"(<svg width="8192" height="1">)", 8192, 1},
        SvgHead{"over_the_limit", R"(<svg width="30000" height="30000">)", 0, 0},
        SvgHead{"zero", R"(<svg width="0" height="10">)", 0, 0},
        SvgHead{"negative", R"(<svg width="-10" height="10">)", 0, 0},
        SvgHead{"other_units", R"(<svg width="10mm" height="10mm">)", 0, 0},
        SvgHead{"percent", R"(<svg width="100%" height="100%">)", 0, 0},
        SvgHead{"only_a_width", R"(<svg width="10">)", 0, 0},
        SvgHead{"not_svg", R"(<html width="10" height="10">)", 0, 0},
        SvgHead{"svg_prefix_of_another_tag", R"(<svgx width="10" height="10">)", 0, 0},
        SvgHead{"comment_never_ends", "<!-- <svg width=\"9\" height=\"9\">", 0, 0},
        SvgHead{"tag_never_ends", "<svg width=\"9\" height=\"9\"", 0, 0},
        SvgHead{"empty", "", 0, 0}),
    [](const testing::TestParamInfo<SvgHead>& i) { return std::string(i.param.what); });

// What an SVG costs to rasterise is bounded by its elements and bytes, whatever size it states.
struct SvgBody {
    const char* what;
    std::string text;
    const char* says;  // empty: within the bounds
};
void PrintTo(const SvgBody& c, std::ostream* os) { *os << c.what; }
class SvgCosts : public testing::TestWithParam<SvgBody> {};

// Gives n paths inside one root tag, so n + 1 elements: this is why the at_the_limit case asks for
// kMaxSvgElements - 1. Each path is 18 bytes, so 200000 of them come to about 3.6 MB, and that
// case must still be refused for its elements rather than its bytes.
std::string Paths(size_t n) {
    std::string s = "<svg width=\"10\" height=\"10\">";
    for (size_t i = 0; i < n; ++i) s += "<path d=\"M0 0h1\"/>";
    return s + "</svg>";
}

TEST_P(SvgCosts, AreBoundedByElementsAndBytes) {
    std::string error = eng::SvgCostError(GetParam().text);
    // Looks at the first character: an empty `says` means the text is within the bounds, and then
    // the error must be empty as well.
    if (!*GetParam().says) {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    }
}

// The two bounds are tested apart: paths_200000 has many small elements, while one_path_of_10_mb
// has just two elements but 10 << 20 = 10485760 characters of path data, which must be refused by
// the byte count.
INSTANTIATE_TEST_SUITE_P(
    Bodies, SvgCosts,
    testing::Values(SvgBody{"shipped_size", Paths(4000), ""}, SvgBody{"at_the_limit", Paths(eng::kMaxSvgElements - 1), ""},
                    SvgBody{"paths_200000", Paths(200000), "more than 20000 elements"},
                    SvgBody{"closing_tags_are_free", [] {
                        // One opening tag and 30000 closing ones. If closing tags counted, this
                        // would be over 20000 elements; the case expects no error, so just the
                        // opening ones may count.
                        std::string s = "<svg>";
                        for (int i = 0; i < 30000; ++i) s += "</g>";
                        return s;
                    }(), ""},
                    SvgBody{"one_path_of_10_mb", "<svg width=\"1\" height=\"1\"><path d=\"" + std::string(10 << 20, '1') + "\"/></svg>",
                            "bytes, more than"}),
    [](const testing::TestParamInfo<SvgBody>& i) { return std::string(i.param.what); });

// Takes the bound that SvgCosts checks on plain text through the whole loader, where it has to
// arrive as a ContentError that also names the template, the component, the field and the picture.
TEST(HostileArt, HeavyArtIsAContentErrorNamingTheField) {
    fs::path dir = Scratch();
    fs::copy(kFixtures / "content", dir / "content", fs::copy_options::recursive);
    // Both files are written through temporaries, which close at the end of their statement, so
    // they are complete on disk before Load reads them.
    std::ofstream(dir / "content" / "art" / "heavy.svg") << Paths(200000);
    std::ofstream(dir / "content" / "heavy.json")
        << R"({"name": "Heavy", "components": [{"type": "SpriteRenderer", "Sprite": "art/heavy.svg"}]})";
    eng::Engine engine{{.echoLog = false}};
    eng::Content& content = engine.AddModule<eng::Content>((dir / "content").string());
    try {
        content.Load("heavy.json");
        ADD_FAILURE() << "loaded";
    } catch (const eng::ContentError& e) {
        ExpectOneLine(e.what(), {"heavy.json", "component SpriteRenderer", "field Sprite", "heavy.svg", "20000 elements"});
    }
}

// Calls the clip loader directly, where the refusal is an AssetError. The short_wav case above
// loads a template that names the same sound and expects the ContentError made from it.
TEST(HostileSound, AWavCutToItsHeaderIsRefusedWithoutTouchingNoSamples) {
    EXPECT_THROW(eng::AudioClip::LoadAsset((kFixtures / "content" / "audio" / "header_only.wav").string()),
                 eng::AssetError);
}

// --- the settings store ---

struct BadSave {
    // Also the test's name, so letters, digits and underscores, and unique among the cases.
    const char* what;
    std::string fixture;  // under tests/data/hostile/settings
    std::vector<std::string> says;
    bool setAside;  // moved to PATH.corrupt; otherwise read value by value
    int sceneNumber = 15;  // what SceneNumber reads as when the file is read (0: unset)
    // Other ints as read (nullopt: unset), and keys of any type read as unset.
    std::vector<std::pair<std::string, std::optional<int>>> ints = {};
    std::vector<std::string> unset = {};
};
void PrintTo(const BadSave& c, std::ostream* os) { *os << c.what; }
class BadSaves : public testing::TestWithParam<BadSave> {};

// Opens a damaged save, checks the one report and what could still be read, stores a new value and
// opens the file a second time. The second round shows that the store left a file it can read
// itself, whether the first was set aside or repaired value by value.
TEST_P(BadSaves, CostAtMostTheBadValueAndAreReportedOnce) {
    const BadSave& c = GetParam();
    fs::path dir = Scratch();
    const std::string path = (dir / "settings.json").string();
    // A copy, because the store may rewrite or move the file it is given.
    fs::copy_file(kFixtures / "settings" / c.fixture, path);
    // Taken before the store opens the file, so that a save set aside can be compared with its
    // original bytes: the player's data must survive unchanged under the .corrupt name.
    const std::string text = Slurp(path);
    eng::Engine engine{{.echoLog = false}};
    {
        // Lives in its own scope so that it is destroyed before the path is opened again. The test
        // does not call Flush, so the value set at the end must have reached the file by then.
        eng::Settings s(engine, path);
        auto errors = Errors(engine);
        // Fatal, because the next line indexes errors[0].
        ASSERT_EQ(errors.size(), 1u);
        ExpectOneLine(errors[0], c.says);
        // A file set aside is treated as no save at all, and an unset int reads as 0.
        EXPECT_EQ(s.GetInt("SceneNumber"), c.setAside ? 0 : c.sceneNumber);
        if (c.setAside) {
            EXPECT_EQ(Slurp(path + ".corrupt"), text);
        }
        for (auto& [key, value] : c.ints) {
            // An empty optional means the key must be absent, not zero: a PlayTime of 3.5 is
            // dropped, while one of 1e30 is kept as INT_MAX.
            EXPECT_EQ(s.HasKey(key), value.has_value()) << key;
            if (value) {
                EXPECT_EQ(s.GetInt(key), *value) << key;
            }
        }
        for (auto& key : c.unset) EXPECT_FALSE(s.HasKey(key)) << key;
        s.SetInt("PlayTime", 7);
    }
    // What was written reads back whole, with no second report.
    eng::Settings again(engine, path);
    // Both Settings report to the same engine, so a total of 1 is the error from the first opening
    // and none from the second.
    EXPECT_EQ(Errors(engine).size(), 1u);
    EXPECT_EQ(again.GetInt("PlayTime"), 7);
    // The value that was read from the damaged file has to be in the rewritten one too, not just
    // the value set afterwards.
    EXPECT_EQ(again.GetInt("SceneNumber"), c.setAside ? 0 : c.sceneNumber);
}

// The cases with `true` are files that cannot be parsed as a whole: too deep, a number overflow,
// bytes after a NUL, garbage. The others parse, and lose or clamp a single value; PlayTime, where
// it is not the bad value, must still read as 200. scene_number_as_text is the one read case where
// SceneNumber is 0, because there it is the bad value.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadSaves,
    testing::Values(BadSave{"deep_unknown_member", "deep_member.json", {"settings.json", "nested deeper than 128"}, true},
                    BadSave{"number_overflow", "overflow.json", {"settings.json", "number overflow"}, true},
                    BadSave{"float_beyond_float_range", "float_range.json", {"settings.json", "float range", "Volume"}, false},
                    // JSON ends at a NUL for the parser: what follows it must not make the file whole.
                    BadSave{"nul_and_garbage", "nul_and_garbage.json", {"settings.json", "NUL byte", "column 46"}, true},
                    BadSave{"plain_garbage", "plain_garbage.json", {"settings.json", "not valid JSON"}, true},
                    // One value of the wrong type or size costs that value, and the rest is kept.
                    BadSave{"play_time_past_int_range", "playtime_2e31.json", {"settings.json", "clamped", "PlayTime"}, false,
                            15, {{"PlayTime", INT_MAX}}},
                    BadSave{"play_time_1e30", "playtime_1e30.json", {"settings.json", "clamped", "PlayTime"}, false, 15,
                            {{"PlayTime", INT_MAX}}},
                    BadSave{"play_time_with_a_fraction", "int_as_fraction.json", {"PlayTime", "a number 3.5", "\"int\""},
                            false, 15, {{"PlayTime", std::nullopt}}},
                    BadSave{"scene_number_as_text", "scene_number_text.json", {"SceneNumber", "a string \"15\""}, false, 0,
                            {{"PlayTime", 200}}},
                    BadSave{"float_as_text", "float_as_text.json", {"Volume", "a string \"1\"", "\"float\""}, false, 15,
                            {{"PlayTime", 200}}, {"Volume"}},
                    BadSave{"pin_as_a_number", "pin_as_number.json", {"PIN", "a number 5", "\"string\""}, false, 15,
                            {{"PlayTime", 200}}, {"PIN"}},
                    BadSave{"member_not_an_object", "member_not_an_object.json", {"\"float\" (not an object)"}, false, 15,
                            {{"PlayTime", 200}}}),
    [](const testing::TestParamInfo<BadSave>& i) { return std::string(i.param.what); });

// Uses the same fixture as the float_beyond_float_range case, and looks at the neighbours: Pitch,
// another float, and PlayTime must keep their values when Volume is dropped.
TEST(HostileSave, AFloatBeyondFloatRangeCostsOnlyThatValue) {
    fs::path dir = Scratch();
    const std::string path = (dir / "settings.json").string();
    fs::copy_file(kFixtures / "settings" / "float_range.json", path);
    eng::Engine engine{{.echoLog = false}};
    eng::Settings s(engine, path);
    EXPECT_FALSE(s.HasKey("Volume"));
    EXPECT_FLOAT_EQ(s.GetFloat("Pitch"), 0.5f);
    EXPECT_EQ(s.GetInt("PlayTime"), 500);
}

TEST(HostileSave, AWholeNumberWrittenAsAFloatIsThatInteger) {
    fs::path dir = Scratch();
    const std::string path = (dir / "settings.json").string();
    std::ofstream(path) << R"({"int": {"SceneNumber": 15.0, "PlayTime": 200.0}, "float": {}, "string": {}})";
    eng::Engine engine{{.echoLog = false}};
    {
        eng::Settings s(engine, path);
        EXPECT_EQ(s.GetInt("SceneNumber"), 15);
        EXPECT_EQ(s.GetInt("PlayTime"), 200);
    }
    EXPECT_TRUE(Errors(engine).empty());
    // The text written above has 200.0, which this search does not match, so it passes only if the
    // store has rewritten the file with a plain integer, although the test set no value. The comma
    // tells 200 from 200.0 and relies on another member following PlayTime.
    EXPECT_NE(Slurp(path).find("\"PlayTime\": 200,"), std::string::npos) << Slurp(path);
}

// Not a file a save can live in: never opened (a FIFO would block), never moved, never written.
struct NotAFile {
    const char* what;
    // Puts the odd thing at the given path. It returns void because googletest's ASSERT macros,
    // used by the FIFO case, need a function without a return value.
    std::function<void(const std::string&)> make;
    // Asked after the store is gone: true if the path still holds the same kind of thing.
    std::function<bool(const std::string&)> stillThere;
};
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.what; }
class NotAFileSaves : public testing::TestWithParam<NotAFile> {};

// The store must work from memory when its path cannot hold a file: values read back within the
// session, and Flush says honestly that nothing was written.
TEST_P(NotAFileSaves, AreRefusedInOneLineAndLeftAlone) {
    fs::path dir = Scratch();
    const std::string path = (dir / "settings.json").string();
    GetParam().make(path);
    eng::Engine engine{{.echoLog = false}};
    {
        eng::Settings s(engine, path);
        s.SetInt("SceneNumber", 3);
        EXPECT_EQ(s.GetInt("SceneNumber"), 3);  // play goes on, in memory
        EXPECT_FALSE(s.Flush());
    }
    // Read after the store is destroyed, so the one allowed error covers opening, the failed Flush
    // and the destructor together.
    auto errors = Errors(engine);
    ASSERT_EQ(errors.size(), 1u);
    ExpectOneLine(errors[0], {"settings.json", "not a settings file"});
    EXPECT_TRUE(GetParam().stillThere(path));
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

// For the device, is_symlink looks at the link itself and is_character_file at /dev/null, so the
// case would notice the link being replaced as well as the device.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileSaves,
    testing::Values(
        NotAFile{"directory", [](const std::string& p) { fs::create_directory(p); },
                 [](const std::string& p) { return fs::is_directory(p); }},
        NotAFile{"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                 [](const std::string& p) { return fs::is_fifo(p); }},
        NotAFile{"link_to_a_device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
                 [](const std::string& p) { return fs::is_symlink(p) && fs::is_character_file("/dev/null"); }}),
    [](const testing::TestParamInfo<NotAFile>& i) { return std::string(i.param.what); });

TEST(HostileSave, ASymlinkedSaveIsWrittenAtItsTargetAndStaysALink) {
    fs::path dir = Scratch();
    fs::create_directories(dir / "real");
    const fs::path target = dir / "real" / "save.json";
    const std::string link = (dir / "settings.json").string();
    std::ofstream(target) << R"({"int": {"SceneNumber": 4}})";
    // A relative target is resolved from the folder the link is in, not from the working
    // directory, so it reaches `target`.
    fs::create_symlink("real/save.json", link);
    eng::Engine engine{{.echoLog = false}};
    {
        eng::Settings s(engine, link);
        EXPECT_EQ(s.GetInt("SceneNumber"), 4);
        s.SetInt("SceneNumber", 5);
        ASSERT_TRUE(s.Flush());
    }
    // Writing a new file and renaming it over the given path would replace the link by a regular
    // file; this check and the reading of the target below rule that out.
    EXPECT_TRUE(fs::is_symlink(link));
    eng::Settings fromTarget(engine, target.string());
    EXPECT_EQ(fromTarget.GetInt("SceneNumber"), 5);
    EXPECT_TRUE(Errors(engine).empty());
}

TEST(HostileSave, TempFilesOfGamesThatDiedAreSweptAndOthersKept) {
    fs::path dir = Scratch();
    const std::string path = (dir / "settings.json").string();
    std::ofstream(path) << R"({"int": {"SceneNumber": 2}})";
    // pid_max is at most 2^22: no process has this id. The parent of this test is alive.
    const std::string dead = path + ".tmp.4194305", older = path + ".tmp",
                      live = path + ".tmp." + std::to_string(getppid()), other = path + ".tmp.backup";
    // The content is JSON cut off in the middle, as an interrupted write would leave it.
    // SceneNumber must still read as 2 below, so none of these files may be taken for the save.
    for (auto& p : {dead, older, live, other}) std::ofstream(p) << "{\"int\": {\"Sce";
    eng::Engine engine{{.echoLog = false}};
    // The sweep has to happen while opening: the checks below run before this object is destroyed.
    // A numbered temp file goes if no process has that id, and so does the one without a number.
    // The file of a living process stays, as it may be in use, and so does ".tmp.backup", whose
    // ending is no process id.
    eng::Settings s(engine, path);
    EXPECT_EQ(s.GetInt("SceneNumber"), 2);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
}

TEST(HostileSave, OnlyWhatTheFileCanHoldIsStored) {
    eng::Engine engine{{.echoLog = false}};
    eng::Settings s(engine, "");
    s.SetFloat("Volume", INFINITY);
    s.SetFloat("Pitch", NAN);
    // In UTF-8 the byte E9 opens a sequence of three bytes, and here the string ends right after
    // it, so the text is invalid and JSON could not hold it.
    s.SetString("Name", "caf\xE9");      // Latin-1, not UTF-8
    s.SetInt("Bad\xFFKey", 1);
    s.SetString("Good", "caf\xC3\xA9");  // the same word in UTF-8
    EXPECT_FALSE(s.HasKey("Volume"));
    EXPECT_FALSE(s.HasKey("Pitch"));
    EXPECT_FALSE(s.HasKey("Name"));
    EXPECT_FALSE(s.HasKey("Bad\xFFKey"));
    EXPECT_EQ(s.GetString("Good"), "caf\xC3\xA9");
    // Two floats that are not finite, one invalid string and one invalid key: each refusal reports
    // one error, and the valid string reports none.
    EXPECT_EQ(Errors(engine).size(), 4u);
}

// --- the input script, the log, the save state ---

TEST(HostileInput, AScriptThatIsNotARegularFileIsRefusedWithoutBlocking) {
    fs::path dir = Scratch();
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Nothing ever writes to this FIFO, so opening it for reading in the usual way would wait
    // forever. The kind of file has to be checked before that, or the test hangs instead of
    // failing.
    for (const fs::path& p : {dir, dir / "fifo"}) {
        try {
            eng::InputScript::Load(p.string());
            ADD_FAILURE() << p << " was read as a script";
        } catch (const eng::InputScriptError& e) {
            ExpectOneLine(e.what(), {p.string(), "not a regular file"});
        }
    }
}

// A bad line is quoted short whatever it holds, and values a float cannot hold are refused.
struct BadScriptLine {
    const char* what;
    std::string line;
    std::vector<std::string> says;
};
void PrintTo(const BadScriptLine& c, std::ostream* os) { *os << c.what; }
class BadScriptLines : public testing::TestWithParam<BadScriptLine> {};

TEST_P(BadScriptLines, AreRefusedInOneShortLine) {
    try {
        eng::InputScript::Parse("0.5 tap 0 0\n" + GetParam().line + "\n", "in.txt");
        ADD_FAILURE() << "parsed";
    } catch (const eng::InputScriptError& e) {
        std::string line = e.what();
        ExpectOneLine(line, GetParam().says);
        // Keeps the message short even when the offending word is megabytes long; the failure text
        // is cut to 300 characters for the same reason.
        EXPECT_LT(line.size(), 200u) << line.substr(0, 300);
    }
}

// 5 << 20 is the 5242880 bytes that the huge_verb message must state instead of quoting them. 1e39
// is above the largest float, about 3.4e38, while -2e6 would fit in a float and is refused by the
// limit of 1e6 alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLines,
    testing::Values(BadScriptLine{"huge_verb", "1 " + std::string(5 << 20, 'x'), {"in.txt:2:", "unknown event", "5242880 bytes"}},
                    BadScriptLine{"huge_number", "1 tap " + std::string(1 << 20, '7') + "x 0", {"in.txt:2:", "X in world units"}},
                    BadScriptLine{"huge_key", "1 key " + std::string(1 << 20, 'k'), {"unknown key", "bytes)"}},
                    BadScriptLine{"x_past_float_range", "1 tap 1e39 0", {"in.txt:2:", "X in world units", "within 1e6", "1e39"}},
                    BadScriptLine{"y_far_off", "1 down 0 -2e6", {"Y in world units", "within 1e6"}},
                    BadScriptLine{"tilt_past_float_range", "1 tilt 0 0 -1e39", {"Z", "within 1e6"}},
                    BadScriptLine{"gyro_past_float_range", "1 gyro 1e39 0 0", {"X", "within 1e6"}}),
    [](const testing::TestParamInfo<BadScriptLine>& i) { return std::string(i.param.what); });

// Catches InputScriptError alone, so a bare conversion exception such as std::out_of_range would
// fail the test: the error has to carry the file name and line.
TEST(HostileInput, ATimeBeyondDoubleRangeNamesItsLine) {
    try {
        eng::InputScript::Load((kFixtures / "input" / "huge_time.txt").string());
        ADD_FAILURE() << "loaded";
    } catch (const eng::InputScriptError& e) {
        ExpectOneLine(e.what(), {"huge_time.txt:1:", "a time in seconds"});
    }
}

// Runs the game itself, since the split between stdout and stderr can be seen only from outside
// the process. The script is refused, so the exit must not be a success.
TEST(HostileLog, BytesFromFilesAreEscapedAndErrorsGoToStderr) {
    fs::path dir = Scratch();
    // The paths go into the shell command without quotes, so the build and fixture folders must
    // not contain spaces or shell characters.
    const std::string cmd = std::string(DD_BINARY) + " --headless --seconds 1 --settings " + (dir / "s.json").string() +
                            " --input " + (kFixtures / "input" / "escape.txt").string() + " > " +
                            (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    EXPECT_NE(rc, 0);
    std::string out = Slurp(dir / "out.txt"), err = Slurp(dir / "err.txt");
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    EXPECT_NE(err.find("escape.txt:1:"), std::string::npos) << err;
    // The first search is for the four visible characters \x1b, the next for the escape byte
    // itself: the byte must appear in its written form and not reach the terminal.
    EXPECT_NE(err.find("\\x1b[31mred"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

TEST(HostileLog, ALineIsOneLineWhateverItQuotes) {
    eng::Engine engine{{.echoLog = false}};
    // Mixes the cases in one line: a newline, an escape byte and a C3 with no continuation byte
    // after it must come out as \x0a, \x1b and \xc3, while the complete pair C3 A9 is valid UTF-8
    // and stays as it is.
    engine.LogError("bad key \"a\nb\x1b[2J\xC3\" in caf\xC3\xA9");
    EXPECT_EQ(engine.LogLines().back(), "ERROR: bad key \"a\\x0ab\\x1b[2J\\xc3\" in caf\xC3\xA9");
}

TEST(HostileSaveState, PlayTimeNearIntMaxStaysPositive) {
    eng::Engine engine{{.echoLog = false}};
    auto& s = engine.AddModule<eng::Settings>(std::string());
    // The 600 steps of 1/60 second make 10 seconds of play. Starting from INT_MAX - 5 a plain
    // addition would overflow, so the sum has to stop at exactly INT_MAX; from -40 it would give
    // -30, yet the result must not be negative.
    for (int stored : {INT_MAX - 5, INT_MAX, -40}) {
        s.SetInt("PlayTime", stored);
        for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60);
        int t = GameManager::GetPlayTime();
        EXPECT_GE(t, 0) << stored;
        EXPECT_LE(int64_t(t), int64_t(INT_MAX)) << stored;
        if (stored == INT_MAX - 5) {
            EXPECT_EQ(t, INT_MAX);
        }
    }
}

TEST(HostileSaveState, Base64WithBitsUnderThePaddingIsRejected) {
    eng::Engine engine{{.echoLog = false}};
    const std::string clean = int_array::Encode({3, 1, 2});
    // The test needs a text that ends in padding: without one, find('=') below would return npos.
    ASSERT_EQ(clean.back(), '=');
    ASSERT_TRUE(int_array::Decode(clean, "PIN"));
    // The character before the padding carries bits that no encoder sets: any of them is foreign.
    std::string dirty = clean;
    size_t last = dirty.find('=') - 1;
    // Before the padding, a proper encoder leaves the unused low bits at zero, so the character's
    // value is a multiple of 4. Its successor in ASCII is then also the next character of the
    // Base64 alphabet, because Z, z and 9, where the order breaks, have the values 25, 51 and 61.
    dirty[last] = char(dirty[last] + 1);
    EXPECT_FALSE(int_array::Decode(dirty, "PIN"));
    EXPECT_TRUE(int_array::Decode("AQ==", "PIN"));
    // A is 0 and Q is 16, so "AQ" is 000000 010000: the byte 1 and four spare zero bits. R is 17,
    // which gives the same byte with 0001 left over. Accepting it would allow two texts for one
    // value.
    EXPECT_FALSE(int_array::Decode("AR==", "PIN"));
}

}  // namespace
