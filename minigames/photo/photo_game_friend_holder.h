// PhotoGame_friendHolder: the list of friends on the share panel, one row per friend, 1.375 apart
// downwards, named from Names. A vertical drag scroll (ScrollYScript on the same object) moves it
// once the panel is up, until play ends.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"

class ScrollYScript;

class PhotoGame_friendHolder : public eng::Component {
public:
    static constexpr float kRowStep = 1.375f;

    std::shared_ptr<eng::Template> Friend;
    std::vector<std::string> Names;
    std::vector<eng::Ref<eng::Object>> SpawnedFriends;
    ScrollYScript* scrollScript = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Friend", &T::Friend)("Names", &T::Names);
    }

    void Reset();
    void SpawnFriends();
    // Fades the rows in, then lets the list scroll.
    void Show();
    void ActivateScroll();
    // Holds the list where it is, a glide cut short.
    void DeActivateScroll();

private:
    eng::Vec2 PlaceFriend() const;
};
