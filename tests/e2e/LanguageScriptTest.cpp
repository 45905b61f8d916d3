// The language a launch opens in, through the real binary: the device's on a first launch,
// the one kept in prefs.json after that, and --lang over both.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

// The locale the game reads for the rest of one test, put back afterwards.
class Locale {
public:
    // All four variables are cleared before LANG is set, because LC_ALL, LC_MESSAGES and LANGUAGE
    // take precedence over LANG by convention and one left over from the machine could decide the
    // language instead. The object must exist before the game is launched, since a process gets
    // its environment at its start.
    explicit Locale(const char* lang) {
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
            const char* v = ::getenv(name);
            // The value is copied into a string because the pointer from getenv may not outlive
            // the unsetenv and setenv calls that follow.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    ~Locale() {
        // A variable that was unset before is removed again rather than set to an empty string, so
        // the LANG put in by the constructor does not leak into later tests.
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    // Name and earlier value; nullopt means the variable was not set at all, which differs from
    // set but empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The language of the main scene, once the start-up has reached it.
std::string LanguageOf(DriverProcess& game) {
    // A state without a language gives an empty string, which equals no expected code, so the
    // caller's comparison fails instead of an exception being thrown.
    const json state = game.ReachMainMenu();
    return state.value("language", "");
}

TEST(LanguageScript, AFirstLaunchFollowsTheDeviceWhenTheGameHasItsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "RU"}, {"en_GB.UTF-8", "EN"}, {"ja_JP.UTF-8", "EN"}, {"C", "EN"},
    };
    for (const auto& [locale, code] : cases) {
        SCOPED_TRACE(locale);
        // Built anew for each case and destroyed at the end of the loop body, so each round starts
        // from the machine's own environment.
        Locale device(locale);
        TempFolder data;
        DriverProcess game(data.path());
        EXPECT_EQ(LanguageOf(game), code);
        EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"]);
        game.Wait();
        // Read only after Wait, when the game can write no more. A file that was never created
        // passes too, and the test on the stream keeps parse from throwing on it.
        std::ifstream prefs(data.path() / "prefs.json");
        EXPECT_TRUE(!prefs || json::parse(prefs).count("language") == 0)
            << "nothing is kept until the player picks a language";
    }
}

TEST(LanguageScript, TheKeptChoiceWinsOverTheDeviceAndLangOverBothWithoutReplacingIt) {
    Locale device("en_US.UTF-8");
    TempFolder data;
    // The temporary stream closes at the end of this statement, so the choice is on disk before
    // the first launch.
    std::ofstream(data.path() / "prefs.json") << R"({"language":"RU"})";
    {
        DriverProcess game(data.path());
        EXPECT_EQ(LanguageOf(game), "RU");
    }
    {
        // The three launches share one folder, which a running game holds for itself, so each
        // lives in its own block and is gone before the next begins.
        DriverProcess game(data.path(), {"--lang", "EN"});
        EXPECT_EQ(LanguageOf(game), "EN");
        EXPECT_TRUE(game.Send({{"cmd", "restart"}})["ok"]);
        EXPECT_EQ(LanguageOf(game), "EN") << "every launch of the process";
    }
    {
        DriverProcess game(data.path());
        EXPECT_EQ(LanguageOf(game), "RU") << "--lang left the player's choice as it was";
        const json state = game.Send({{"cmd", "state"}});
        EXPECT_EQ(state["log_errors"], json::array());
    }
}

TEST(LanguageScript, AFlagInTheMenuSwitchesTheGameAndTheChoiceIsThereAfterARestart) {
    Locale device("en_US.UTF-8");
    TempFolder data;
    DriverProcess game(data.path());
    EXPECT_EQ(LanguageOf(game), "EN");
    EXPECT_TRUE(game.Send({{"cmd", "press"}, {"op", "GameUI.OpenMenu"}})["ok"]);
    EXPECT_TRUE(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"]);
    // The flag's button passes the language's number: 1 is RU.
    EXPECT_TRUE(game.Send({{"cmd", "press"}, {"op", "FlagUI.Select"}, {"arg", 1}})["ok"]);
    // No step is sent between the press and this query, so the language and the labels must
    // already have changed when the press is answered.
    json state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["language"], "RU");
    EXPECT_EQ(state["labels"]["langText"], "Русский");
    EXPECT_EQ(state["labels"]["bonusLevelTexts[0]"], "Ур. 0");
    EXPECT_FALSE(game.Send({{"cmd", "press"}, {"op", "FlagUI.Select"}, {"arg", 14}})["ok"])
        << "the game has no flag for Japanese";

    EXPECT_TRUE(game.Send({{"cmd", "restart"}})["ok"]);
    // The device still says en_US here, so RU can only come from the kept choice.
    EXPECT_EQ(LanguageOf(game), "RU");
    EXPECT_TRUE(game.Send({{"cmd", "press"}, {"op", "GameUI.OpenMenu"}})["ok"]);
    EXPECT_TRUE(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"]);
    state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["labels"]["langText"], "Русский");
    EXPECT_EQ(state["log_errors"], json::array());
    std::ifstream prefs(data.path() / "prefs.json");
    EXPECT_EQ(json::parse(prefs).value("language", ""), "RU");
}

TEST(LanguageScript, AFlagIsPressedByItsLanguagesCodeAsByItsNumber) {
    TempFolder data;
    DriverProcess game(data.path(), {"--lang", "EN"});
    game.ReachMainMenu();
    EXPECT_TRUE(game.Send({{"cmd", "press"}, {"op", "GameUI.OpenMenu"}})["ok"]);
    EXPECT_TRUE(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"]);
    struct Case {
        json arg;
        const char* error;     // part of the refusal, or null
        const char* language;  // the language after the press
    };
    // The rows run in order in one game, so each expects the language left by those before it: UK,
    // RU, then DE, which the three refused presses must leave in place. Moving a row changes the
    // expected values.
    const Case cases[] = {
        {"UK", nullptr, "UK"},
        {1, nullptr, "RU"},
        {"DE", nullptr, "DE"},
        {"ru", "no language code", "DE"},
        {"JA", "no button bound to FlagUI.Select", "DE"},
        {json::array({"RU"}), "arg", "DE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg.dump());
        const json reply = game.Send({{"cmd", "press"}, {"op", "FlagUI.Select"}, {"arg", c.arg}});
        EXPECT_EQ(reply["ok"], c.error == nullptr) << reply;
        if (c.error != nullptr) {
            EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << reply;
        }
        // Asked after refusals as well, to catch a press that reports an error yet still switches
        // the language.
        EXPECT_EQ(game.Send({{"cmd", "state"}})["language"], c.language);
    }
}

// The call-back scheduled when the player leaves speaks the player's language.
TEST(LanguageScript, TheCallBackNotificationIsInThePlayersLanguage) {
    struct Case {
        const char* lang;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"EN", "Come back to the game", "Your piggy bank is full"},
        {"RU", "Возвращайся в игру", "Копилка наполнилась"},
        {"DE", "Komm zurück ins Spiel", "Dein Sparschwein ist voll"},
        {"UK", "Повертайся в гру", "Скарбничка наповнилася"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        TempFolder data;
        DriverProcess game(data.path(), {"--lang", c.lang});
        game.ReachMainMenu();
        EXPECT_TRUE(game.Send({{"cmd", "focus"}, {"gained", false}})["ok"]);
        const json sent = game.Send({{"cmd", "state"}})["notifications"];
        // Must be an ASSERT: indexing a const json array past its end is undefined, so the checks
        // below need the element to exist.
        ASSERT_EQ(sent.size(), 1u) << sent;
        EXPECT_EQ(sent[0]["title"], c.title);
        EXPECT_EQ(sent[0]["message"], c.message);
    }
}

TEST(LanguageScript, ALangTheGameDoesNotKnowIsRefusedBeforeAnythingStarts) {
    TempFolder data;
    // A folder that does not exist yet, unlike the temporary one around it, so its absence after
    // the run shows that the refusal came before any data folder was made.
    const std::string dir = (data.path() / "never").string();
    for (const char* code : {"ru", "XX", "HU"}) {
        const GameRun run = RunGame({"--headless", "--data-dir", dir, "--lang", code});
        EXPECT_NE(run.exitCode, 0) << code;
        EXPECT_NE(run.err.find("--lang"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir));
    }
}

}  // namespace
}  // namespace mi::e2e
