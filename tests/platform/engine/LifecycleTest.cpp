// The order in which the runtime calls a component's hooks, recorded while stepping frames
// by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace mi {
namespace {

// Steps a Runtime by hand and checks in which order component hooks fire, when destruction and
// scene loads take effect, and how frame time is capped and scaled. Recorder components append one
// labelled entry per hook to this shared list, and tests compare it with the exact sequence they
// expect, often clearing it first so that only the step under test shows. Frames run only when a
// test calls Frame, so what is logged before the first call comes from the creating or showing
// call itself. Some tests make a fresh Runtime per case, and their expected numbers need the frame
// count to start over with it.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { g_calls.push_back(label_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label_ + ".OnEnable"); }
    // Start, Update and LateUpdate carry the frame number, so an expected list pins the frame as
    // well as the order. The other hooks have no number; the waiting-component test relies on the
    // '@' to tell the two kinds apart.
    void Start() override { g_calls.push_back(label_ + ".Start@" + std::to_string(Time::frameCount)); }
    void Update() override { g_calls.push_back(label_ + ".Update@" + std::to_string(Time::frameCount)); }
    void LateUpdate() override { g_calls.push_back(label_ + ".LateUpdate@" + std::to_string(Time::frameCount)); }
    void OnDisable() override { g_calls.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label_ + ".OnDestroy"); }

private:
    std::string label_;
};

// Looks for its sibling in Awake: it must already be there when a template is built.
class SiblingFinder : public Component {
public:
    // The child is created after this component is added, so the count is above zero only if Awake
    // is held back until the template's build function has finished.
    void Awake() override { foundSibling = gameObject()->transform()->childCount() > 0; }
    bool foundSibling = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list is a global and outlives each test, while googletest builds a new fixture, and so a
    // new Runtime, for each one. Without the clear, entries from an earlier test would stand at
    // the front of the next expected list.
    void SetUp() override { g_calls.clear(); }
    Runtime rt;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndStartWaitsForTheNextFrame) {
    GameObject* obj = rt.CreateObject("a");
    obj->AddComponent<Recorder>("a");
    // Adding to an active object runs Awake and OnEnable inside AddComponent, before any frame.
    // Start is left for the next frame, where it comes ahead of the first Update and is not
    // repeated in frame 2.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    rt.Frame(1.0 / 60);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start@1", "a.Update@1",
                                                 "a.LateUpdate@1", "a.Update@2", "a.LateUpdate@2"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    class Spawner : public Component {
    public:
        void Update() override {
            // The frame check makes this spawn once; without it a second "late" would appear in
            // frame 2 and add its own entries.
            if (Time::frameCount == 1) gameObject()->runtime()->CreateObject("late")->AddComponent<Recorder>("late");
        }
    };
    rt.CreateObject("s")->AddComponent<Spawner>();
    rt.Frame(0.016);
    // The new component wakes at once, in the middle of frame 1, but gets no Start, Update or
    // LateUpdate from that frame, not even the LateUpdate pass that was still to come.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    rt.Frame(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start@2", "late.Update@2",
                                                 "late.LateUpdate@2"}));
}

TEST_F(LifecycleTest, TemplateTreeExistsBeforeAnyAwake) {
    // The order inside the builder matters: the finder is added first and the child second. With
    // the two swapped, the test would pass even if Awake ran straight from AddComponent.
    Template t{"parent", [](GameObject& root) {
                   root.AddComponent<SiblingFinder>();
                   root.runtime()->CreateObject("child", root.transform());
               }};
    GameObject* obj = rt.Instantiate(t, {1, 2, 0});
    EXPECT_TRUE(obj->GetComponent<SiblingFinder>()->foundSibling);
    EXPECT_EQ(obj->transform()->position(), (Vec3{1, 2, 0}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAndStartsOnlyWhenShown) {
    GameObject* obj = rt.CreateObject("hidden");
    // Hiding comes before AddComponent, so the component has never been awake. Even Awake is then
    // postponed until the object is shown, and frame 1 leaves the list empty.
    obj->SetActive(false);
    obj->AddComponent<Recorder>("h");
    rt.Frame(0.016);
    EXPECT_TRUE(g_calls.empty());
    obj->SetActive(true);
    rt.Frame(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start@2", "h.Update@2",
                                                 "h.LateUpdate@2"}));
    // From here the component has already woken and started, so hiding and showing it gives only
    // the OnDisable and OnEnable pair, with no second Awake.
    g_calls.clear();
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h.OnDisable", "h.OnEnable"}));
}

// Frames with nothing new to start skip the components waiting to start; each way a waiting
// component can become ready must still start it at the next frame, however many quiet
// frames came before.
TEST_F(LifecycleTest, AWaitingComponentStartsAtTheFrameAfterWhateverMadeItReady) {
    struct Case {
        const char* name;
        std::function<Component*(Runtime&)> make;  // the component, not yet ready to start
        std::function<void(Component*)> ready;      // what makes it ready
    };
    const Case cases[] = {
        {"its object shown",
         [](Runtime& r) {
             GameObject* o = r.CreateObject("o");
             o->SetActive(false);
             return o->AddComponent<Recorder>("c");
         },
         [](Component* c) { c->gameObject()->SetActive(true); }},
        {"its parent shown",
         [](Runtime& r) {
             GameObject* parent = r.CreateObject("p");
             parent->SetActive(false);
             return r.CreateObject("o", parent->transform())->AddComponent<Recorder>("c");
         },
         [](Component* c) { c->transform()->parent()->gameObject()->SetActive(true); }},
        {"moved under a shown parent",
         [](Runtime& r) {
             GameObject* hidden = r.CreateObject("hidden");
             hidden->SetActive(false);
             // The shown object is found again by name when the component is made ready, because
             // the two functions of a case share only the component pointer.
             r.CreateObject("shown");
             return r.CreateObject("o", hidden->transform())->AddComponent<Recorder>("c");
         },
         [](Component* c) { c->transform()->SetParent(c->gameObject()->runtime()->Find("shown")->transform(), false); }},
        {"shown again, hidden after it woke and before its first frame",
         [](Runtime& r) {
             // The object is active when the component is added, so Awake and OnEnable have run;
             // only Start is still owed when it is hidden.
             Component* c = r.CreateObject("o")->AddComponent<Recorder>("c");
             c->gameObject()->SetActive(false);
             return c;
         },
         [](Component* c) { c->gameObject()->SetActive(true); }},
        {"enabled",
         [](Runtime& r) {
             Component* c = r.CreateObject("o")->AddComponent<Recorder>("c");
             c->SetEnabled(false);
             return c;
         },
         [](Component* c) { c->SetEnabled(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Runtime r;
        Component* c = k.make(r);
        // Five quiet frames bring the count to 5, so the frame after the component becomes ready
        // is number 6, the one in the expected entries.
        for (int i = 0; i < 5; ++i) r.Frame(0.016);
        g_calls.clear();
        k.ready(c);
        r.Frame(0.016);
        const std::vector<std::string> want = {"c.Start@6", "c.Update@6", "c.LateUpdate@6"};
        std::vector<std::string> got;
        // The cases differ in their unnumbered hooks: an object hidden from the beginning gets
        // Awake and OnEnable when shown, one that woke earlier only OnEnable. Keeping just the
        // entries with '@' lets one expected list serve them all.
        for (const std::string& call : g_calls) {
            if (call.find('@') != std::string::npos) got.push_back(call);
        }
        EXPECT_EQ(got, want);
    }
}

// Only components whose class has an Update are walked each frame; one declared by a class
// between Component and the one added counts.
TEST_F(LifecycleTest, AnUpdateDeclaredByAnIntermediateClassRuns) {
    class Counting : public Component {
    public:
        void Update() override { ++updates; }
        void LateUpdate() override { ++lateUpdates; }
        int updates = 0;
        int lateUpdates = 0;
    };
    // Leaf overrides Start alone. A check that looked only at the class passed to AddComponent
    // would miss the Update and LateUpdate it inherits from Counting.
    class Leaf : public Counting {
    public:
        void Start() override { started = true; }
        bool started = false;
    };
    Leaf* leaf = rt.CreateObject("leaf")->AddComponent<Leaf>();
    for (int i = 0; i < 3; ++i) rt.Frame(0.016);
    EXPECT_TRUE(leaf->started);
    // Three frames give three updates, not two, because Start and the first Update share frame 1.
    EXPECT_EQ(leaf->updates, 3);
    EXPECT_EQ(leaf->lateUpdates, 3);
}

// A template may show an object that already waits hidden in the scene; that object wakes
// with the new tree, once it is built.
TEST_F(LifecycleTest, HiddenObjectShownWhileATemplateIsBuiltWakesWithTheTree) {
    GameObject* hidden = rt.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("h");
    Template t{"shower", [hidden](GameObject& root) {
                   root.AddComponent<Recorder>("t");
                   hidden->SetActive(true);
               }};
    rt.Instantiate(t, {});
    // Waking goes through the new tree first and then the object it showed, even though SetActive
    // was called while the tree was still being built.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Awake", "t.OnEnable", "h.Awake", "h.OnEnable"}));
    rt.Frame(0.016);
    // Within the frame the order turns round: h was added before t, and it goes first in Start,
    // Update and LateUpdate, whatever order they woke in.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Awake", "t.OnEnable", "h.Awake", "h.OnEnable", "h.Start@1",
                                                 "t.Start@1", "h.Update@1", "t.Update@1", "h.LateUpdate@1",
                                                 "t.LateUpdate@1"}));
}

TEST_F(LifecycleTest, HidingAParentReachesTheWholeSubtreeButNotASelfHiddenChild) {
    GameObject* parent = rt.CreateObject("p");
    GameObject* child = rt.CreateObject("c", parent->transform());
    GameObject* hiddenChild = rt.CreateObject("hc", parent->transform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    hiddenChild->AddComponent<Recorder>("hc");
    // This child gets its OnDisable here, before the list is cleared. Hiding and showing the
    // parent must then call nothing on it, since its own flag keeps it inactive throughout.
    hiddenChild->SetActive(false);
    g_calls.clear();
    parent->SetActive(false);
    // Hiding the parent changes what the child is in the hierarchy but not its own flag, and that
    // kept flag is what brings it back when the parent is shown.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
    EXPECT_FALSE(hiddenChild->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndTearsDownChildrenFirst) {
    GameObject* parent = rt.CreateObject("p");
    GameObject* child = rt.CreateObject("c", parent->transform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    // This frame uses up both Start calls, so the list checked below holds only updates and
    // teardown.
    rt.Frame(0.016);
    g_calls.clear();
    rt.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    rt.Frame(0.016);
    // An object marked for destruction between frames still gets a full Update and LateUpdate in
    // the next one. Teardown then finishes the child, OnDisable and OnDestroy, before it touches
    // the parent.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update@2", "c.Update@2", "p.LateUpdate@2", "c.LateUpdate@2",
                                                 "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rt.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    GameObject* obj = rt.CreateObject("x");
    Ref<GameObject> ref(obj);
    rt.Destroy(obj, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) rt.Frame(1.0 / 60);
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    for (int i = 0; i < 100; ++i) rt.Frame(1.0 / 60);
    EXPECT_TRUE(ref) << "a frozen game keeps its timed destructions waiting";
    Time::timeScale = 1;
    // The 30th counted frame reaches 0.5 s, give or take float rounding; the 31st, at about 0.517
    // s, is clearly past it. The 100 frames at time scale 0 added nothing.
    rt.Frame(1.0 / 60);
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DelayedDestroyAskedForDuringAFrameCountsFromTheNextFrame) {
    class SelfDestruct : public Component {
    public:
        float delay = 0;
        void Update() override {
            if (Time::frameCount == 1) gameObject()->runtime()->Destroy(gameObject(), delay);
        }
    };
    struct Case {
        float delay;
        int lastFrameAlive;  // the object is gone at the end of this frame
    };
    // Frames of 0.1 s: a delay ends in the first frame by whose end that much time has
    // passed since the frame it was asked for in.
    // 0.3 s is three frames, however the float sums round.
    for (const Case c : {Case{0, 1}, Case{0.05f, 2}, Case{0.1f, 2}, Case{0.25f, 4}, Case{0.3f, 4}}) {
        SCOPED_TRACE(c.delay);
        Runtime fresh;
        GameObject* obj = fresh.CreateObject("x");
        obj->AddComponent<SelfDestruct>()->delay = c.delay;
        Ref<GameObject> ref(obj);
        int gone = 0;
        // Stops at the first frame that leaves the handle empty. If the object outlived six
        // frames, gone would stay 0, which matches none of the cases.
        for (int i = 1; i <= 6 && !gone; ++i) {
            fresh.Frame(0.1);
            if (!ref) gone = i;
        }
        EXPECT_EQ(gone, c.lastFrameAlive);
    }
}

TEST_F(LifecycleTest, HandleStaysGoneWhenItsSlotIsReused) {
    GameObject* first = rt.CreateObject("first");
    Ref<GameObject> ref(first);
    rt.Destroy(first);
    rt.Frame(0.016);
    // Ten new objects give the runtime the chance to reuse the place the first one left. The old
    // handle must stay empty rather than point to a newcomer.
    for (int i = 0; i < 10; ++i) rt.CreateObject("other");
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyIsFlushedInTheSameFrame) {
    class Chain : public Component {
    public:
        Ref<GameObject> next;
        void OnDestroy() override {
            // This request arrives while the end-of-frame destruction is already under way, so
            // that pass has to pick up what is added to it; b must be gone after the same single
            // Frame call.
            if (next) gameObject()->runtime()->Destroy(next.Get());
        }
    };
    GameObject* a = rt.CreateObject("a");
    GameObject* b = rt.CreateObject("b");
    a->AddComponent<Chain>()->next = Ref<GameObject>(b);
    Ref<GameObject> bRef(b);
    rt.Destroy(a);
    rt.Frame(0.016);
    EXPECT_FALSE(bRef);
}

// Teardown hooks that make things: a child placed under the dying object, a component added
// to it, an object made while the whole scene goes. Each ends with what was torn down.
TEST_F(LifecycleTest, WhatTeardownHooksMakeEndsWithWhatIsTornDown) {
    class Maker : public Component {
    public:
        enum class What { Child, Component, Object } what = What::Child;
        void OnDestroy() override {
            Runtime* r = gameObject()->runtime();
            switch (what) {
                case What::Child: r->CreateObject("made", transform())->AddComponent<Recorder>("made"); break;
                case What::Component: gameObject()->AddComponent<Recorder>("made"); break;
                // Unlike the other two, this object has no tie to the dying one, so it is tried
                // only with a scene load, where the whole scene goes.
                case What::Object: r->CreateObject("made")->AddComponent<Recorder>("made"); break;
            }
        }
    };
    struct Case {
        const char* name;
        Maker::What what;
        bool bySceneLoad;
    };
    const Case cases[] = {
        {"child", Maker::What::Child, false},
        {"component", Maker::What::Component, false},
        {"object during a scene load", Maker::What::Object, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime fresh;
        fresh.RegisterScene("empty", [](Runtime&) {});
        GameObject* obj = fresh.CreateObject("maker");
        obj->AddComponent<Maker>()->what = c.what;
        fresh.Frame(0.016);
        g_calls.clear();
        if (c.bySceneLoad) {
            // Called between frames and outside any hook, the load happens at once, so no Frame
            // call is needed before the checks. The destroy branch does need one, as destruction
            // waits for the end of a frame.
            fresh.LoadScene("empty");
        } else {
            fresh.Destroy(obj);
            fresh.Frame(0.016);
        }
        // What a teardown hook makes still gets its hooks in matched pairs, but no Start, because
        // it never lives to see a frame.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"made.Awake", "made.OnEnable", "made.OnDisable", "made.OnDestroy"}));
        EXPECT_EQ(fresh.Find("made"), nullptr);
        EXPECT_EQ(fresh.ObjectCount(), 0u);
        fresh.Frame(0.016);
    }
}

TEST_F(LifecycleTest, SceneLoadRequestedDuringAFrameHappensAtItsEnd) {
    int builds = 0;
    rt.RegisterScene("One", [&](Runtime& r) {
        ++builds;
        r.CreateObject("one")->AddComponent<Recorder>("one");
    });
    rt.LoadScene("One");
    EXPECT_EQ(rt.ActiveSceneName(), "One");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.Awake", "one.OnEnable"}));
    class Loader : public Component {
    public:
        void Update() override {
            if (Time::frameCount == 2) gameObject()->runtime()->LoadScene("One");
        }
    };
    rt.Find("one")->AddComponent<Loader>();
    rt.Frame(0.016);  // Start of the loader
    g_calls.clear();
    rt.Frame(0.016);
    EXPECT_EQ(builds, 2);
    // The load is asked for in Update, yet the old object still gets its LateUpdate. It is then
    // torn down completely before the scene's builder runs and wakes the new one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.Update@2", "one.LateUpdate@2", "one.OnDisable",
                                                 "one.OnDestroy", "one.Awake", "one.OnEnable"}));
    // The reload replaces the old object rather than adding a second. The new one has no Loader,
    // since the builder adds only a Recorder.
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

// A scene load asked for by a hook that runs between frames (Awake while a scene is built,
// a focus change) must not tear down the object whose hook is still running: it waits for
// the end of the next frame, as one asked for during a frame does.
TEST_F(LifecycleTest, SceneLoadAskedForByAHookBetweenFramesWaitsForTheNextFrameEnd) {
    class LoadsOnAwake : public Component {
    public:
        void Awake() override {
            gameObject()->runtime()->LoadScene("Two");
            // Writes to the component after asking for the load. Were the load done on the spot,
            // this object would already be destroyed and the write would hit freed memory; the
            // flag also shows that the hook ran to its end.
            awoken = true;
        }
        bool awoken = false;
    };
    class LoadsOnFocus : public Component {
    public:
        void OnApplicationFocus(bool) override {
            gameObject()->runtime()->LoadScene("One");
            focused = true;
        }
        bool focused = false;
    };
    rt.RegisterScene("One", [](Runtime& r) { r.CreateObject("one")->AddComponent<LoadsOnAwake>(); });
    rt.RegisterScene("Two", [](Runtime& r) {
        r.CreateObject("two")->AddComponent<LoadsOnFocus>();
        r.CreateObject("second")->AddComponent<Recorder>("second");
    });
    rt.LoadScene("One");
    // Awake asked for "Two" while "One" was being built, and "One" is still the active scene once
    // LoadScene returns.
    EXPECT_EQ(rt.ActiveSceneName(), "One");
    ASSERT_NE(rt.Find("one"), nullptr);
    EXPECT_TRUE(rt.Find("one")->GetComponent<LoadsOnAwake>()->awoken);
    rt.Frame(0.016);
    EXPECT_EQ(rt.ActiveSceneName(), "Two");
    EXPECT_EQ(rt.Find("one"), nullptr);

    rt.SendApplicationFocus(false);
    EXPECT_EQ(rt.ActiveSceneName(), "Two");
    ASSERT_NE(rt.Find("two"), nullptr);
    EXPECT_TRUE(rt.Find("two")->GetComponent<LoadsOnFocus>()->focused);
    rt.Frame(0.016);
    // Building "One" again runs its Awake, which asks for "Two" once more. That new request must
    // wait for another frame, so "One" is what is active here.
    EXPECT_EQ(rt.ActiveSceneName(), "One");
}

TEST(TimeTest, FrameDeltaIsCappedAndScaled) {
    Runtime rt;
    rt.Frame(5.0);
    // A 5 s frame is cut to the maximum for both deltas, while the real time since startup keeps
    // the full 5 s.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, Time::maximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 5.0);
    Time::timeScale = 0.5f;
    rt.Frame(0.1);
    // 0.1 s at half speed gives 0.05 s; the unscaled delta ignores the time scale and stays at 0.1
    // s.
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
}

}  // namespace
}  // namespace mi
