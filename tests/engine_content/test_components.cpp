/*
 * Defines the test asset loader and the Awake snapshot that the template tests read back, and
 * registers the three component types with the engine.
 */
#include "test_components.h"

#include "engine/content/asset_reader.h"

int Blob::loads = 0;

std::shared_ptr<Blob> Blob::LoadAsset(const std::string& fullPath) {
    std::string text;
    try {
        text = eng::AssetReader::Read(fullPath);
    } catch (const eng::AssetError&) {
        throw eng::AssetError("cannot open " + fullPath);
    }
    // Only a successful read counts, so a failed load leaves the total unchanged.
    ++loads;
    auto b = std::make_shared<Blob>();
    b->text = std::move(text);
    return b;
}

void Probe::Awake() {
    awoken = true;
    sawCount = Count;
    sawPeerCount = Peer ? Peer->Count : -1;
    sawTarget = Target ? Target->name : "";
    sawSiblings = object()->Parent() ? object()->Parent()->ChildCount() : 0;
}

ENG_REGISTER_COMPONENT(Marker)
ENG_REGISTER_COMPONENT(Probe)
ENG_REGISTER_COMPONENT(LoudProbe)
