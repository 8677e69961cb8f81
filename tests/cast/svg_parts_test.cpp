// Pictures made of shared part files: placed where the picture says, drawn by the rasteriser, and
// refused with a clear line when a part is missing, lies outside the art folder or nests forever.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_parts.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// A little art folder in memory: paths as the composer asks for them.
struct Files {
    // A part is found only under its joined path: "../cast/man/square.svg" used in
    // content/art/pill/face.svg is looked up as "content/art/cast/man/square.svg".
    std::map<std::string, std::string> files;
    // The reader keeps a pointer to this object, so the Files must outlive it; files added later
    // are still found, since the lookup runs at each call.
    SvgPartReader Reader() {
        return [this](const std::string& p) {
            auto it = files.find(p);
            if (it == files.end()) throw AssetError("cannot read " + p);
            return it->second;
        };
    }
};

const char* kSquare = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                      "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";

// Wraps the body unescaped, with the end tag right behind it. The 40 by 20 size lets the pixel
// test draw one pixel per unit.
std::string Svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">" + body + "</svg>";
}

// An empty result means the picture composed without an AssetError, so a case that expects a
// message then fails its find. Other exceptions pass through to the test.
std::string ErrorOf(const std::string& svg, const std::string& path, Files& f) {
    try {
        ComposeSvg(svg, path, f.Reader());
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

TEST(SvgParts, APartIsItsFileDrawnWhereTheUseSays) {
    Files f;
    f.files["content/art/cast/man/square.svg"] = kSquare;
    std::string out = ComposeSvg(Svg("<use href=\"../cast/man/square.svg\" x=\"20\" y=\"5\" opacity=\"0.5\"/>"),
                                 "content/art/pill/face.svg", f.Reader());
    // The <use> becomes a <g> that keeps its other attributes, while x and y turn into a
    // translate.
    EXPECT_NE(out.find("<g opacity=\"0.5\" transform=\"translate(20 5)\"><rect"), std::string::npos) << out;
    EXPECT_EQ(out.find("<use"), std::string::npos) << out;
    // The search starts at 1 to skip the picture's own root tag at index 0.
    EXPECT_EQ(out.find("<svg", 1), std::string::npos) << "the part's own root tag goes: " << out;

    // transform comes first, then x and y, as a <use> does it; <use>...</use> and xlink:href too.
    out = ComposeSvg(Svg("<use xlink:href='square.svg' transform='scale(2)' x='1' y='2'></use><circle r='1'/>"),
                     "content/art/cast/man/sheet.svg", f.Reader());
    // SVG applies the rightmost transform to a point first: the part's origin moves to (1, 2),
    // then scales to (2, 4). Swapped, it would end at (1, 2).
    EXPECT_NE(out.find("transform=\"scale(2) translate(1 2)\""), std::string::npos) << out;
    // The separate </use> has to go with its start tag, or it would stand between </g> and the
    // circle.
    EXPECT_NE(out.find("</g><circle r='1'/></svg>"), std::string::npos) << out;
    // A value in single quotes may hold a double one; it stays inside its attribute.
    out = ComposeSvg(Svg("<use href='square.svg' class='a\"><rect'/>"), "content/art/cast/man/sheet.svg", f.Reader());
    // Attributes are written back in double quotes, so an inner one must become &quot;; left raw,
    // it would end the value after "a" and turn the rest into markup.
    EXPECT_NE(out.find("<g class=\"a&quot;><rect\" transform="), std::string::npos) << out;
}

TEST(SvgParts, WhatNamesNoPartIsLeftAlone) {
    // With no files here, an attempt to read a part throws and fails the test.
    Files f;
    for (std::string svg : {Svg("<rect width='4' height='4'/>"), Svg("<use href='#dot'/><circle id='dot' r='2'/>"),
                            Svg("<!-- <use href='gone.svg'/> --><rect/>"), Svg("<user-data/>")})
        EXPECT_EQ(ComposeSvg(svg, "content/art/a/b.svg", f.Reader()), svg);
}

TEST(SvgParts, PartsHoldPartsAndEachIsRelativeToItsOwnFile) {
    Files f;
    f.files["art/cast/man/square.svg"] = kSquare;
    // This href is resolved from art/cast/man, where head.svg lies; resolved from the picture's
    // folder, art/eating, it would find nothing.
    f.files["art/cast/man/head.svg"] = Svg("<use href='square.svg' x='3'/>");
    std::string out = ComposeSvg(Svg("<use href='../cast/man/head.svg'/>"), "art/eating/face.svg", f.Reader());
    // A <use> without x and y still gets its translate, with zeros, and the inner part's group
    // nests inside the outer one.
    EXPECT_NE(out.find("translate(0 0)\"><g transform=\"translate(3 0)\"><rect"), std::string::npos) << out;
    // An absolute content folder, and no art folder at all (the picture's own folder is the root).
    f.files["/srv/game/art/cast/man/square.svg"] = kSquare;
    EXPECT_NE(ComposeSvg(Svg("<use href='../cast/man/square.svg'/>"), "/srv/game/art/pill/x.svg", f.Reader()).find("<rect"),
              std::string::npos);
    f.files["pics/square.svg"] = kSquare;
    EXPECT_NE(ComposeSvg(Svg("<use href='./square.svg'/>"), "pics/x.svg", f.Reader()).find("<rect"), std::string::npos);
}

TEST(SvgParts, BadPartsAreOneClearLineNamingPictureAndPart) {
    Files f;
    f.files["art/cast/square.svg"] = kSquare;
    f.files["art/cast/notsvg.svg"] = "hello";
    f.files["art/cast/open.svg"] = "<svg width='5' height='5'><rect/>";
    f.files["art/cast/self.svg"] = Svg("<use href='self.svg'/>");
    // Neither file names itself, so comparing a part with its direct parent would not catch this
    // loop.
    f.files["art/cast/ping.svg"] = Svg("<use href='pong.svg'/>");
    f.files["art/cast/pong.svg"] = Svg("<use href='ping.svg'/>");
    std::string many;
    // One use more than the limit, all of the same file: repeats count as parts too.
    for (int i = 0; i < kMaxSvgParts + 1; ++i) many += "<use href='../cast/square.svg'/>";
    // Each copy is about a quarter of the size limit, so one fits, while the five in the last case
    // come to about one and a quarter times the limit.
    std::string big = "<svg width='5' height='5'>" + std::string(kMaxSvgComposedBytes / 4, ' ') + "</svg>";
    f.files["art/cast/big.svg"] = big;
    struct Case {
        std::string body, says;
    } cases[] = {
        {"<use href='../cast/gone.svg'/>", "the part ../cast/gone.svg cannot be read"},
        {"<use href='../../secret.svg'/>", "lies outside the art folder"},
        {"<use href='../../../etc/x.svg'/>", "lies outside the art folder"},
        {"<use href='/etc/x.svg'/>", "is not a relative path"},
        {"<use href='file:///etc/x.svg'/>", "is not a relative path"},
        {"<use href='..\\cast\\square.svg'/>", "is not a relative path"},
        {"<use href='..//cast/square.svg'/>", "empty folder name"},
        {"<use href='../cast/notsvg.svg'/>", "art/cast/notsvg.svg: does not begin with an <svg> root tag"},
        {"<use href='../cast/open.svg'/>", "its root tag is never closed"},
        {"<use href='../cast/self.svg'/>", "nest deeper than"},
        {"<use href='../cast/ping.svg'/>", "a part that holds itself"},
        {"<use href='../cast/square.svg' x='1);evil'/>", "not a number"},
        {"<use href='../cast/square.svg'>", "never closed"},
        {"<use href='../cast/square.svg' x=1/>", "cannot read the attributes"},
        {"<use\n href='../cast/square.svg'\n x=1/>", "cannot read the attributes"},  // still one line
        {"<use href='../cast/g\none.svg'/>", "the part ../cast/g one.svg cannot be read"},
        {many, "more than 512 parts"},
        {"<use href='../cast/big.svg'/><use href='../cast/big.svg'/><use href='../cast/big.svg'/>"
         "<use href='../cast/big.svg'/><use href='../cast/big.svg'/>", "grows past"},
    };
    for (const auto& c : cases) {
        // The picture lies in art/pill, so "../cast/" stays inside art, while "../../secret.svg"
        // climbs one folder above it.
        std::string err = ErrorOf(Svg(c.body), "art/pill/face.svg", f);
        // The picture is named first even when the fault lies inside a part.
        EXPECT_NE(err.find("sprite art/pill/face.svg: "), std::string::npos) << c.body << " -> " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.body.substr(0, 80) << " -> " << err;
        // Some cases put a line break in the tag or the href; the message must show it as a space,
        // as in "../cast/g one.svg".
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
}

// The real loader: a sprite whose part is missing fails at load, naming both; one whose parts are
// there is drawn with the part's pixels where the picture puts them.
TEST(SvgParts, TheSpriteLoaderDrawsPartsAndRefusesAMissingOne) {
    Engine e;
    // The last folder is called art so that "../cast/" from scene stays within the art folder.
    fs::path dir = fs::path(DD_TEST_OUT) / "svg_parts" / "art";
    fs::create_directories(dir / "cast");
    fs::create_directories(dir / "scene");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // it is loaded.
    std::ofstream(dir / "cast" / "square.svg") << kSquare;
    // Blue fills the whole picture, and the red part covers x 25 to 35 and y 5 to 15.
    std::ofstream(dir / "scene" / "pic.svg") << Svg("<rect width='40' height='20' fill='#0000ff'/>"
                                                    "<use href='../cast/square.svg' x='25' y='5'/>");
    std::ofstream(dir / "scene" / "broken.svg") << Svg("<use href='../cast/nowhere.svg'/>");

    auto sp = Sprite::LoadAsset((dir / "scene" / "pic.svg").string());
    EXPECT_FLOAT_EQ(sp->Size().x, 0.4f);
    std::string text = ReadComposedSvg((dir / "scene" / "pic.svg").string());
    // The stream reads the string's memory in place, so text must stay alive and unchanged until
    // the surface is made.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(SDL_RWFromConstMem(text.data(), int(text.size())), 40, 20);
    ASSERT_NE(s, nullptr);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    // The pitch is in bytes and may exceed the row's pixels, so a quarter of it is the step
    // between rows of Uint32; the mask drops alpha.
    auto at = [&](int x, int y) { return static_cast<const Uint32*>(c->pixels)[y * (c->pitch / 4) + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(30, 10), 0xFF0000u) << "inside the placed part";
    EXPECT_EQ(at(20, 10), 0x0000FFu) << "left of it";
    EXPECT_EQ(at(30, 2), 0x0000FFu) << "above it";
    SDL_FreeSurface(c);

    try {
        Sprite::LoadAsset((dir / "scene" / "broken.svg").string());
        // Reached only if nothing was thrown; it records a failure without throwing, so the catch
        // below is not entered.
        ADD_FAILURE() << "loaded a picture whose part is missing";
    } catch (const AssetError& err) {
        std::string what = err.what();
        EXPECT_NE(what.find("broken.svg"), std::string::npos) << what;
        EXPECT_NE(what.find("../cast/nowhere.svg"), std::string::npos) << what;
    }
}

}  // namespace
