// Sprite, font and material assets: sizes in world units, errors naming the file, loading once
// through content templates.
#include "render_fixture.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/render/font.h"
#include "engine/render/material.h"

using namespace eng;
using namespace render_test;

namespace {

// Loads assets straight from files and through content templates, and checks the values that come
// out. A sprite has two sizes here: world units, taken from the picture at 100 per unit, and
// pixels, which for an SVG follow the renderer's density. Failures surface as AssetError from a
// direct load and as ContentError from a template, and the tests look for the offending name in
// the message. Some inputs are written to the test output folder first.
const std::string kData = std::string(DD_TEST_DATA) + "/render/";

// The size read from an SVG's root tag (to spare a rasterisation) must be the one SDL_image finds,
// for every picture we ship, and a tag that does not state it plainly still gets its real size.
TEST(SpriteAsset, SvgSizeFromTheRootTagMatchesTheRasterisedSize) {
    Engine e(Quiet());
    int checked = 0;
    for (auto& f : std::filesystem::recursive_directory_iterator(std::string(DD_CONTENT_DIR) + "/art")) {
        if (f.path().extension() != ".svg") continue;
        SDL_RWops* rw = SDL_RWFromFile(f.path().c_str(), "rb");
        ASSERT_NE(rw, nullptr) << f.path();
        // Zero for both sizes asks SDL_image for the picture's natural size. The call leaves the
        // stream open, so it is closed separately.
        SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
        SDL_RWclose(rw);
        ASSERT_NE(natural, nullptr) << f.path();
        auto sp = Sprite::LoadAsset(f.path().string());
        EXPECT_FLOAT_EQ(sp->Size().x, natural->w / 100.0f) << f.path();
        EXPECT_FLOAT_EQ(sp->Size().y, natural->h / 100.0f) << f.path();
        SDL_FreeSurface(natural);
        ++checked;
    }
    // Guards against a pass on an empty or moved art folder, where the loop would compare nothing.
    EXPECT_GT(checked, 100);
    std::string path = std::string(DD_TEST_OUT) + "/viewbox_only.svg";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. With no width or height, the 150 x 50 view box has to supply the size.
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 150 50\">"
                           "<rect width=\"150\" height=\"50\" fill=\"#ff0000\"/></svg>";
    auto vb = Sprite::LoadAsset(path);
    EXPECT_FLOAT_EQ(vb->Size().x, 1.5f);
    EXPECT_FLOAT_EQ(vb->Size().y, 0.5f);
}

TEST(SpriteAsset, SvgIsSizedByItsUnitsAndRasterisedAtThePixelDensity) {
    Engine e(Quiet());
    auto& r = e.AddModule<Renderer>();
    auto sp = Sprite::LoadAsset(kData + "two_tone.svg");
    EXPECT_FLOAT_EQ(sp->Size().x, 2.0f);  // 200 x 100 SVG units
    EXPECT_FLOAT_EQ(sp->Size().y, 1.0f);
    EXPECT_EQ(sp->PixelWidth(), 192);  // 96 pixels per unit by default
    EXPECT_EQ(sp->PixelHeight(), 96);
    r.SetPixelDensity(32);
    // Loaded after the density changed: still 200 / 100 = 2 units wide, but now 2 x 32 = 64
    // pixels.
    auto small = Sprite::LoadAsset(kData + "two_tone.svg");
    EXPECT_FLOAT_EQ(small->Size().x, 2.0f);
    EXPECT_EQ(small->PixelWidth(), 64);
}

TEST(SpriteAsset, PngHasAHundredPixelsPerUnit) {
    Engine e(Quiet());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 150, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFF0000u);
    std::string path = std::string(DD_TEST_OUT) + "/render_sprite.png";
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    auto sp = Sprite::LoadAsset(path);
    EXPECT_FLOAT_EQ(sp->Size().x, 0.5f);
    EXPECT_FLOAT_EQ(sp->Size().y, 1.5f);
}

TEST(SpriteAsset, MissingOrBrokenFilesAreClearErrors) {
    Engine e(Quiet());
    // A file that does not exist, a file with the right extension but the wrong contents, and a
    // file of another kind. Each error must contain the full path; an exception of another type
    // would escape the catch and fail the test.
    for (std::string bad : {kData + "nowhere.svg", kData + "not_a_picture.svg", kData + "sprites.json"}) {
        try {
            Sprite::LoadAsset(bad);
            ADD_FAILURE() << "loaded " << bad;
        } catch (const AssetError& err) {
            EXPECT_NE(std::string(err.what()).find(bad), std::string::npos) << err.what();
        }
    }
}

TEST(SpriteAsset, TemplatesLoadEachSpriteOnceAndCheckTheirFields) {
    Engine e(Quiet());
    e.AddModule<Renderer>();
    Content& content = e.AddModule<Content>(kData);
    auto t = content.Load("sprites.json");
    Object* root = t->Instantiate();
    auto* a = root->Find("A")->GetComponent<SpriteRenderer>();
    auto* b = root->Find("B")->GetComponent<SpriteRenderer>();
    // Checked first, since two null sprites would also compare equal below. Equal pointers then
    // show that both objects share one loaded sprite.
    ASSERT_TRUE(a->sprite);
    EXPECT_EQ(a->sprite, b->sprite);
    EXPECT_EQ(a->sortingLayer, SortingLayer::Foreground);
    EXPECT_EQ(a->sortingOrder, 2);
    EXPECT_TRUE(b->flipX);
    EXPECT_FLOAT_EQ(b->color.a, 0.5f);

    struct Bad {
        const char* file;
        const char* mentions;
    };
    // One template has a bad field value and the other a missing asset. The message must name the
    // template as well as the culprit, so that the mistake can be found from the log alone.
    for (Bad bad : {Bad{"bad_layer.json", "SortingLayer"}, Bad{"missing_sprite.json", "nowhere.svg"}}) {
        try {
            content.Load(bad.file);
            ADD_FAILURE() << "loaded " << bad.file;
        } catch (const ContentError& err) {
            std::string msg = err.what();
            EXPECT_NE(msg.find(bad.file), std::string::npos) << msg;
            EXPECT_NE(msg.find(bad.mentions), std::string::npos) << msg;
        }
    }
}

TEST(FontAsset, OpensTheShippedFontsAndRejectsOthers) {
    auto f = Font::LoadAsset(std::string(DD_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
    EXPECT_NE(f->AtSize(24), nullptr);
    // Asking for the same size again must return the same font object, not open another.
    EXPECT_EQ(f->AtSize(24), f->AtSize(24));
    EXPECT_NE(Font::LoadAsset(std::string(DD_CONTENT_DIR) + "/fonts/DejaVuSans-Bold.ttf")->AtSize(10), nullptr);
    EXPECT_THROW(Font::LoadAsset(kData + "not_a_font.ttf"), AssetError);
    EXPECT_THROW(Font::LoadAsset(kData + "nowhere.ttf"), AssetError);
}

TEST(MaterialAsset, ReadsPropertiesAndNamesBadMembers) {
    std::string path = std::string(DD_TEST_OUT) + "/render_material.json";
    {
        std::ofstream(path) << R"({ "Colors": { "_FlashColor": "#ff0000" }, "Floats": { "_FlashAmount": 0.25 },
                                   "Offset": [0.5, 0], "Scale": [2, 1] })";
    }
    auto m = Material::LoadAsset(path);
    EXPECT_EQ(m->GetColor("_FlashColor"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(m->GetFloat("_FlashAmount"), 0.25f);
    EXPECT_EQ(m->mainTextureOffset, (Vec2{0.5f, 0}));
    EXPECT_EQ(m->mainTextureScale, (Vec2{2, 1}));
    // Properties that are not set read as 0 for a float and opaque white for a colour.
    EXPECT_FLOAT_EQ(m->GetFloat("_Unset"), 0);
    EXPECT_EQ(m->GetColor("_Unset"), (Color{1, 1, 1, 1}));
    {
        // Overwrites the same path, so the load below has to read the file again to notice that
        // the float is now text.
        std::ofstream(path) << R"({ "Floats": { "_FlashAmount": "lots" } })";
    }
    try {
        Material::LoadAsset(path);
        ADD_FAILURE();
    } catch (const AssetError& err) {
        EXPECT_NE(std::string(err.what()).find("_FlashAmount"), std::string::npos) << err.what();
    }
    EXPECT_THROW(Material::LoadAsset(kData + "nowhere.json"), AssetError);
}

}  // namespace
