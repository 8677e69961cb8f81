// Small components and an asset type that exercise every kind of content field.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"

enum class Feeling { Calm, Angry, Sad };
ENG_ENUM_NAMES(Feeling, "Calm", "Angry", "Sad")

// A plain struct read from a JSON object.
struct Step {
    float Delay = 9;
    std::string Line = "unset";
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Delay", &T::Delay)("Line", &T::Line);
    }
};

// A text file as an asset; counts its loads so that tests see the cache.
struct Blob {
    std::string text;
    static std::shared_ptr<Blob> LoadAsset(const std::string& fullPath);
    static int loads;
};

// Carries no fields; a target for component references.
class Marker : public eng::Component {};

// One field of each kind, and a record of what Awake saw.
class Probe : public eng::Component {
public:
    int Count = 0;
    float Speed = 0;
    std::string Label;
    bool Flag = false;
    eng::Vec3 Offset;
    eng::Color Tint;
    Feeling Mood = Feeling::Calm;
    std::vector<int> Numbers;
    std::vector<Step> Steps;
    eng::Object* Target = nullptr;
    Probe* Peer = nullptr;
    std::shared_ptr<Blob> Data;
    std::shared_ptr<eng::Template> Spawn;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Count", &T::Count)("Speed", &T::Speed)("Label", &T::Label)("Flag", &T::Flag)("Offset", &T::Offset);
        f("Tint", &T::Tint)("Mood", &T::Mood)("Numbers", &T::Numbers)("Steps", &T::Steps);
        f("Target", &T::Target)("Peer", &T::Peer)("Data", &T::Data)("Spawn", &T::Spawn);
    }

    // What the copy looked like when this component woke.
    bool awoken = false;
    int sawCount = -1;
    int sawPeerCount = -1;
    size_t sawSiblings = 0;
    std::string sawTarget;
    void Awake() override;
};

// A subclass adds its own fields after its base's.
class LoudProbe : public Probe {
public:
    float Volume = 0;
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        Probe::DeclareFields(f);
        f("Volume", &T::Volume);
    }
};
