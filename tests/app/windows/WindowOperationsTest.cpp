// Every operation a window file names is one the main scene offers: a button whose operation
// went missing from the scene's table would be built and do nothing (a logged line is all),
// so moving a controller's code must not drop one unnoticed. Checked over every window file
// in assets/ui, templates expanded, against the table the real scene builds its windows with.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene/InterfaceParts.h"
#include "app/windows/WindowFile.h"
#include "board/BoardScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "ui/AudioController.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

using json = nlohmann::json;

// The files of assets/ui that are not windows.
const std::set<std::string> kNotWindows = {"style.json", "templates.json"};

struct NamedOperation {
    std::string where;
    std::string op;
};

// `where` is the node path: "upgrade_window.json/bonusWindow/buyButton0".
void CollectOperations(const json& node, std::string where, std::vector<NamedOperation>& out) {
    if (node.is_object()) {
        if (node.contains("name") && node["name"].is_string()) where += "/" + node["name"].get<std::string>();
        for (const auto& [key, value] : node.items()) {
            if (key == "op") {
                out.push_back({where, value.is_string() ? value.get<std::string>() : value.dump()});
            } else {
                CollectOperations(value, where, out);
            }
        }
    } else if (node.is_array()) {
        for (const json& child : node) CollectOperations(child, where, out);
    }
}

class WindowOperations : public test::BoardScene {};

TEST_F(WindowOperations, EveryOperationAWindowFileNamesIsOneTheSceneOffers) {
    const InterfaceTargets targets{game(), board(), *GameUI::Instance(), BonusController::Instance(),
                                   FindObjectOfType<AudioController>()};
    const UiOperations ops = SceneOperations(targets);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "ui")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && kNotWindows.count(name) == 0) files.push_back(name);
    }
    ASSERT_GE(files.size(), 15u) << "the window files of " << (Resources::Root() / "ui");

    Log::ClearErrors();
    std::vector<NamedOperation> named;
    for (const std::string& file : files) {
        // The collection's grid repeats a cell per rank; a few are enough to see its operation.
        const std::optional<json> root = LoadWindowFile(file, {{"ranks", 3}});
        ASSERT_TRUE(root.has_value()) << file;
        CollectOperations(*root, file, named);
    }
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{}) << "the window files expand without a report";

    std::set<std::string> seen;
    for (const NamedOperation& n : named) {
        EXPECT_NE(ops.Find(n.op), nullptr) << n.where << " names the operation '" << n.op
                                           << "', which the scene's table (UiOperationsTable.cpp) does not have";
        seen.insert(n.op);
    }
    // The walk reaches every window's buttons, those made from templates included.
    EXPECT_GE(seen.size(), 30u);
    EXPECT_EQ(seen.count("GameController.SkipTutorial"), 1u);
    EXPECT_EQ(seen.count("BonusController.ActivateMagnetTimeSpawn"), 1u);
}

}  // namespace
}  // namespace mi
