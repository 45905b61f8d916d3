// Cached lookups of the one object of a kind, in the scene and among packaged assets.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Singleton.h"

namespace mi {
namespace {

// Exercises two cached lookups: one finds a component on the objects of the live Runtime, the
// other loads a JSON asset from the resources folder under the current root. Both run
// InitSingleton when they fill their cache, which the counters make visible. The scene cache gives
// way once its object or Runtime is gone, while the asset cache holds until ClearInstance.
class Controller : public SceneSingleton<Controller> {
public:
    int inits = 0;
    void InitSingleton() override { ++inits; }
};

TEST(SceneSingletonTest, FindsTheFirstActiveObjectCachesItAndLooksAgainOnceItIsGone) {
    Runtime rt;
    EXPECT_EQ(Controller::Instance(), nullptr);
    // Made before the other two, so a lookup that ignored the active state would return this one.
    GameObject* hidden = rt.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Controller>();
    Controller* first = rt.CreateObject("first")->AddComponent<Controller>();
    Controller* second = rt.CreateObject("second")->AddComponent<Controller>();

    EXPECT_EQ(Controller::Instance(), first);
    EXPECT_EQ(Controller::Instance(), first);
    EXPECT_EQ(first->inits, 1) << "the hook runs once per caching";

    rt.Destroy(first->gameObject());
    // Destroy is carried out by the frame, so one must run before the lookup can move on to
    // second.
    rt.Frame(0.016);
    EXPECT_EQ(Controller::Instance(), second);
    EXPECT_EQ(second->inits, 1);
}

TEST(SceneSingletonTest, ARuntimeTornDownLeavesNoStaleInstance) {
    {
        Runtime rt;
        rt.CreateObject("c")->AddComponent<Controller>();
        ASSERT_NE(Controller::Instance(), nullptr);
    }
    Runtime fresh;
    // The new runtime holds no controller, so anything but null would point into the one destroyed
    // above.
    EXPECT_EQ(Controller::Instance(), nullptr);
}

struct GameSettings : AssetSingleton<GameSettings> {
    int loads = 0;
    int level = 0;
    void InitSingleton() override { ++loads; }
};
// The JSON library finds this by argument-dependent lookup, so it must stay in the namespace of
// GameSettings; at() throws when the key is missing.
void from_json(const nlohmann::json& j, GameSettings& s) { s.level = j.at("level").get<int>(); }

TEST(AssetSingletonTest, LoadsTheAssetNamedAfterTheTypeOnceUntilCleared) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "mi_asset_singleton_test";
    std::filesystem::create_directories(root / "resources");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "resources" / "GameSettings.json") << R"({"level": 7})";
    std::filesystem::path old = Resources::Root();
    Resources::SetRoot(root);

    GameSettings* s = GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->level, 7);
    EXPECT_EQ(GameSettings::Instance(), s);
    EXPECT_EQ(s->loads, 1);

    std::ofstream(root / "resources" / "GameSettings.json") << R"({"level": 9})";
    EXPECT_EQ(GameSettings::Instance()->level, 7) << "cached";
    GameSettings::ClearInstance();
    EXPECT_EQ(GameSettings::Instance()->level, 9);

    // Drops the instance read from the temporary folder, so it does not outlive this test in the
    // cache.
    GameSettings::ClearInstance();
    Resources::SetRoot(old);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace mi
