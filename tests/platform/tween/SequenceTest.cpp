// Sequences and loops, stepped frame by frame: where each member starts, what it starts
// from, when callbacks fire, and how loops begin again.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// Builds tweens and sequences on transforms, advances the runtime by a chosen number of frames and
// compares positions, scales and angles with values worked out by hand. Unless a test passes its
// own frame time, a frame is 0.125 s, so a 0.25 s member takes two frames and most expected values
// are exact. Callbacks write to a shared event list stamped with the frame number, which lets one
// comparison check their order, count and time. A tween starts to move only when frames are
// stepped, so a test lays out the whole sequence first and steps afterwards.
class SequenceTest : public TweenTest {
protected:
    std::vector<std::string> events;
    // Writes entries such as "half@4", meaning the callback ran during frame 4. The count belongs
    // to the runtime, so it keeps rising when one test plays several tweens.
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount)); }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksLandOnTheirTimes) {
    Transform* a = Make("a");
    // 0 .. 0.5 move x; 0 .. 0.25 scale x (joined); 0.5 .. 0.75 nothing; 0.75 .. 1 move y;
    // 0.25 .. 0.75 turn (inserted); callbacks at 0.5 and at the end.
    Sequence s = Tweener::Sequence()
                     .Append(Tweener::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear))
                     .Join(Tweener::ScaleX(a, 2, 0.25f).SetEase(Ease::Linear))
                     .AppendInterval(0.25f)
                     .Append(Tweener::LocalMoveY(a, 1, 0.25f).SetEase(Ease::Linear))
                     .Insert(0.25f, Tweener::LocalRotate(a, 90, 0.5f).SetEase(Ease::Linear))
                     .InsertCallback(0.5f, [this] { Note("half"); })
                     .AppendCallback([this] { Note("end"); })
                     .OnComplete([this] { Note("complete"); });
    // Only the appended parts add up here: 0.5 + 0.25 + 0.25. The joined scale and the inserted
    // turn end at 0.25 and 0.75, inside that length, and do not extend it.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    struct Row {
        float x, scaleX, rotation, y;
    };
    // One row per frame. Row 3 is time 0.375: the turn inserted at 0.25 has run 0.125 of its 0.5
    // s, a quarter of 90, which is 22.5.
    const Row expected[] = {
        {0.25f, 1.5f, 0, 0}, {0.5f, 2, 0, 0},     {0.75f, 2, 22.5f, 0}, {1, 2, 45, 0},
        {1, 2, 67.5f, 0},    {1, 2, 90, 0},       {1, 2, 90, 0.5f},     {1, 2, 90, 1},
    };
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_FLOAT_EQ(a->localPosition().x, expected[frame].x);
        EXPECT_FLOAT_EQ(a->localScale().x, expected[frame].scaleX);
        EXPECT_FLOAT_EQ(a->localEulerAngles().z, expected[frame].rotation);
        EXPECT_FLOAT_EQ(a->localPosition().y, expected[frame].y);
    }
    // The callback at the very end still fires, and it does so before OnComplete in the same
    // frame. InsertCallback at 0.5 did not move the append point, or "end" would come earlier.
    EXPECT_EQ(events, (std::vector<std::string>{"half@4", "end@8", "complete@8"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweener::ActiveCount(), 0);
}

TEST_F(SequenceTest, MemberStartsFromTheValueItFindsWhenTheSequenceReachesIt) {
    Transform* a = Make("a");
    Tweener::Sequence()
        .Append(Tweener::LocalMoveX(a, 1, 0.25f).SetEase(Ease::Linear))
        .Append(Tweener::LocalMoveX(a, 3, 0.25f).SetEase(Ease::Linear));
    // 0.375 s is 0.125 s into the second move. A start value captured when the sequence was built
    // would give 1.5 here instead of 2.
    Frames(3);
    // Halfway through the second move: between 1 and 3, not between 0 and 3.
    EXPECT_FLOAT_EQ(a->localPosition().x, 2.0f);
}

TEST_F(SequenceTest, ALongFrameSkipsNoMemberAndTheLastWriterWins) {
    Transform* a = Make("a");
    int ended = 0;
    Tweener::Sequence()
        .Append(Tweener::ScaleY(a, 3, 0.1f))
        .Append(Tweener::ScaleY(a, 2, 0.1f).OnComplete([&] { ++ended; }))
        .AppendCallback([&] { ++ended; });
    // One 0.25 s frame spans both 0.1 s members and the callback. Each must still finish in order:
    // if the first wrote last, the scale would be 3.
    Frames(1, 0.25);
    EXPECT_EQ(a->localScale().y, 2.0f);
    EXPECT_EQ(ended, 2);
}

TEST_F(SequenceTest, DelayWaitsAndTheTweenStartsFromTheValueAfterIt) {
    Transform* a = Make("a");
    Tween t = Tweener::LocalMoveX(a, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(1);
    a->SetLocalPosition({6, 0, 0});  // moved by someone else while the tween waits
    // This frame ends exactly at the 0.25 s delay, so the tween has made no progress and must
    // leave the 6 alone.
    Frames(1);
    EXPECT_EQ(a->localPosition().x, 6.0f);
    // Half of the 0.5 s has now run: 6 + (10 - 6) / 2 = 8. The delay comes on top of the duration,
    // so the end is at 0.75 s.
    Frames(2);
    EXPECT_FLOAT_EQ(a->localPosition().x, 8.0f);
    Frames(2);
    EXPECT_EQ(a->localPosition().x, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, LoopsRestartOrYoyoAndCompleteOnceAtTheEnd) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<float> values;  // x after each frame of 0.125 s
    };
    // A loop is four frames. On a frame that lands on a loop boundary, Restart already shows the
    // start of the next loop, hence 0 and not 1 at the fourth value; only the last loop rests on
    // 1. Yoyo has the same value on both sides of a boundary.
    const Case cases[] = {
        {"restart", LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
        {"yoyo", LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* a = Make(c.name);
        events.clear();
        Tween t = Tweener::LocalMoveX(a, 1, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnComplete([this] { Note("complete"); });
        // Both cases share one runtime, so the expected frame is counted from here: three loops of
        // four frames complete on the twelfth, first + 11.
        const int first = Time::frameCount + 1;
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(1);
            seen.push_back(a->localPosition().x);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(events, (std::vector<std::string>{"complete@" + std::to_string(first + 11)}));
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsWithoutCallbacksThenForwardAgain) {
    Transform* a = Make("a");
    int callbacks = 0;
    Tweener::Sequence()
        .Append(Tweener::LocalMoveX(a, 1, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tweener::LocalMoveY(a, 1, 0.25f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Yoyo);
    const float xs[] = {0.5f, 1, 1, 1, 1, 1, 0.5f, 0, 0.5f, 1, 1, 1};
    const float ys[] = {0, 0, 0.5f, 1, 0.5f, 0, 0, 0, 0, 0, 0.5f, 1};
    // The callback sits at 0.25 s, so it fires on frame 2 and, in the third pass, on frame 10. The
    // backward pass crosses it at frame 6 and the count stays at 1.
    const int callbacksSeen[] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2};
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_FLOAT_EQ(a->localPosition().x, xs[frame]);
        EXPECT_FLOAT_EQ(a->localPosition().y, ys[frame]);
        EXPECT_EQ(callbacks, callbacksSeen[frame]);
    }
    EXPECT_EQ(Tweener::ActiveCount(), 0);
}

TEST_F(SequenceTest, EndlessSequenceRewindsItsMembersEveryLoop) {
    Transform* a = Make("a");
    int loopsEnded = 0;
    Sequence s = Tweener::Sequence()
                     .Append(Tweener::LocalMoveX(a, 4, 1).SetEase(Ease::Linear))
                     .Join(Tweener::Scale(a, 2, 0.5f).SetEase(Ease::Linear))
                     .AppendInterval(1)
                     .AppendCallback([&] { ++loopsEnded; })
                     .SetLoops(-1);
    // A loop lasts 2 s, or 16 frames: the 1 s move with the scale beside it, then the interval,
    // which holds the final values.
    Frames(4);
    EXPECT_FLOAT_EQ(a->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(a->localScale().x, 2.0f);
    Frames(8);  // 1.5 s: in the interval
    EXPECT_FLOAT_EQ(a->localPosition().x, 4.0f);
    Frames(4);  // 2 s: a new loop begins from the values the first one started with
    EXPECT_EQ(a->localPosition().x, 0.0f);
    EXPECT_EQ(a->localScale().x, 1.0f);
    EXPECT_EQ(loopsEnded, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(a->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(a->localScale().x, 1.5f);
    // 18 frames have run, and 46 more make 64, which is 8 s or four loops. The last frame lands on
    // the boundary, and the callback there is already counted.
    Frames(8 * 6 - 2);  // 8 s in all
    EXPECT_EQ(loopsEnded, 4);
    EXPECT_TRUE(s.IsActive());
}

// An idle game stays open for days: an endless loop must move as smoothly after a hundred
// hours as in its first second, a tween alone and inside a sequence alike.
TEST_F(SequenceTest, EndlessLoopsStaySmoothAfterAHundredHours) {
    Transform* single = Make("single");
    Transform* member = Make("member");
    Tweener::LocalMoveX(single, 1, 1).SetEase(Ease::Linear).SetLoops(-1);
    Tweener::Sequence().Append(Tweener::LocalMoveX(member, 1, 1).SetEase(Ease::Linear)).SetLoops(-1);
    // At 360000 s neighbouring float values are 1/32 s apart, wider than a 1/60 s frame, so a loop
    // position worked out from total time in float would stall and jump.
    Frames(3 * 3600 * 100, 1.0 / 3);  // a hundred hours in the longest frames there are
    for (Transform* t : {single, member}) {
        SCOPED_TRACE(t->gameObject()->name);
        // Read afresh for each object, since the 30 frames stepped for the first one move the
        // second as well.
        float last = t->localPosition().x;
        for (int i = 0; i < 30; ++i) {
            Frames(1, 1.0 / 60);
            const float x = t->localPosition().x;
            // A drop in x means the loop wrapped, so the missing 1 is added back: from 0.99 to
            // 0.0067 is a step of about 0.0167.
            const float step = x >= last ? x - last : x + 1 - last;  // a new loop began
            ASSERT_NEAR(step, 1.0f / 60, 2e-4f) << "frame " << i;
            last = x;
        }
    }
}

TEST_F(SequenceTest, WobbleLoopTurnsTheShortWayAndComesBackToRest) {
    Transform* icon = Make("icon");
    icon->SetLocalScale({1, 1, 1});
    const Vec3 rot{0, 0, 10};
    Tweener::Sequence()
        .Append(Tweener::LocalRotate(icon, rot, 0.25f))
        .Join(Tweener::ScaleY(icon, 1.2f, 0.25f))
        .Append(Tweener::LocalRotate(icon, Vec3{}, 0.25f))
        .Join(Tweener::ScaleY(icon, 1, 0.25f))
        .Append(Tweener::LocalRotate(icon, Vec3{0, 0, -rot.z}, 0.25f))
        .Join(Tweener::ScaleY(icon, 1.2f, 0.25f))
        .Append(Tweener::LocalRotate(icon, Vec3{}, 0.25f))
        .Join(Tweener::ScaleY(icon, 1, 0.25f))
        .SetLoops(-1);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        lowest = std::min(lowest, icon->localEulerAngles().z);
        highest = std::max(highest, icon->localEulerAngles().z);
        // Four 0.25 s parts make a loop of eight frames, so this is the last frame of each of the
        // five loops, where both members are back at rest.
        if (i % 8 == 7) {
            EXPECT_EQ(icon->localEulerAngles().z, 0.0f);
            EXPECT_EQ(icon->localScale().y, 1.0f);
        }
    }
    // -10 is reached by turning back through 0, not by going round through 180.
    EXPECT_EQ(lowest, -10.0f);
    EXPECT_EQ(highest, 10.0f);
}

TEST_F(SequenceTest, RotationFromNearlyFullTurnGoesThroughZero) {
    Transform* a = Make("a");
    a->SetLocalEulerAngles({0, 0, 350});
    Tweener::LocalRotate(a, 10, 0.25f).SetEase(Ease::Linear);
    Frames(1);
    // The short way from 350 to 10 is 20 degrees up, so halfway is 360; the long way down would
    // read 180. The angle is not wrapped to 0 while it turns.
    EXPECT_FLOAT_EQ(a->localEulerAngles().z, 360.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneMember) {
    Transform* a = Make("a");
    Sequence inner = Tweener::Sequence()
                         .Append(Tweener::LocalMoveX(a, 1, 0.25f).SetEase(Ease::Linear))
                         .Append(Tweener::LocalMoveX(a, 0, 0.25f).SetEase(Ease::Linear));
    Sequence outer = Tweener::Sequence().Append(inner).Append(Tweener::LocalMoveY(a, 2, 0.25f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    // Once appended, the inner sequence no longer counts as active by itself; the outer one drives
    // it.
    EXPECT_EQ(Tweener::ActiveCount(), 1);
    Frames(2);
    EXPECT_EQ(a->localPosition().x, 1.0f);
    // At 0.5 s the inner sequence has just ended and the vertical move is only beginning, so both
    // values are 0.
    Frames(2);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    EXPECT_EQ(a->localPosition().y, 0.0f);
    Frames(2);
    EXPECT_EQ(a->localPosition().y, 2.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, LayoutIsFixedOncePlayingAndEndlessMembersPlayOnce) {
    Transform* a = Make("a");
    Log::SetQuiet(true);
    // The check below counts the lines, so the log has to start empty.
    Log::ClearErrors();
    Sequence s = Tweener::Sequence().Append(Tweener::LocalMoveX(a, 1, 0.25f).SetLoops(-1));
    Frames(1);
    s.Append(Tweener::LocalMoveY(a, 1, 0.25f));
    EXPECT_EQ(Log::Errors().size(), 2u);  // the endless member, the late Append
    // Two frames are one pass of the 0.25 s member. The sequence ending here shows that the
    // endless loop was cut to one pass and that the late Append added no time.
    Frames(1);
    EXPECT_EQ(a->localPosition().x, 1.0f);
    EXPECT_FALSE(s.IsActive());
    Log::SetQuiet(false);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtOnce) {
    int completed = 0;
    Tweener::Sequence().OnComplete([&] { ++completed; });
    // With no members the duration is zero, and a single frame is enough to complete it and take
    // it off the active list.
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweener::ActiveCount(), 0);
}

// Sequences made after others ended, killed or completed take over their member lists: only
// their own members and callbacks play, at their own times.
TEST_F(SequenceTest, ASequenceMadeAfterOthersEndedPlaysOnlyItsOwnMembers) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        events.clear();
        // The round goes into the callback names, so a callback left over from an earlier round
        // could not pass for one of this round.
        const std::string tag = std::to_string(round);
        Sequence ended = Tweener::Sequence()
                             .Append(Tweener::LocalMoveX(a, 5, 0.25f))
                             .AppendCallback([this, tag] { Note("old" + tag); })
                             .Append(Tweener::LocalMoveY(a, 5, 0.25f));
        if (round == 0) Frames(8);     // played to its end
        if (round == 1) ended.Kill();  // killed before it played
        if (round == 2) ended.Kill(/*complete=*/true);
        Frames(1);
        // The snapshots are taken after a further frame, so whatever the ended sequence did up to
        // now is not charged to the new one.
        const float ax = a->localPosition().x;
        const size_t before = events.size();
        const int start = Time::frameCount;
        // The previous round left b at 1, and a move from 1 to 1 would show nothing.
        b->SetLocalPosition({0, 0, 0});
        Tweener::Sequence()
            .Append(Tweener::LocalMoveX(b, 1, 0.25f).SetEase(Ease::Linear))
            .AppendCallback([this, tag] { Note("new" + tag); });
        // Twice the length of the new sequence, and as long as the old one, so a leftover member
        // or callback from its second half would have time to play.
        Frames(4);
        EXPECT_FLOAT_EQ(b->localPosition().x, 1.0f);
        EXPECT_EQ(a->localPosition().x, ax) << "an ended member played again";
        const std::vector<std::string> since(events.begin() + static_cast<long>(before), events.end());
        // The new callback follows a 0.25 s move, so it is due two frames after the start, and
        // nothing else may be in the list.
        EXPECT_EQ(since, std::vector<std::string>{"new" + tag + "@" + std::to_string(start + 2)});
        EXPECT_EQ(Tweener::ActiveCount(), 0);
    }
}

}  // namespace
}  // namespace mi
