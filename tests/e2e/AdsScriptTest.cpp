// The advertising providers as the binary picks them: scripted under the driver unless told
// otherwise, the demo stand-in with --ads demo.

#include <gtest/gtest.h>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

// Drives the binary's "ads" command and checks the "ads" part of the state after it. The first
// test runs the scripted provider: a good script is stored and echoed back, a bad one is refused
// whole. The second runs the demo, which gets ready as game time is advanced and refuses to be
// scripted.
TEST(AdsScript, UnderTheDriverTheScriptDecidesAndAMalformedScriptChangesNothing) {
    TempFolder data;
    DriverProcess game(data.path());
    json s = game.Send({{"cmd", "state"}});
    EXPECT_EQ(s["ads"], (json{{"provider", "scripted"}, {"ready", false}, {"showing", false}, {"banner", false}}));

    json r = game.Send({{"cmd", "ads"}, {"ready", true}, {"next", {"finished", "skipped"}}});
    EXPECT_EQ(r, (json{{"ok", true}, {"ready", true}, {"next", {"finished", "skipped"}}, {"views", 0}}));
    // The second outcome is the bad one, hence next[1]. "ready": false is valid by itself, yet the
    // read-back below still finds true: the request is refused as a whole.
    r = game.Send({{"cmd", "ads"}, {"ready", false}, {"next", {"finished", "later"}}});
    EXPECT_EQ(r["ok"], false);
    EXPECT_EQ(r["error"], "ads: next[1]: expected finished, skipped or failed, got \"later\"");
    r = game.Send({{"cmd", "ads"}});
    EXPECT_EQ(r["ready"], true);
    EXPECT_EQ(r["next"], (json{"finished", "skipped"}));

    // Once ready, the game's banner routine puts the banner up.
    game.Send({{"cmd", "advance"}, {"seconds", 1}});
    EXPECT_EQ(game.Send({{"cmd", "state"}})["ads"]["banner"], true);
}

TEST(AdsScript, TheDemoLoadsThenShowsItsBannerAndCannotBeScripted) {
    TempFolder data;
    DriverProcess game(data.path(), {"--ads", "demo"});
    game.Send({{"cmd", "advance"}, {"seconds", 1}});
    json s = game.Send({{"cmd", "state"}});
    EXPECT_EQ(s["ads"]["provider"], "demo");
    EXPECT_EQ(s["ads"]["ready"], false);
    EXPECT_EQ(s["ads"]["banner"], false);
    // Brings the total to 2.6 seconds; at 1 second the demo was still loading.
    game.Send({{"cmd", "advance"}, {"seconds", 1.6}});
    s = game.Send({{"cmd", "state"}});
    EXPECT_EQ(s["ads"]["ready"], true);
    EXPECT_EQ(s["ads"]["banner"], true);
    EXPECT_EQ(s["log_errors"], json::array());

    const json r = game.Send({{"cmd", "ads"}, {"ready", true}});
    EXPECT_EQ(r["ok"], false);
    EXPECT_EQ(r["error"], "ads: the advertising provider is demo; launch with --ads scripted to script it");
}

}  // namespace
}  // namespace mi::e2e
