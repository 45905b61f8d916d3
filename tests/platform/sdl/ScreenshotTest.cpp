// The executable draws without a display: --screenshot writes a portrait PNG that is not
// blank, and the driver's screenshot of a board full of elements differs from an empty one.
#include <SDL2/SDL_image.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace mi::sdl {
namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

Picture Load(const fs::path& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        p.px.insert(p.px.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("MI_BINARY");
        if (!binary) GTEST_SKIP() << "MI_BINARY is not set (ctest sets it)";
        exe = binary;
        dir = fs::temp_directory_path() / ("mi-shot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with no display at all and a script on stdin; returns the exit code.
    int Run(const std::string& args, const std::string& script = "") {
        const fs::path in = dir / "script.txt";
        std::ofstream(in) << script;
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen-none '" + exe +
                                "' " + args + " < '" + in.string() + "' > '" + (dir / "out.txt").string() +
                                "' 2> '" + (dir / "err.txt").string() + "'";
        return std::system(cmd.c_str());
    }

    std::string exe;
    fs::path dir;
};

TEST_F(ScreenshotTest, AFreshBoardIsAPortraitPictureWithSomethingOnIt) {
    const fs::path png = dir / "fresh.png";
    ASSERT_EQ(Run("--data-dir '" + (dir / "data").string() + "' --seed 3 --frames 90 --config-url http://127.0.0.1:9/Data.xml --screenshot '" +
                  png.string() + "'"),
              0);
    const Picture p = Load(png);
    ASSERT_EQ(p.w, 1080);
    ASSERT_EQ(p.h, 1920);
    std::set<uint32_t> colours(p.px.begin(), p.px.end());
    EXPECT_GT(colours.size(), 200u) << "a gradient, tiles and text make many colours";
    // The top and the bottom of the background differ (the gradient), so does a tile.
    EXPECT_NE(p.px[10 * 1080 + 10], p.px[1900 * 1080 + 10]);
}

TEST_F(ScreenshotTest, ABusyBoardDrawsDifferentlyFromAnEmptyOne) {
    // Past the first game's tutorial, whose window would cover the board.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "save.json") << R"({"isTutorial": false})";
    // Past the logo: with nothing listening for the element table it goes at once.
    std::string script = R"({"cmd":"step","frames":60})"
                         "\n";
    script += R"({"cmd":"screenshot","file":")" + (dir / "empty.png").string() + "\"}\n";
    for (int pos = 0; pos < 16; ++pos) {
        script += R"({"cmd":"debug","place":{"pos":)" + std::to_string(pos) + R"(,"rank":)" +
                  std::to_string(pos % 12) + "}}\n";
    }
    script += R"({"cmd":"step","frames":60})"
              "\n";
    script += R"({"cmd":"screenshot","file":")" + (dir / "busy.png").string() + "\"}\n";
    script += R"({"cmd":"screenshot","file":"/nonexistent/dir/x.png"})"
              "\n";
    script += R"({"cmd":"quit"})"
              "\n";
    ASSERT_EQ(Run("--headless --drive --seed 3 --config-url http://127.0.0.1:9/Data.xml --data-dir '" +
                      (dir / "data").string() + "'",
                  script),
              0);
    std::ifstream out(dir / "out.txt");
    std::string line, all;
    int ok = 0, refused = 0;
    while (std::getline(out, line)) {
        all += line + "\n";
        ok += line.find("\"ok\":true") != std::string::npos;
        refused += line.find("\"ok\":false") != std::string::npos;
    }
    EXPECT_EQ(refused, 1) << "only the unwritable file is refused:\n" << all;
    EXPECT_EQ(ok, 21) << all;

    const Picture empty = Load(dir / "empty.png"), busy = Load(dir / "busy.png");
    ASSERT_EQ(empty.w, 1080);
    ASSERT_EQ(busy.w, 1080);
    size_t differ = 0;
    for (size_t i = 0; i < empty.px.size(); ++i) differ += empty.px[i] != busy.px[i];
    // Sixteen pictures of 130 x 130 pixels with their labels change a good part of the
    // screen: over a sixteenth of it.
    EXPECT_GT(differ, empty.px.size() / 16) << differ << " pixels differ";
}

}  // namespace
}  // namespace mi::sdl
