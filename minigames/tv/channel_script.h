// ChannelScript: one channel of the TV: the frames of its looping programme.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/render/sprite.h"


class ChannelScript : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> Textures;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Textures", &T::Textures);
    }
};
