// drag, tap, debug: a finger on the board and the QA cheats for the board and the money.

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "app/Application.h"
#include "app/driver/Command.h"
#include "app/driver/Gestures.h"
#include "board/Board.h"
#include "board/QaCheats.h"

namespace mi::driver {
namespace {

// Gives the commands a board they need not test for null; without one the command ends in an error
// reply.
Board& Game() {
    Board* game = Board::Instance();
    if (game == nullptr) throw CommandError("the loaded scene has no game controller");
    return *game;
}

Vec2 PositionPoint(const std::string& what, int64_t index) {
    const Board& game = Game();
    const auto count = static_cast<int64_t>(game.elementsPositions.size());
    // Checked while still signed, so -1 is refused here instead of wrapping to a huge index. With
    // 20 positions the accepted range is 0 to 19.
    if (index < 0 || index >= count) {
        throw CommandError(what + ": expected a board position 0 to " + std::to_string(count - 1) + ", got " +
                           std::to_string(index));
    }
    return game.elementsPositions[static_cast<size_t>(index)].WorldPosition().xy();
}

float Coordinate(const Args& args, const char* key) {
    const double v = args.Number(key);
    // The bound also keeps the narrowing to float within its range.
    if (std::fabs(v) > 1e6) throw CommandError(std::string(key) + ": expected a world coordinate");
    return static_cast<float>(v);
}

// Either a position ("pos"/"to") or a world point ("x" and "y"), never both.
Vec2 Target(const Args& args, const char* positionKey) {
    const bool hasPoint = args.Has("x") || args.Has("y");
    // The two sides are equal when both forms are given or neither is, so one comparison refuses
    // both cases.
    if (args.Has(positionKey) == hasPoint) {
        throw CommandError(std::string("expected either \"") + positionKey + "\" or \"x\" and \"y\"");
    }
    if (!hasPoint) return PositionPoint(positionKey, args.Integer(positionKey));
    return {Coordinate(args, "x"), Coordinate(args, "y")};
}

// The gestures and cheats report failure as text, empty on success; this turns that text into the
// command's error.
void Check(const std::string& failure) {
    if (!failure.empty()) throw CommandError(failure);
}

// The closure refers to the session, so it must not outlive it. The frame time is asked for again
// at each frame.
std::function<void()> FrameOf(Session& s) {
    return [&s] { s.app.Frame(s.loop.dt()); };
}

EndlessFloat BigNumber(const json& v) {
    // The size test refuses extra keys, so the object must hold exactly these two.
    if (!v.is_object() || !v.contains("value") || !v.contains("log") || v.size() != 2) {
        throw CommandError("money: expected {\"value\": v, \"log\": l}");
    }
    const double value = Args::AsNumber("money.value", v["value"]);
    // Tested as a double before narrowing: 1e39 is a finite double but lies beyond the largest
    // float, about 3.4e38.
    if (std::fabs(value) > FLT_MAX) throw CommandError("money.value: expected a number within float range");
    const int64_t log = Args::AsInteger("money.log", v["log"]);
    if (log < INT32_MIN || log > INT32_MAX) throw CommandError("money.log: expected a 32-bit whole number");
    return EndlessFloat::Raw(static_cast<float>(value), static_cast<int32_t>(log));
}

}  // namespace

void DebugEvent(Board& game, const std::string& event);  // EventCommands.cpp

json Drag(Session& s, const Args& args) {
    const Vec2 from = PositionPoint("from", args.Integer("from"));
    // Both ends are worked out before the gesture starts, so a bad position or point is refused
    // without a frame being run. The start must be a board position; the end may also be a free
    // world point.
    const Vec2 to = Target(args, "to");
    Check(gestures::Drag(FrameOf(s), from, to));
    return {{"frames", gestures::kDragMoveFrames + 2}};
}

json Tap(Session& s, const Args& args) {
    Check(gestures::Tap(FrameOf(s), Target(args, "pos")));
    return {{"frames", 2}};
}

json Debug(Session&, const Args& args) {
    if (!args.Has("money") && !args.Has("place") && !args.Has("event"))
        throw CommandError("debug: expected \"money\", \"place\" or \"event\"");
    Board& game = Game();
    if (args.Has("place")) {
        const json& place = args.Value("place");
        if (!place.is_object() || !place.contains("pos") || !place.contains("rank") || place.size() != 2) {
            throw CommandError("place: expected {\"pos\": I, \"rank\": R}");
        }
        const int64_t pos = Args::AsInteger("place.pos", place["pos"]);
        const int64_t rank = Args::AsInteger("place.rank", place["rank"]);
        // Without this test the narrowing below could turn a wrong number into a valid one:
        // 4294967296 would become position 0.
        if (pos < INT32_MIN || pos > INT32_MAX || rank < INT32_MIN || rank > INT32_MAX) {
            throw CommandError("place: pos and rank must be 32-bit whole numbers");
        }
        // The parts run in the order place, money, event, whatever their order in the request, and
        // an error in one keeps the later ones from running.
        Check(qa::PlaceElement(game, static_cast<int32_t>(pos), static_cast<int32_t>(rank)));
    }
    if (args.Has("money")) Check(qa::SetMoney(game, BigNumber(args.Value("money"))));
    if (args.Has("event")) DebugEvent(game, args.String("event"));
    return {};
}

}  // namespace mi::driver
