// The whole game read through once, headless, with a frame kept of every line as it stands typed out
// and of every chore a second into play: one contact sheet per day (sheet_day1.png .. sheet_day6.png
// in the test output), a row per scene. Reading it this way also checks that every scene is reached
// and types each of its intro lines whole, as the content has them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "content_lines/content_lines_util.h"
#include "days/days_test_util.h"
#include "engine/render/renderer.h"
#include "game_flow/game_script.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"

namespace {

constexpr int kThumbDivisor = 3;   // a frame at a third of its size
constexpr size_t kMaxFrames = 9;   // per scene; the rest of a long scene is its own test's business
constexpr int kGutter = 8;
constexpr double kWhole = 0.3;     // a line unchanged this long is typed out
constexpr double kRoundLimit = 2400;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct SceneFrames {
    std::vector<Surface> frames;
    std::vector<std::string> lines;  // every line seen whole in the box, in order
    bool reached = false;
};

int Current() { return SceneHandler_new::Instance ? SceneHandler_new::Instance->CurrentSceneNumber : -1; }

// The frame as drawn now, at a third of its size.
Surface Thumb(GameHarness& h) {
    auto* r = h.engine().Module<eng::Renderer>();
    if (!r) return nullptr;
    r->RenderFrame();
    Surface full(r->ReadPixels());
    if (!full) return nullptr;
    Surface small(SDL_CreateRGBSurfaceWithFormat(0, full->w / kThumbDivisor, full->h / kThumbDivisor, 32,
                                                 SDL_PIXELFORMAT_ARGB8888));
    if (!small) return nullptr;
    SDL_SetSurfaceBlendMode(full.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(full.get(), nullptr, small.get(), nullptr);
    return small;
}

void Keep(GameHarness& h, SceneFrames& s) {
    if (s.frames.size() >= kMaxFrames) return;
    if (Surface t = Thumb(h)) s.frames.push_back(std::move(t));
}

// One row per scene, its frames left to right, on the game's dark grey.
bool WriteSheet(const std::vector<const SceneFrames*>& rows, const std::string& path) {
    int w = 0, h = 0;
    for (auto* r : rows)
        if (!r->frames.empty()) {
            w = r->frames[0]->w;
            h = r->frames[0]->h;
            break;
        }
    if (w == 0) return false;
    int width = kGutter + int(kMaxFrames) * (w + kGutter);
    int height = kGutter + int(rows.size()) * (h + kGutter);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) return false;
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0x2a, 0x2c, 0x2e, 0xff));
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t col = 0; col < rows[row]->frames.size(); ++col) {
            SDL_Rect at{kGutter + int(col) * (w + kGutter), kGutter + int(row) * (h + kGutter), w, h};
            SDL_BlitSurface(rows[row]->frames[col].get(), nullptr, sheet.get(), &at);
        }
    }
    return IMG_SavePNG(sheet.get(), path.c_str()) == 0;
}

}  // namespace

TEST(ContentSheets, EveryDayOnOneSheet) {
    auto order = days_test::FullOrder();
    ASSERT_EQ(order.size(), 66u);
    std::vector<SceneFrames> scenes(order.size());
    std::vector<nlohmann::json> json(order.size());
    // A day starts at its card; the title belongs to the first.
    std::vector<int> day(order.size());
    int today = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        json[i] = days_test::ReadJson("scenes/" + order[i].file);
        if (days_test::Component(json[i], "Cutscene_Credits").is_object()) ++today;
        day[i] = std::max(today, 1);
    }
    ASSERT_EQ(today, 6) << "six day cards";

    {  // the title, before a new game begins
        GameHarness h({.startScene = 0});
        ASSERT_TRUE(h.Loaded());
        h.RunFor(1.0);
        Keep(h, scenes[0]);
        h.RunFor(1.5);
        Keep(h, scenes[0]);
        scenes[0].reached = true;
    }

    GameHarness h({.startScene = 1});
    ASSERT_TRUE(h.Loaded());
    int scene = -1;
    double sceneStart = 0, playSince = -1, stableSince = 0, lastSpace = -1;
    std::string seen, kept;
    int playFrames = 0;
    bool lit = false;
    double endSince = -1;
    while (h.Time() < kRoundLimit) {
        double now = h.Time();
        if (Current() != scene) {
            scene = Current();
            sceneStart = now;
            playSince = lastSpace = -1;
            playFrames = 0;
            lit = false;
            kept.clear();
            if (scene >= 0 && scene < int(scenes.size())) scenes[size_t(scene)].reached = true;
        }
        if (scene < 0 || scene >= int(scenes.size())) {
            h.Step();
            continue;
        }
        SceneFrames& frames = scenes[size_t(scene)];
        if (order[size_t(scene)].file == "endscreen.json") {
            if (endSince < 0) endSince = now;
            h.RunFor(2.0);
            Keep(h, frames);
            if (h.Time() - endSince > 8) break;
            continue;
        }
        std::string shown = h.ShownText();
        if (shown != seen) {
            seen = shown;
            stableSince = now;
        }
        bool whole = now - stableSince >= kWhole;
        if (whole && !shown.empty() && shown != kept) {
            kept = shown;
            frames.lines.push_back(shown);
            Keep(h, frames);
        }
        GameScript* game = h.SceneComponent<GameScript>();
        bool cut = days_test::Component(json[size_t(scene)], "CutScene").is_object() ||
                   days_test::Component(json[size_t(scene)], "CutScene_TV").is_object();
        if (game && game->GameRunning) {
            if (playSince < 0) playSince = now;
            double p = now - playSince;
            if (playFrames == 0 && p >= 1.0) {
                Keep(h, frames);
                ++playFrames;
            }
            if (cut && !lit && p >= 1.2) {  // a roach room's light, a slide's tap
                lit = true;
                h.Tap({0, 0});
                h.Step(2);
                continue;
            }
            if (cut && playFrames == 1 && p >= 2.6) {
                Keep(h, frames);
                ++playFrames;
            }
            // A second into play is the picture of the chore; the outro's lines are its end.
            if (p >= (cut ? 3.0 : 1.2) && (lastSpace < 0 || now - lastSpace > 5)) {
                lastSpace = now;
                h.PressKey(eng::Key::Space);
            }
        } else if (h.CatcherWaits() && now - stableSince >= std::max(kWhole, 0.3 + double(shown.size()) / 80.0)) {
            h.Tap({0, 0});
            h.Step(2);
            stableSince = h.Time();
            continue;
        } else if (now - sceneStart > 60 && (lastSpace < 0 || now - lastSpace > 5)) {
            lastSpace = now;  // a scene that waits for something else: it is its own test's business
            h.PressKey(eng::Key::Space);
        }
        h.Step();
    }
    EXPECT_GE(endSince, 0) << "the end screen was never reached; stuck at scene " << scene;

    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + order[i].file);
        EXPECT_TRUE(scenes[i].reached);
        EXPECT_FALSE(scenes[i].frames.empty());
        nlohmann::json io = days_test::Component(json[i], "StandandardIntroOutro");
        if (!io.is_object() || !scenes[i].reached) continue;
        auto intro = io.value("IntroText", nlohmann::json::array());
        for (size_t n = 0; n < intro.size(); ++n) {
            std::string line = intro[n].get<std::string>();
            bool found = false;
            for (const std::string& s : scenes[i].lines) {
                // The cage number and the focus words finish the first line at run time.
                if (s == line || (n == 0 && s.rfind(line, 0) == 0 && s.size() > line.size())) found = true;
                if (n == 0 && s.rfind(line, 0) == 0 && s.size() > line.size()) {
                    std::string tail = s;
                    while (!tail.empty() && tail.back() == '"') tail.pop_back();
                    EXPECT_TRUE(!tail.empty() && (tail.back() == '.' || tail.back() == '?' || tail.back() == '!'))
                        << "\"" << s << "\" has no full stop";
                }
            }
            EXPECT_TRUE(found) << "intro line " << n << " never shown whole: " << line;
        }
    }

    std::filesystem::create_directories(DD_TEST_OUT);
    for (int d = 1; d <= 6; ++d) {
        std::vector<const SceneFrames*> rows;
        for (size_t i = 0; i < order.size(); ++i)
            if (day[i] == d) rows.push_back(&scenes[i]);
        std::string path = std::string(DD_TEST_OUT) + "/sheet_day" + std::to_string(d) + ".png";
        EXPECT_TRUE(WriteSheet(rows, path)) << path;
    }
    // DD_SHEET_ROWS=1 also writes each scene's row on its own, large enough to read its lines.
    if (const char* rows = std::getenv("DD_SHEET_ROWS"); rows && *rows == '1')
        for (size_t i = 0; i < order.size(); ++i)
            WriteSheet({&scenes[i]}, std::string(DD_TEST_OUT) + "/sheet_row" + std::to_string(i) + ".png");
}
