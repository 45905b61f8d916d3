#pragma once
// The real "MainMenu" scene, headless, on a save store in a fresh folder: a launch is a
// runtime with its tween system and the scene built by the game's own builder, stepped at
// 1/60 s with the stores flushed after every frame as the game's loop does. Tests start
// from a save that says the tutorial is over, unless they ask for a first launch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scene/GameController.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "events/EventSchedule.h"
#include "platform/engine/Math.h"
#include "progress/TutorialController.h"
#include "ui/SpawnBar.h"

namespace mi {

class Runtime;
class TweenSystem;
class PhysicsWorld2D;
class ElementController;
class BossFight;
class BossWindows;
class MoneyLabels;

namespace test {

class BoardScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    BoardScene();
    ~BoardScene() override;

    void SetUp() override;
    void TearDown() override;

    // What the save holds before the first launch (written, then the scene starts).
    virtual nlohmann::json InitialSave() const { return {{"isTutorial", false}}; }
    // Scene values layered over main_scene.json for this test.
    virtual nlohmann::json SceneOverrides() const { return nlohmann::json::object(); }

    // Builds the scene and runs its first frame, so everything has started.
    void Launch();
    // Quits as a player would (stores flushed) and launches again; `whileAway` runs between
    // the two (a test moving the device's clocks).
    void Restart(const std::function<void()>& whileAway = {});
    // Ends without flushing, as a killed process would, and launches again.
    void Crash();
    // Throws the save away, writes InitialSave() again and launches: a fresh game.
    void StartOver();

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // The scene's controller, as the window files and the driver call it.
    GameController& game();
    // The parts that own the game's state and rules, one accessor each:
    Board& board();
    Generation& generation();
    SpawnBar& spawnBar();
    EventSchedule& schedule();
    TutorialController& tutorial();
    // Static, so the tests' static money readers reach it too.
    static Wallet& wallet();
    BossFight& bossFight();
    BossWindows& bossWindows();
    MoneyLabels& moneyLabels();
    // An element of `rank` on `pos`, through the QA cheat the driver uses.
    ElementController* Place(int pos, int rank);
    void FillBoard(int count, int rank = 0);
    // The element standing on a position, if any.
    ElementController* ElementAt(int pos);
    Vec2 PositionPoint(int pos);

    // A finger from one position to another (or to a world point), as the driver does it.
    void Drag(int from, int to);
    void DragTo(int from, Vec2 world);
    // A finger down and up on a world point; down on the first point, one frame on each,
    // lifted on the last (the driver's swipe).
    void Tap(Vec2 world);
    void Swipe(const std::vector<Vec2>& world);

    // save.json as it is on disk.
    nlohmann::json SavedFile() const;
    std::string DataFolder() const { return folder_; }
    int CountErrorsContaining(const std::string& text) const;

private:
    void TearDownRuntime();
    void WriteInitialSave();

    std::string folder_;
    std::unique_ptr<Runtime> rt_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<PhysicsWorld2D> physics_;
};

}  // namespace test
}  // namespace mi
