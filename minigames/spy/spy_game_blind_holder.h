// SpyGame_blindHolder: the slats of the blinds (its children). Open, each slat turns edge-on and
// the office behind shows between them.
#pragma once
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"

class SpyGame_blindHolder : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> blindList;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Reset();
    // 0 closed, 1 open: each slat turns 85 degrees about its long axis.
    void RotateBlinds(float _openAmount);
};
