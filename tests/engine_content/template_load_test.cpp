// Loading the fixture scene and instantiating it: every kind of field, placed templates, references
// per copy, and what components see when they wake.
#include <gtest/gtest.h>

#include "test_components.h"

namespace {

class TemplateLoad : public testing::Test {
protected:
    eng::Engine engine{{.echoLog = false}};
    eng::Content& content = engine.AddModule<eng::Content>(DD_TEST_DATA "/content");
};

TEST_F(TemplateLoad, ObjectValuesAndEveryFieldKind) {
    auto t = content.Load("root.json");
    EXPECT_EQ(t->Path(), "root.json");
    EXPECT_EQ(t->RootName(), "Root");
    EXPECT_EQ(t->RootPosition(), eng::Vec3(1, 2, 0.5f));
    // Root, Panel, Text, Item1, Glow, Item, Glow, Quiet.
    EXPECT_EQ(t->ObjectCount(), 8u);

    eng::Object* root = t->Instantiate();
    EXPECT_EQ(root->name, "Root");
    EXPECT_EQ(root->tag, "Scene");
    EXPECT_EQ(root->layer, 3);
    EXPECT_EQ(root->localPosition, eng::Vec3(1, 2, 0.5f));
    EXPECT_FLOAT_EQ(root->localRotation, 90);
    EXPECT_EQ(root->localScale, eng::Vec2(2, 2));
    EXPECT_EQ(root->Find("Panel")->localScale, eng::Vec2(1, 3));
    EXPECT_FALSE(root->Find("Panel/Text")->ActiveSelf());

    auto* p = root->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TypeName(), "Probe");
    EXPECT_EQ(p->Count, 7);
    EXPECT_FLOAT_EQ(p->Speed, 1.5f);
    EXPECT_EQ(p->Label, "rain");
    EXPECT_TRUE(p->Flag);
    EXPECT_EQ(p->Offset, eng::Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(p->Tint.r, 1);
    EXPECT_FLOAT_EQ(p->Tint.g, 0);
    EXPECT_NEAR(p->Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->Mood, Feeling::Angry);  // by name
    EXPECT_EQ(p->Numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(p->Steps.size(), 2u);
    EXPECT_FLOAT_EQ(p->Steps[0].Delay, 0.5f);
    EXPECT_EQ(p->Steps[0].Line, "It rains.");
    EXPECT_FLOAT_EQ(p->Steps[1].Delay, 9);  // a member left out keeps the struct's default
    EXPECT_EQ(p->Steps[1].Line, "Again.");
    EXPECT_EQ(p->Target, root->Find("Panel/Text"));
    EXPECT_EQ(p->Peer, root->Find("Panel")->GetComponent<Probe>());
    ASSERT_NE(p->Data, nullptr);
    EXPECT_EQ(p->Data->text, "a grey morning");
    ASSERT_NE(p->Spawn, nullptr);
    EXPECT_EQ(p->Spawn->RootName(), "Item");

    auto* panel = root->Find("Panel")->GetComponent<Probe>();
    EXPECT_EQ(panel->Mood, Feeling::Sad);      // by number
    EXPECT_EQ(panel->Data, p->Data);           // one asset per path, however it is spelt
    EXPECT_EQ(p->Spawn, content.Load("templates/item.json"));
    EXPECT_EQ(root->Find("Panel/Text")->GetComponent<Marker>()->TypeName(), "Marker");
}

TEST_F(TemplateLoad, PlacedTemplatesTakeOverridesAndKeepTheirOwnValues) {
    eng::Object* root = content.Load("root.json")->Instantiate();
    eng::Object* item1 = root->Find("Item1");
    ASSERT_NE(item1, nullptr);
    EXPECT_EQ(item1->tag, "Pickup");                       // from the placed template
    EXPECT_EQ(item1->localPosition, eng::Vec3(4, 0, 0));   // overridden
    eng::Object* item = root->Find("Item");                // placed without overrides
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->localPosition, eng::Vec3(0, 5, 0));
    EXPECT_EQ(item1->GetComponent<Probe>()->Count, 11);
}

TEST_F(TemplateLoad, ReferencesPointInsideTheirOwnCopy) {
    auto t = content.Load("root.json");
    eng::Object* a = t->Instantiate();
    eng::Object* b = t->Instantiate();
    for (eng::Object* root : {a, b}) {
        auto* p = root->GetComponent<Probe>();
        EXPECT_EQ(p->Target, root->Find("Panel/Text"));
        EXPECT_EQ(p->Peer, root->Find("Panel")->GetComponent<Probe>());
        // Inside each placed copy, and from the outer template into a placed copy.
        for (const char* placed : {"Item1", "Item"}) {
            auto* ip = root->Find(placed)->GetComponent<Probe>();
            EXPECT_EQ(ip->Target, root->Find(std::string(placed) + "/Glow"));
            EXPECT_EQ(ip->Peer, ip);
        }
        EXPECT_EQ(root->Find("Quiet")->GetComponent<Probe>()->Target, root->Find("Item1/Glow"));
    }
    EXPECT_NE(a->GetComponent<Probe>()->Target, b->GetComponent<Probe>()->Target);
}

TEST_F(TemplateLoad, AwakeSeesTheWholeCopyWithFieldsSet) {
    eng::Object* root = content.Load("root.json")->Instantiate();
    auto* p = root->GetComponent<Probe>();
    EXPECT_TRUE(p->awoken);
    EXPECT_EQ(p->sawCount, 7);
    EXPECT_EQ(p->sawPeerCount, 2);  // the peer's own fields were set before the first Awake
    EXPECT_EQ(p->sawTarget, "Text");
    auto* panel = root->Find("Panel")->GetComponent<Probe>();
    EXPECT_EQ(panel->sawSiblings, 4u);  // its later siblings already existed
    auto* glow = root->Find("Item1")->GetComponent<Probe>();
    EXPECT_EQ(glow->sawTarget, "Glow");
    // A disabled component still wakes; an inactive object's do not.
    auto* quiet = root->Find("Quiet")->GetComponent<Probe>();
    EXPECT_FALSE(quiet->enabled());
    EXPECT_TRUE(quiet->awoken);
    EXPECT_EQ(quiet->sawTarget, "Glow");
}

TEST_F(TemplateLoad, LoadsOnceAndPlacesACopyWhereAsked) {
    int before = Blob::loads;
    auto t = content.Load("root.json");
    EXPECT_EQ(content.Load("./root.json"), t);
    EXPECT_EQ(Blob::loads - before, 1);

    eng::Object* parent = engine.CreateObject("Parent");
    parent->localPosition = {10, 0, 1};
    parent->localRotation = 30;
    eng::Object* copy = t->Instantiate(eng::Vec3(3, 4, 2), parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_NEAR(copy->Position().x, 3, 1e-4);
    EXPECT_NEAR(copy->Position().y, 4, 1e-4);
    EXPECT_NEAR(copy->Position().z, 2, 1e-4);
    EXPECT_NEAR(copy->Rotation(), 0, 1e-4);

    // A template loaded as an asset through the module, as other loaders do.
    auto viaAsset = eng::Template::LoadAsset(content.FullPath("templates/item.json"));
    EXPECT_EQ(viaAsset, content.Load("templates/item.json"));
    EXPECT_EQ(viaAsset->Instantiate(parent)->Parent(), parent);
}

TEST_F(TemplateLoad, ATemplateMayNameItselfInAField) {
    // A spawner of copies of itself: a field reference, not a placement, so no cycle.
    auto t = content.Load("templates/spawner.json");
    eng::Object* first = t->Instantiate();
    auto* p = first->GetComponent<Probe>();
    EXPECT_EQ(p->Spawn, t);
    eng::Object* second = p->Spawn->Instantiate(first);
    EXPECT_EQ(second->GetComponent<Probe>()->Count, 1);
    EXPECT_EQ(second->Parent(), first);
}

}  // namespace
