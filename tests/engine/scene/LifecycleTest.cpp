/*
 * Checks the order and number of hooks that behaviours receive as objects are built, activated,
 * stepped and destroyed, and how components and objects are found. Recorders write each hook they
 * receive into a log that belongs to the world, so a test with a second world gets a separate
 * list. Most family tests instantiate a parent and child, clear the log, make one change or step
 * some frames, and compare the new entries. Clearing matters, since the hooks of instantiation are
 * otherwise still in the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "tests/support/EngineTest.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Prefab;
using engine::Ref;
using engine::World;

namespace {

// The hooks received, in order, kept by the test's own world.
struct HookLog {
    // Taking a World lets Service<HookLog>() make the log for a world on request. The world itself
    // is not needed here.
    explicit HookLog(World&) {}
    std::vector<std::string> calls;
};

// Writes "<object>.<hook>" for every hook it receives.
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The object's name comes first, so one list can show the order across several objects.
    void Note(const std::string& hook) {
        world().Service<HookLog>().calls.push_back(name() + "." + hook);
    }
};

// Looks for its peers in Awake, as game components do.
class PeerFinder : public Behaviour {
public:
    // The answers are kept from the moment of Awake. A lookup made later by the test could not
    // show whether the peers existed by then.
    void Awake() override {
        recorderSeen = static_cast<bool>(FindObjectOfType<Recorder>());
        // Passing true includes inactive objects, so a child built inactive can be found as well.
        childSeen = static_cast<bool>(GetComponentInChildren<Recorder>(true));
    }
    bool recorderSeen = false;
    bool childSeen = false;
};

// Each keeps one per-frame hook of its own and leaves the others empty.
class FixedUpdateOnly final : public Behaviour {
public:
    void FixedUpdate() override { world().Service<HookLog>().calls.push_back(name() + ".Fixed"); }
};
class LateUpdateOnly final : public Behaviour {
public:
    void LateUpdate() override { world().Service<HookLog>().calls.push_back(name() + ".Late"); }
};
// Keeps no hook, so it is a behaviour that the per-frame passes have no reason to call.
class Idle final : public Behaviour {};

class LifecycleTest : public testing_support::EngineTest {
protected:
    std::vector<std::string>& calls() { return world().Service<HookLog>().calls; }
};

// A parent with a recorder and a peer finder, and a child with a recorder.
Prefab Family(bool childActive) {
    // The flag is captured by value because the builder runs after Family has returned.
    return Prefab("Family", [childActive](World& world) -> GameObject& {
        GameObject& parent = world.scene().CreateGameObject("parent");
        // The finder is added first, before there is a child or a recorder. If components woke as
        // they were added during a build, it would find nothing.
        parent.AddComponent<PeerFinder>();
        GameObject& child = world.scene().CreateGameObject("child", &parent.transform());
        child.AddComponent<Recorder>();
        // Switched off while the build is still going on, so the child's recorder does not wake
        // with the rest.
        child.SetActive(childActive);
        // Added after the child's recorder, which makes creation order differ from the order in
        // the hierarchy. The tests can then tell which of the two a pass follows.
        parent.AddComponent<Recorder>();
        return parent;
    });
}

TEST_F(LifecycleTest, InstantiateWakesTheWholeTemplateAfterItIsBuilt) {
    GameObject& family = scene().Instantiate(Family(true));
    EXPECT_TRUE(family.GetComponent<PeerFinder>()->recorderSeen);
    EXPECT_TRUE(family.GetComponent<PeerFinder>()->childSeen);
    // Creation order: the child's recorder was added before the parent's.
    EXPECT_EQ(calls(), (std::vector<std::string>{"child.Awake", "child.OnEnable", "parent.Awake",
                                                 "parent.OnEnable"}));
    calls().clear();
    sim().StepFrames(1);
    // 1/60 s is less than one 0.02 s physics step, so no FixedUpdate yet.
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"child.Start", "parent.Start", "child.Update",
                                        "parent.Update", "child.LateUpdate", "parent.LateUpdate"}));
    calls().clear();
    // Two frames make 0.033 s, which allows one physics step. It comes before the updates of the
    // frame, and Start does not come again.
    sim().StepFrames(1);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"child.FixedUpdate", "parent.FixedUpdate", "child.Update",
                                        "parent.Update", "child.LateUpdate", "parent.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedUpdate) {
    sim::SimOptions options;
    // A 0.05 s frame is longer than a physics step, so the very first frame already has fixed
    // updates. The fixture's 1/60 s frames could not show this order.
    options.frameSeconds = 0.05f;
    sim::SimWorld slow(options);
    slow.scene().Instantiate(Family(true));
    std::vector<std::string>& slowCalls = slow.world().Service<HookLog>().calls;
    slowCalls.clear();
    slow.StepFrames(1);
    // Stops the test here if hooks are missing, before the list is read by index.
    ASSERT_GE(slowCalls.size(), 4u);
    EXPECT_EQ(slowCalls[0], "child.Start");
    EXPECT_EQ(slowCalls[1], "parent.Start");
    EXPECT_EQ(slowCalls[2], "child.FixedUpdate");
}

TEST_F(LifecycleTest, AnInactivePartWakesWhenItIsActivatedLater) {
    GameObject& family = scene().Instantiate(Family(false));
    EXPECT_EQ(calls(), (std::vector<std::string>{"parent.Awake", "parent.OnEnable"}));
    // Gets the parent's Start out of the way, so the next Start in the log can only be the
    // child's.
    sim().StepFrames(2);
    calls().clear();

    GameObject& child = family.transform().GetChild(0).gameObject();
    child.SetActive(true);
    // Awake and OnEnable come inside SetActive, while Start waits for the next frame.
    EXPECT_EQ(calls(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    calls().clear();
    sim().StepFrames(1);
    EXPECT_EQ(calls().front(), "child.Start");

    calls().clear();
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}))
        << "Awake and Start run once";
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtree) {
    GameObject& family = scene().Instantiate(Family(true));
    sim().StepFrames(1);
    calls().clear();
    family.SetActive(false);
    // Disabling goes from the parent down, unlike waking, which follows the order in which
    // components were created.
    EXPECT_EQ(calls(), (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(family.transform().GetChild(0).gameObject().activeInHierarchy());
    calls().clear();
    sim().StepFrames(3);
    EXPECT_TRUE(calls().empty()) << "no updates while inactive";
    EXPECT_FALSE(scene().FindObjectOfType<Recorder>()) << "finding skips inactive objects";
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesButKeepsItsHooks) {
    GameObject& family = scene().Instantiate(Family(true));
    auto recorder = family.GetComponent<Recorder>();
    // Switched off before the first frame, so its Start is still to come.
    recorder->enabled = false;
    calls().clear();
    sim().StepFrames(3);
    // rfind with position 0 looks for the text at the very beginning, so this says that no entry
    // starts with "parent".
    for (const auto& call : calls())
        EXPECT_EQ(call.rfind("parent", 0), std::string::npos) << call;
    recorder->enabled = true;
    calls().clear();
    sim().StepFrames(1);
    // The child started in the earlier frames, which leaves the parent's Start as the first entry.
    EXPECT_EQ(calls()[0], "parent.Start") << "Start waits for the first enabled frame";
}

TEST_F(LifecycleTest, DestroyTakesEffectAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject& family = scene().Instantiate(Family(true));
    // These refs turn empty when their target is destroyed. The plain reference to the family has
    // no such check.
    Ref<GameObject> parent(family);
    Ref<GameObject> child(family.transform().GetChild(0).gameObject());
    Ref<Recorder> childRecorder = child->GetComponent<Recorder>();
    std::size_t objectsBefore = scene().objectCount();
    calls().clear();

    scene().Destroy(family);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_FALSE(childRecorder);
    // Going through an empty ref throws before Note is entered, so nothing is added to the log.
    EXPECT_THROW(childRecorder->Note("x"), engine::NullReferenceError);
    // The whole subtree is disabled first and only then told of its destruction, the parent ahead
    // of the child in both rounds.
    EXPECT_EQ(calls(), (std::vector<std::string>{"parent.OnDisable", "child.OnDisable",
                                                 "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), objectsBefore) << "memory lives to the end of the frame";
    calls().clear();
    sim().StepFrames(1);
    EXPECT_TRUE(calls().empty());
    // The end of the frame frees two objects, the parent and the child.
    EXPECT_EQ(scene().objectCount(), objectsBefore - 2);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject& family = scene().Instantiate(Family(true));
    Ref<GameObject> parent(family);
    scene().Destroy(family, 1.0f);
    // Set after the delay was requested: the countdown follows game time as it passes, not a
    // moment fixed in real time.
    world().time().SetTimeScale(0.5f);
    sim().StepSeconds(1.9f);
    EXPECT_TRUE(parent) << "0.95 s of game time so far";
    // Now 2.1 s of real time at half speed make 1.05 s, past the delay of one second.
    sim().StepSeconds(0.2f);
    EXPECT_FALSE(parent);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheRest) {
    GameObject& family = scene().Instantiate(Family(true));
    Ref<Recorder> recorder = family.GetComponent<Recorder>();
    calls().clear();
    scene().Destroy(*recorder);
    EXPECT_FALSE(recorder);
    // The lookup stops finding the component at once, in the same frame.
    EXPECT_FALSE(family.GetComponent<Recorder>());
    EXPECT_TRUE(family.GetComponent<PeerFinder>());
    // The child's recorder hears nothing, as its object is not touched.
    EXPECT_EQ(calls(), (std::vector<std::string>{"parent.OnDisable", "parent.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsThatNeverWokeGetNoDestroyHook) {
    GameObject& family = scene().Instantiate(Family(false));
    calls().clear();
    scene().Destroy(family);
    // The child was built inactive and did not wake, so its recorder gets neither OnDisable nor
    // OnDestroy. The parent's did wake and gets both.
    EXPECT_EQ(calls(), (std::vector<std::string>{"parent.OnDisable", "parent.OnDestroy"}));
}

class Thrower : public Behaviour {
public:
    void Update() override {
        Ref<GameObject> nothing;
        // Using the empty ref throws out of Update, the kind of failure a game script would cause.
        nothing->SetActive(false);
    }
};

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedWithTheObjectAndTheFrameGoesOn) {
    GameObject& object = scene().CreateGameObject("Cannon");
    object.AddComponent<Thrower>();
    // Made after the cannon, so its Update comes later in the same pass and shows that the throw
    // did not end the pass.
    GameObject& other = scene().CreateGameObject("other");
    other.AddComponent<Recorder>();
    calls().clear();
    sim().StepFrames(2);
    EXPECT_EQ(world().caughtErrors(), 2);
    // One entry for each of the two frames: the behaviour is still called after its first failure.
    EXPECT_EQ(world().log().CountContaining("exception in Update of Cannon"), 2u);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "other.Update"), 2);
    ExpectCaughtErrors(2);
}

TEST_F(LifecycleTest, ComponentsAddedOutsideABuildWakeAtOnce) {
    GameObject& object = scene().CreateGameObject("solo");
    object.AddComponent<Recorder>();
    // There is no build to wait for here, so both hooks have run by the time AddComponent returns.
    EXPECT_EQ(calls(), (std::vector<std::string>{"solo.Awake", "solo.OnEnable"}));
}

TEST_F(LifecycleTest, FindingFollowsCreationOrderAndSkipsInactiveAndDestroyed) {
    GameObject& a = scene().CreateGameObject("a");
    GameObject& b = scene().CreateGameObject("b");
    GameObject& c = scene().CreateGameObject("c");
    // The objects were made as a, b, c but the components are added as c, a, b, so the result
    // shows which order the search follows.
    c.AddComponent<Recorder>();
    a.AddComponent<Recorder>();
    b.AddComponent<Recorder>();
    auto all = scene().FindObjectsOfType<Recorder>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "c") << "creation order of the components";
    c.SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>()->name(), "a");
    // Destroyed objects drop out of the search at once, with no frame stepped in between.
    scene().Destroy(a);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>()->name(), "b");
    EXPECT_EQ(scene().Find("b"), Ref<GameObject>(b));
    EXPECT_FALSE(scene().Find("a"));
    EXPECT_FALSE(scene().Find("c")) << "inactive";
    b.tag = "Ball";
    EXPECT_EQ(scene().FindGameObjectsWithTag("Ball").size(), 1u);
}

TEST_F(LifecycleTest, ChildrenSearchesSkipInactivePartsUnlessAsked) {
    GameObject& root = scene().CreateGameObject("root");
    GameObject& hidden = scene().CreateGameObject("hidden", &root.transform());
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    EXPECT_FALSE(root.GetComponentInChildren<Recorder>());
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true)->name(), "hidden");
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The search upwards begins at the object itself, so it finds the object's own transform, even
    // though the object is inactive.
    EXPECT_EQ(hidden.GetComponentInParent<engine::Transform>().Get(), &hidden.transform());
}

// Passes skip the hooks a behaviour leaves empty; the ones it keeps come every time, on every
// object of the class, also on one made after the others were found idle.
TEST_F(LifecycleTest, EveryPassCallsTheHooksABehaviourKeeps) {
    // The four behaviours share the object's name. The one-hook classes write "Fixed" and "Late",
    // which keeps their entries apart from the recorder's "FixedUpdate" and "LateUpdate".
    auto make = [this](const std::string& name) {
        GameObject& object = scene().CreateGameObject(name);
        object.AddComponent<FixedUpdateOnly>();
        object.AddComponent<LateUpdateOnly>();
        object.AddComponent<Idle>();
        object.AddComponent<Recorder>();
    };
    make("a");
    sim().StepFrames(3);
    make("b");
    // Cleared after b is made, so the counts of both objects cover the same five frames.
    calls().clear();
    sim().StepFrames(5);
    auto count = [this](const std::string& call) {
        // Compares whole entries, so "a.Late" does not count "a.LateUpdate" as well.
        return std::count(calls().begin(), calls().end(), call);
    };
    for (const std::string object : {"a", "b"}) {
        SCOPED_TRACE(object);
        struct Case {
            std::string hook;      // written by the one-hook behaviours
            std::string recorded;  // the same pass as the recorder, which keeps every hook
        };
        for (const Case& c : {Case{"Fixed", "FixedUpdate"}, Case{"Late", "LateUpdate"}}) {
            // The recorder serves as the measure, so the number of physics steps in five frames
            // need not be known here.
            EXPECT_EQ(count(object + "." + c.hook), count(object + "." + c.recorded)) << c.hook;
        }
        EXPECT_EQ(count(object + ".Update"), 5);
        EXPECT_EQ(count(object + ".LateUpdate"), 5);
        // Without this, the comparison above would also hold if no fixed pass had run and both
        // counts were 0.
        EXPECT_GT(count(object + ".FixedUpdate"), 0);
    }
}

// Final types are matched by their exact type, others by a cast; the two kinds of lookup agree
// on every object, with other final types beside them and after one is destroyed.
TEST_F(LifecycleTest, LookupsOfFinalAndOpenTypesFindTheSameComponents) {
    GameObject& root = scene().CreateGameObject("root");
    GameObject& child = scene().CreateGameObject("child", &root.transform());
    root.AddComponent<Idle>();
    root.AddComponent<LateUpdateOnly>();
    child.AddComponent<FixedUpdateOnly>();
    // The first of two components of this type on the child. A single lookup has to return this
    // one, not the second.
    auto& late = child.AddComponent<LateUpdateOnly>();
    child.AddComponent<LateUpdateOnly>();

    struct Case {
        const char* what;
        Behaviour* found;
        Behaviour* expected;
    };
    // Pointers are compared, so a lookup must return that very component and not just one of the
    // right type.
    const std::vector<Case> cases = {
        {"final type on its object", child.GetComponent<LateUpdateOnly>().Get(), &late},
        {"final type not on the object", child.GetComponent<Idle>().Get(), nullptr},
        {"final type from a child up", child.GetComponentInParent<Idle>().Get(),
         root.GetComponent<Idle>().Get()},
        {"open base type", child.GetComponent<Behaviour>().Get(),
         child.GetComponent<FixedUpdateOnly>().Get()},
        {"final type in children, parent first",
         root.GetComponentInChildren<LateUpdateOnly>().Get(),
         root.GetComponent<LateUpdateOnly>().Get()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
    EXPECT_EQ(child.GetComponents<LateUpdateOnly>().size(), 2u);
    // One on the root and two on the child.
    EXPECT_EQ(root.GetComponentsInChildren<LateUpdateOnly>().size(), 3u);
    // The fixed-update one and the two late-update ones. The transform is a component but not a
    // behaviour, so it is not counted.
    EXPECT_EQ(child.GetComponents<Behaviour>().size(), 3u);
    EXPECT_EQ(child.GetComponent<engine::Transform>().Get(), &child.transform());

    scene().Destroy(late);
    // Just the address is compared here; the destroyed component is not used.
    EXPECT_NE(child.GetComponent<LateUpdateOnly>().Get(), &late) << "destroyed";
    EXPECT_TRUE(child.GetComponent<LateUpdateOnly>()) << "the second one";
    EXPECT_EQ(child.GetComponents<LateUpdateOnly>().size(), 1u);
}

}  // namespace
