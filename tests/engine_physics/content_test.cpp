// Physics components read from scene templates: enum names, vectors, and clear errors.
#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Writes small JSON templates to a temporary folder, loads them through the Content module and
// checks what comes out. A good template is instantiated and its physics components are read back
// and queried in the physics world; a bad one must throw while loading. The folder has to exist
// before Content is given its path, so dir is declared ahead of content.
struct ContentFixture : PhysicsFixture {
    // One folder per test: ctest may run them side by side.
    static std::filesystem::path FreshDir() {
        auto d = std::filesystem::path(::testing::TempDir()) /
                 (std::string("physics_content_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(d);
        return d;
    }
    std::filesystem::path dir = FreshDir();
    Content& content = engine.AddModule<Content>(dir.string());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // Load reads it.
    void Write(const std::string& name, const std::string& json) { std::ofstream(dir / name) << json; }
    ~ContentFixture() override { std::filesystem::remove_all(dir); }
};

}  // namespace

TEST_F(ContentFixture, TemplatesSetBodiesCollidersAndJoints) {
    Write("crate.json", R"({ "name": "Crate", "position": [1, 2],
        "components": [
          { "type": "PolygonCollider2D", "Points": [[0, 0], [1, 0], [0, 1]], "IsTrigger": true },
          { "type": "Rigidbody2D", "BodyType": "Kinematic", "GravityScale": 0.5, "FreezeRotation": true },
          { "type": "TargetJoint2D", "Target": [3, 4], "Frequency": 2, "DampingRatio": 0.1 } ] })");
    Object* o = content.Load("crate.json")->Instantiate();
    auto* rb = o->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->BodyType, RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->GravityScale, 0.5f);
    EXPECT_TRUE(rb->FreezeRotation);
    auto* poly = o->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(poly->Points.size(), 3u);
    EXPECT_TRUE(poly->IsTrigger);
    // The object sits at (1, 2), so this is local point (0.2, 0.2), inside the triangle as 0.2 +
    // 0.2 < 1. No frame has been stepped yet, and a trigger is still found by the query.
    EXPECT_EQ(physics.OverlapPoint({1.2f, 2.2f}), poly);
    auto* joint = o->GetComponent<TargetJoint2D>();
    EXPECT_EQ(joint->Target, Vec2(3, 4));
    EXPECT_EQ(o->GetComponents<Rigidbody2D>().size(), 1u);  // the joint found the body content gave
}

TEST_F(ContentFixture, AnUnknownBodyTypeIsAContentError) {
    Write("bad.json", R"({ "name": "Bad", "components": [ { "type": "Rigidbody2D", "BodyType": "Floating" } ] })");
    try {
        content.Load("bad.json");
        // Reached only if Load did not throw; an exception of another type fails the test too, as
        // it is not caught here.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find("BodyType"), std::string::npos) << what;
        // The message must name the file, the field and the accepted values, so that a template
        // can be corrected from the text alone.
        EXPECT_NE(what.find("Dynamic Kinematic Static"), std::string::npos) << what;
    }
}
