/*
 * Runs the game's main menu scene for board tests, giving each test a temporary folder, a starting
 * save and a runtime that moves only when stepped. SetUp prepares the folder, scene overrides,
 * save and random seed before Launch opens the stores and builds the scene, because the scene
 * starts from them. Restart, Crash and StartOver each tear the runtime down first, then differ in
 * what happens to the stores before they launch again. Gestures advance frames through the same
 * Step as the tests do, so input, game logic and disk writes stay together.
 */
#include "board/BoardScene.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/Scenes.h"
#include "app/driver/Gestures.h"
#include "app/scene/MainSceneConfig.h"
#include "board/ElementController.h"
#include "board/Generation.h"
#include "board/QaCheats.h"
#include "events/BossFight.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Screen.h"
#include "platform/analytics/Analytics.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenSystem.h"
#include "ui/BossWindows.h"
#include "ui/MoneyLabels.h"
#include "ui/SpawnBar.h"

namespace mi::test {

BoardScene::BoardScene() = default;
BoardScene::~BoardScene() = default;

void BoardScene::SetUp() {
    Log::SetQuiet(std::getenv("MI_TEST_LOG") == nullptr);
    Log::ClearErrors();
    Input::Reset();
    Screen::width = 540;
    Screen::height = 960;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/mi-board-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy
    // of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    folder_ = buffer.data();
    SetMainSceneOverrides(SceneOverrides());
    WriteInitialSave();
    // The fixed seed is set before the scene starts, so the launch draws from the same random
    // sequence on each run.
    Random::InitState(12345);
    Launch();
}

void BoardScene::TearDown() {
    TearDownRuntime();
    SaveStore::Abandon();
    Preferences::Abandon();
    Analytics::Close();
    SetMainSceneOverrides(nlohmann::json::object());
    Input::Reset();
    std::error_code ec;
    // With an error code this overload reports failure instead of throwing, so a folder that
    // cannot be deleted does not fail the test.
    std::filesystem::remove_all(folder_, ec);
    Log::SetQuiet(false);
}

// The temporary stream closes at the end of the statement, so the save is written out before
// Launch opens the folder.
void BoardScene::WriteInitialSave() { std::ofstream(folder_ + "/save.json") << InitialSave().dump(); }

void BoardScene::Launch() {
    ASSERT_TRUE(SaveStore::Open(folder_));
    ASSERT_TRUE(Preferences::Open(folder_));
    // Each launch is a session of its own, as the game's are.
    Analytics::Open(folder_);
    rt_ = std::make_unique<Runtime>();
    tweens_ = std::make_unique<TweenSystem>(*rt_);
    physics_ = std::make_unique<PhysicsWorld2D>(*rt_);
    RegisterScenes(*rt_);
    rt_->LoadScene(std::string(kMainMenuScene));
    Step(1);
}

void BoardScene::TearDownRuntime() {
    // The physics world and the tween system end before the runtime they serve.
    physics_.reset();
    tweens_.reset();
    rt_.reset();
}

void BoardScene::Restart(const std::function<void()>& whileAway) {
    TearDownRuntime();
    SaveStore::Close();
    Preferences::Close();
    Input::Reset();
    // Runs with both stores closed and no scene alive, so whatever it changes is first seen by the
    // next launch.
    if (whileAway) whileAway();
    Launch();
}

void BoardScene::Crash() {
    TearDownRuntime();
    SaveStore::Abandon();
    Preferences::Abandon();
    Input::Reset();
    Launch();
}

void BoardScene::StartOver() {
    TearDownRuntime();
    SaveStore::Abandon();
    Preferences::Abandon();
    Input::Reset();
    std::error_code ec;
    // WriteInitialSave replaces save.json but not the backup beside it, so the old game's backup
    // is removed separately.
    std::filesystem::remove(folder_ + "/save.json.bak", ec);
    WriteInitialSave();
    Launch();
}

void BoardScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        rt_->Frame(kFrame);
        // Flushing inside the loop lets a test read SavedFile straight after a step.
        SaveStore::FlushIfDirty();
        Preferences::FlushIfDirty();
    }
}

// Adding 0.5 before the cast rounds to the nearest frame: 2.1 s gives 126 frames even if the
// division lands just below 126.
void BoardScene::StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

namespace {

// The scene's one part of that kind, or a failure naming what is missing.
template <class T>
T& TheOne(const char* what) {
    // Looked up on each call because Restart, Crash and StartOver replace the scene; a reference
    // kept across one of them must be fetched again.
    T* found = T::Instance();
    if (found == nullptr) throw std::runtime_error(std::string("no ") + what + " in the scene");
    return *found;
}

}  // namespace

GameController& BoardScene::game() { return TheOne<GameController>("game controller"); }

Board& BoardScene::board() { return TheOne<Board>("board"); }

Generation& BoardScene::generation() { return TheOne<Generation>("generation"); }

SpawnBar& BoardScene::spawnBar() { return TheOne<SpawnBar>("spawn bar"); }

EventSchedule& BoardScene::schedule() { return TheOne<EventSchedule>("event schedule"); }

TutorialController& BoardScene::tutorial() { return TheOne<TutorialController>("tutorial"); }

Wallet& BoardScene::wallet() { return TheOne<Board>("board").wallet; }

BossFight& BoardScene::bossFight() { return TheOne<BossFight>("boss fight"); }

BossWindows& BoardScene::bossWindows() { return TheOne<BossWindows>("boss fight windows"); }

MoneyLabels& BoardScene::moneyLabels() { return TheOne<MoneyLabels>("money labels"); }

ElementController* BoardScene::Place(int pos, int rank) {
    const std::string failure = qa::PlaceElement(board(), pos, rank);
    // PlaceElement reports success as an empty string. The check is non-fatal, so after a failure
    // the test goes on with whatever ElementAt finds, possibly null.
    EXPECT_EQ(failure, "") << "placing rank " << rank << " on " << pos;
    return ElementAt(pos);
}

void BoardScene::FillBoard(int count, int rank) {
    for (int pos = 0; pos < count; ++pos) Place(pos, rank);
}

ElementController* BoardScene::ElementAt(int pos) {
    // at() throws for a position outside the board; a negative one becomes a huge index and throws
    // too.
    GameObject* obj = board().elementsPositions.at(static_cast<size_t>(pos)).instanceObject.Get();
    // An object already marked for destruction counts as gone, even while the position still
    // refers to it.
    return obj != nullptr && !obj->IsDestroying() ? obj->GetComponent<ElementController>() : nullptr;
}

Vec2 BoardScene::PositionPoint(int pos) {
    return board().elementsPositions.at(static_cast<size_t>(pos)).WorldPosition().xy();
}

void BoardScene::Drag(int from, int to) { DragTo(from, PositionPoint(to)); }

void BoardScene::DragTo(int from, Vec2 world) {
    const std::string failure = gestures::Drag([this] { Step(1); }, PositionPoint(from), world);
    ASSERT_EQ(failure, "");
}

void BoardScene::Tap(Vec2 world) { ASSERT_EQ(gestures::Tap([this] { Step(1); }, world), ""); }

void BoardScene::Swipe(const std::vector<Vec2>& world) {
    ASSERT_EQ(gestures::Swipe([this] { Step(1); }, world), "");
}

nlohmann::json BoardScene::SavedFile() const {
    std::ifstream in(folder_ + "/save.json");
    if (!in) return nullptr;
    // Exceptions are turned off, so malformed text gives a discarded value, while a missing file
    // gives null above.
    return nlohmann::json::parse(in, nullptr, false);
}

int BoardScene::CountErrorsContaining(const std::string& text) const {
    int n = 0;
    // Counts matching lines, so a line that holds the text twice still adds one.
    for (const std::string& line : Log::Errors()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace mi::test
