// PrintGame_window: the monitor window with its dialog. It carries out the dialog's buttons, opens
// the banners (and counts the open ones), and in the love variant drifts about and opens banners
// on a timer that quickens with the love.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"

class BannerScript;
class PrintGame_glassesHolder;

class PrintGame_window : public eng::Component {
public:
    static constexpr int kMaxBanners = 30;
    static constexpr int kMaxDigit = 999;
    static constexpr int kBonusDigit = 666;

    std::vector<std::shared_ptr<eng::Template>> BannerTypes;  // picked at random per banner
    std::shared_ptr<eng::Template> Heart;                      // rises at each love press
    std::vector<eng::Ref<BannerScript>> ActiveBanners;         // open banners, oldest first
    eng::Ref<PrintGame_glassesHolder> GlassesHolder;          // glasses variant only
    int CurrentDigit = 0;  // the counter; in the glasses variant the count of increase presses
    int RequiredDigit = 0;
    eng::Object* myTransform = nullptr;
    eng::Object* myParent = nullptr;  // the game's object; banners open under it
    float xSpeed = 0;                 // drift per frame (love variant)
    float ySpeed = 0;
    float bannerInterval = 0;         // seconds between timed banners (love variant)

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("BannerTypes", &T::BannerTypes)("Heart", &T::Heart)("GlassesHolder", &T::GlassesHolder)(
            "RequiredDigit", &T::RequiredDigit, eng::Range{1, 99});
    }

    // Closes every banner and sets the counter and the drift to their start.
    void Reset();
    // Removes every open banner at once.
    void DestroyBanners();
    // Opens _amount banners; thirty open end the game.
    void SpawnBanners(int _amount);
    // A heart rises from the dialog and fades.
    void SpawnHeart();
    // The dialog's buttons.
    void Print();
    void Order();
    void Increase();
    void Decrease();
    // One frame of drift, bouncing inside its box.
    void MoveWindow();
    // The love variant's banner clock; one banner each time it runs out, while play lasts.
    eng::Routine BannerTimer();
    // The banner interval by love amount; the top band is the winning one.
    void SetBannerInterval();
    // While the love variant plays: the interval and the drift.
    void Update() override;

private:
    bool LoveVariant() const;
    bool GlassesVariant() const;
};
