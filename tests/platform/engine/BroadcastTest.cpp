// Typed announcements: who hears an Emit, in which order, and what listeners connecting,
// disconnecting, dying or emitting during an Emit change.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Broadcast.h"
#include "platform/engine/InterfaceRef.h"
#include "platform/engine/Runtime.h"

namespace mi {
namespace {

// Drives Broadcast and InterfaceRef, the two ways objects here reach each other without owning
// each other. Listeners write what they hear into one list, so a single comparison checks who was
// called, in which order and with what. Owners are components of a Runtime, and destroying one
// takes effect only when a frame has run, so the tests step a frame before they expect an owner to
// be gone. Shared pointers captured by listeners show through their use count when a listener is
// really released.
class Owner : public Component {};

class BroadcastTest : public ::testing::Test {
protected:
    // A listener that writes its name and the announced value.
    std::function<void(int)> Hear(const std::string& name) {
        // The name is captured by value because the listener outlives the call that made it.
        // Hear("a") given 1 writes "a1".
        return [this, name](int v) { heard.push_back(name + std::to_string(v)); };
    }
    // The runtime owns the object, so the pointer is good only until the frame that carries out
    // its destruction.
    Owner* NewOwner(const std::string& name) { return rt.CreateObject(name)->AddComponent<Owner>(); }

    Runtime rt;
    Broadcast<int> announced;
    std::vector<std::string> heard;
};

TEST_F(BroadcastTest, ListenersHearEveryEmitInConnectionOrder) {
    // A null owner ties the listener to no object, so it stays until it is disconnected or the
    // broadcast ends. Mixing owned and ownerless listeners shows that neither kind is called ahead
    // of the other.
    announced.Connect(nullptr, Hear("c"));
    announced.Connect(NewOwner("o"), Hear("a"));
    announced.Connect(nullptr, Hear("b"));
    announced.Emit(1);
    announced.Emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"c1", "a1", "b1", "c2", "a2", "b2"}));

    Broadcast<> bare;
    int calls = 0;
    bare.Emit();  // nobody listening yet
    bare.Connect(nullptr, [&] { ++calls; });
    bare.Emit();
    EXPECT_EQ(calls, 1);
}

TEST_F(BroadcastTest, ArgumentsReachTheListenerAsEmitted) {
    Broadcast<const std::string&, int, bool> changed;
    std::vector<std::string> got;
    changed.Connect(nullptr, [&](const std::string& s, int n, bool loaded) {
        got.push_back(s + ":" + std::to_string(n) + (loaded ? ":loaded" : ""));
    });
    // The string made from the literal lives until Emit returns, which is enough because listeners
    // are called before that. One that wants to keep the text must copy it, as this one does.
    changed.Emit("money", -3, false);
    changed.Emit("", 0, true);
    EXPECT_EQ(got, (std::vector<std::string>{"money:-3", ":0:loaded"}));
}

TEST_F(BroadcastTest, WhatListenersChangeDuringAnEmitTakesEffectFromTheNext) {
    // Declared ahead of the listener that captures it by reference, and filled in below before the
    // first Emit runs that listener.
    Connection later;
    announced.Connect(nullptr, [&](int v) {
        heard.push_back("first" + std::to_string(v));
        if (v == 1) {
            announced.Connect(nullptr, Hear("added"));
            later.Disconnect();
        }
    });
    later = announced.Connect(nullptr, Hear("later"));
    announced.Emit(1);
    announced.Emit(2);
    // In the first Emit "later" is still called though already disconnected, and "added" is not
    // called though already connected. Both changes show from the second.
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "later1", "first2", "added2"}));
}

TEST_F(BroadcastTest, AListenerDisconnectingItselfHearsThatEmitToTheEndAndNoMore) {
    Connection self;
    self = announced.Connect(nullptr, [&](int v) {
        // Disconnecting comes first on purpose: the function still uses its captures afterwards,
        // so the broadcast may not destroy it while it is running.
        self.Disconnect();
        heard.push_back("self" + std::to_string(v));
    });
    announced.Connect(nullptr, Hear("other"));
    announced.Emit(1);
    announced.Emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "other1", "other2"}));
}

TEST_F(BroadcastTest, AListenerWhoseOwnerIsGoneIsSkippedAndLetGo) {
    Owner* kept = NewOwner("kept");
    Owner* doomed = NewOwner("doomed");
    Owner* hidden = NewOwner("hidden");
    hidden->gameObject()->SetActive(false);
    auto token = std::make_shared<int>(0);  // held by the doomed listener while it is kept
    announced.Connect(doomed, [this, token](int v) { heard.push_back("doomed" + std::to_string(v)); });
    announced.Connect(kept, Hear("kept"));
    announced.Connect(hidden, Hear("hidden"));  // a hidden object still lives
    announced.Emit(1);

    rt.Destroy(doomed->gameObject());
    announced.Emit(2);  // destruction waits for the frame's end: still heard
    rt.Frame(1.0 / 60);
    // One count is the test's own token and one is the listener's copy. The frame that destroyed
    // the owner did not release the listener; the next Emit does.
    ASSERT_EQ(token.use_count(), 2);
    announced.Emit(3);
    EXPECT_EQ(token.use_count(), 1) << "the listener of a gone owner is dropped, not kept forever";
    announced.Emit(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"doomed1", "kept1", "hidden1", "doomed2", "kept2", "hidden2",
                                               "kept3", "hidden3", "kept4", "hidden4"}));
}

TEST_F(BroadcastTest, ObjectsBuiltAndDestroyedOverAndOverLeaveNoListenersBehind) {
    auto token = std::make_shared<int>(0);
    for (int round = 0; round < 50; ++round) {
        Owner* window = NewOwner("window");
        // Each Connect drops the listener of the round before, whose owner the last frame
        // destroyed. Without that, the count after 50 rounds would be 51 instead of 2.
        announced.Connect(window, [token](int) {});
        rt.Destroy(window->gameObject());
        rt.Frame(1.0 / 60);
    }
    // Connecting lets the gone go as well, with no Emit in between.
    EXPECT_EQ(token.use_count(), 2) << "only the last one, gone since the last Connect, is still held";
    announced.Emit(0);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(BroadcastTest, DisconnectEndsOneListenerAndIsHarmlessTwiceOrAfterTheBroadcastEnded) {
    Connection a = announced.Connect(nullptr, Hear("a"));
    announced.Connect(nullptr, Hear("b"));
    Connection none;
    none.Disconnect();  // never connected
    a.Disconnect();
    a.Disconnect();
    announced.Emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1"}));

    Connection outlived;
    {
        Broadcast<int> shortLived;
        outlived = shortLived.Connect(nullptr, Hear("x"));
    }
    // A Connection may outlive its broadcast, so it must be able to tell that the broadcast has
    // ended without reading it.
    outlived.Disconnect();  // the broadcast is gone: nothing to end, nothing touched
}

TEST_F(BroadcastTest, AnEmitInsideAnEmitWalksEveryListenerBeforeTheOuterGoesOn) {
    Connection cut;
    announced.Connect(nullptr, Hear("a"));
    announced.Connect(nullptr, [&](int v) {
        heard.push_back("b" + std::to_string(v));
        // The check on the value also stops the recursion: only the Emit of 1 starts another.
        if (v == 1) {
            announced.Connect(nullptr, Hear("new"));  // connected before the inner Emit began
            announced.Emit(2);
        }
        if (v == 2) cut.Disconnect();  // after the outer Emit began: the outer still calls it
    });
    cut = announced.Connect(nullptr, Hear("c"));
    announced.Emit(1);
    announced.Emit(3);
    // The inner Emit of 2 calls "new", connected before it began, and still calls "c", which "b"
    // cut during it. The outer one then finishes its own list with c1 and leaves "new" out. By the
    // Emit of 3 both changes hold for good.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2", "c2", "new2", "c1", "a3", "b3", "new3"}));
}

TEST_F(BroadcastTest, TheBroadcastMayEndDuringItsOwnEmit) {
    auto owned = std::make_unique<Broadcast<int>>();
    owned->Connect(nullptr, [&](int v) {
        heard.push_back("ends" + std::to_string(v));
        // This destroys the broadcast while its Emit is on the stack. The listener after it must
        // still be called, so Emit has to walk a list that outlives the object and may not touch
        // its members afterwards.
        owned.reset();
    });
    owned->Connect(nullptr, Hear("after"));
    owned->Emit(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"ends1", "after1"}));
}

// Two interfaces, so that the second sits at another address than the component itself.
class Named {
public:
    virtual std::string Name() const = 0;

protected:
    // Protected and not virtual, so nobody can delete an object through the interface; its
    // lifetime stays with the runtime.
    ~Named() = default;
};
class Counted {
public:
    virtual int Count() const = 0;

protected:
    ~Counted() = default;
};
// Counted comes last among the bases, so a pointer to it differs from the component's own address,
// and a reference that merely reinterpreted the component pointer would fail.
class Both : public Component, public Named, public Counted {
public:
    std::string Name() const override { return "both"; }
    int Count() const override { return 7; }
};

TEST(InterfaceRefTest, AnswersTheInterfaceWhileTheObjectLivesAndNullptrOnceItIsGone) {
    Runtime rt;
    Both* both = rt.CreateObject("both")->AddComponent<Both>();
    InterfaceRef<Named> named(both);
    InterfaceRef<Counted> counted(both);
    // The static_cast applies the base offset, which gives the exact address that Get has to
    // return.
    ASSERT_EQ(counted.Get(), static_cast<Counted*>(both));
    EXPECT_EQ(named->Name(), "both");
    EXPECT_EQ(counted->Count(), 7);
    EXPECT_TRUE(counted.Is(both));
    EXPECT_FALSE(InterfaceRef<Counted>().Is(both));
    EXPECT_FALSE(InterfaceRef<Counted>(nullptr));

    both->gameObject()->SetActive(false);
    EXPECT_TRUE(counted) << "hidden is not gone";
    rt.Destroy(both->gameObject());
    // The references turn null only after this frame, since Destroy by itself just marks the
    // object for the frame's end.
    rt.Frame(1.0 / 60);
    EXPECT_EQ(named.Get(), nullptr);
    EXPECT_EQ(counted.Get(), nullptr);
    EXPECT_FALSE(counted);
    // A new object in the freed slot is not the old one.
    rt.CreateObject("again")->AddComponent<Both>();
    EXPECT_EQ(counted.Get(), nullptr);
}

}  // namespace
}  // namespace mi
