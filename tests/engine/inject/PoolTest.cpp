/*
 * Follows pooled tokens from their first construction through spawning, despawning and reuse.
 * Loading the scene injects the spawner with a factory, which makes the pool build its first
 * members; the tests then drive the factory and read the journal, the pool's counts and the
 * members' state. Tests that need other settings bind a second pool in a container of their own,
 * nested in the spawner's. Most tests empty the journal before the step they check, since loading
 * has already written to it.
 */
#include "InjectTestTypes.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using injecttest::Token;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Pool.json: a pool of tokens (prefab inject/Token.json: a token with a "shine" child) with two
// members to start with, under the group "Tokens", asked for by the spawner.
class PoolTest : public ::testing::Test {
  protected:
    // The module and classes must be registered before the load, because the load creates and
    // injects the spawner that the helpers below go through.
    PoolTest() {
        _engine->Module<engine::Composition>();
        injecttest::RegisterTypes(_engine->Types());
        _scene = _engine->Scenes().LoadSceneFile("inject/Pool.json");
        _spawner = _scene->FindByName("Spawner")->GetComponent<injecttest::Spawner>();
    }
    engine::PooledFactory<Token>& Factory() { return _spawner->Factory(); }
    engine::Pool<Token>& GetPool() { return Factory().GetPool(); }
    // Members store the pool as an IPool pointer, so the typed pool is converted to the same type
    // for comparison.
    engine::IPool* PoolAsMembersSeeIt() { return &GetPool(); }

    TestEngine _engine;
    engine::Scene* _scene = nullptr;
    injecttest::Spawner* _spawner = nullptr;
};

TEST_F(PoolTest, FirstNeedBuildsTheInitialMembersInactiveAndInjectedUnderTheGroup) {
    // The members are built while the spawner is being injected, before its Awake. They have been
    // injected themselves but show no Awake, because they are still inactive.
    EXPECT_THAT(_engine.GetJournal().Take(),
                ElementsAre("Clock built", "token.Constructor", "token.Constructor", "spawner.Awake",
                            "spawner.OnEnable"));
    engine::GameObject* group = GetPool().Group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name(), "Tokens");
    EXPECT_EQ(group->GetTransform().Parent(), nullptr);
    EXPECT_EQ(group->InstanceId(), -1);
    ASSERT_EQ(group->GetTransform().ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& member = group->GetTransform().GetChild(i)->GetGameObject();
        EXPECT_FALSE(member.ActiveSelf());
        // The group has taken -1, the first member -2 and its "shine" child -3, so the second
        // member gets -4.
        EXPECT_EQ(member.InstanceId(), -2 - 2 * i)
            << "a member and its child take run-time ids in build order";
    }
    EXPECT_EQ(GetPool().Size(), 2);
    EXPECT_EQ(GetPool().FreeCount(), 2);
}

TEST_F(PoolTest, CreateActivatesAMemberThenCallsItsSpawnHookWithThePool) {
    _engine.GetJournal().Take();
    Token& token = Factory().Create();
    // Awake comes with the first activation, not with building. The spawn hook comes last, when
    // the child is enabled too, so it can use the whole object.
    EXPECT_THAT(_engine.GetJournal().Take(), ElementsAre("token.Awake", "token.OnEnable", "shine.Awake",
                                                         "shine.OnEnable", "token.OnSpawned"));
    EXPECT_EQ(token.GetGameObject().InstanceId(), -2) << "the first built is handed out first";
    EXPECT_EQ(token.GetPool(), PoolAsMembersSeeIt());
    EXPECT_EQ(GetPool().FreeCount(), 1);
}

TEST_F(PoolTest, ADespawnedMemberGoesBackUnderTheGroupAndSpawnsAgainWithAFreshHook) {
    Token& token = Factory().Create();
    // Moving the token elsewhere first proves that despawning puts it back under the group.
    token.GetTransform().SetParent(&_scene->FindByName("Shelf")->GetTransform());
    _engine.GetJournal().Take();
    token.Despawn();
    // The despawn hook runs before deactivation, so the member is still active inside it.
    EXPECT_THAT(_engine.GetJournal().Take(),
                ElementsAre("token.OnDespawned", "token.OnDisable", "shine.OnDisable"));
    EXPECT_FALSE(token.GetGameObject().ActiveSelf());
    EXPECT_EQ(token.GetTransform().Parent(), &GetPool().Group()->GetTransform());
    EXPECT_EQ(GetPool().FreeCount(), 2);

    // The other initial member is free as well, but the one returned last is handed out first. It
    // has already been awakened, so the journal shows no second Awake.
    EXPECT_EQ(&Factory().Create(), &token);
    EXPECT_THAT(_engine.GetJournal().Take(),
                ElementsAre("token.OnEnable", "shine.OnEnable", "token.OnSpawned"));
    EXPECT_EQ(token.GetPool(), PoolAsMembersSeeIt());
}

TEST_F(PoolTest, APoolGrowsWithoutLimitAndInjectsEachNewMemberBeforeItsCreationStep) {
    // Two calls use up the initial members, so the third has to build one. Injection must come
    // before activation, or Awake would run without the injected arguments.
    Factory().Create();
    Factory().Create();
    _engine.GetJournal().Take();
    Token& third = Factory().Create();
    EXPECT_THAT(_engine.GetJournal().Take(), ElementsAre("token.Constructor", "token.Awake", "token.OnEnable",
                                                         "shine.Awake", "shine.OnEnable", "token.OnSpawned"));
    EXPECT_EQ(GetPool().Size(), 3);
    EXPECT_EQ(third.GetTransform().Parent(), &GetPool().Group()->GetTransform());
}

TEST_F(PoolTest, APoolOfInitialSizeZeroStillHandsOutMembers) {
    // The parent container supplies the clock that tokens ask for; this one holds only the
    // additional pool.
    engine::Container own(_engine.Get(), *_scene, nullptr, engine::ContainerOf(_spawner->GetGameObject()));
    own.BindPooledFactory<Token>({{"inject/Token.json"}, 0, "Spare", ""});
    auto& factory = own.Resolve<engine::PooledFactory<Token>>();
    EXPECT_EQ(factory.GetPool().Size(), 0);
    EXPECT_TRUE(factory.Create().GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(factory.GetPool().Size(), 1);
    EXPECT_EQ(factory.GetPool().Group()->Name(), "Spare");
}

TEST_F(PoolTest, ASecondDespawnOrOneOfAStrangerIsLoggedAndIgnored) {
    Token& token = Factory().Create();
    token.Despawn();
    _engine.GetJournal().Take();
    // The token is already free here. Adding it again would let two callers receive the same
    // object, which the free count and the two Create calls at the end rule out.
    token.Despawn();
    GetPool().Despawn(*_spawner);
    EXPECT_TRUE(_engine.GetJournal().Take().empty());
    auto errors = _engine.LogOf(engine::LogKind::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0].message, HasSubstr("'Token' was already despawned; ignored"));
    EXPECT_THAT(errors[1].message, HasSubstr("'Spawner' is not a member; despawn ignored"));
    EXPECT_EQ(GetPool().FreeCount(), 2);
    EXPECT_NE(&Factory().Create(), &Factory().Create());
}

// The first token is despawned so that it is next in line, then set to give itself back as soon as
// it is enabled. Create has to notice this and move on to another member.
TEST_F(PoolTest, AMemberThatGivesItselfBackWhileActivatedIsNotHandedOutNorHandedOutTwiceLater) {
    Token& first = Factory().Create();
    first.Despawn();
    bool once = true;
    first.On("OnEnable", [&] {
        // exchange returns the old value and stores false, so only the next activation triggers
        // the despawn; later spawns keep the token.
        if (std::exchange(once, false)) {
            first.Despawn();
        }
    });
    _engine.GetJournal().Take();
    Token& handed = Factory().Create();
    EXPECT_NE(&handed, &first);
    // Both members log as "token". The first three entries belong to the one that gave itself
    // back, and the second Awake marks the untouched member that is handed out instead.
    EXPECT_THAT(_engine.GetJournal().Take(),
                ElementsAre("token.OnEnable", "token.OnDespawned", "token.OnDisable", "token.Awake",
                            "token.OnEnable", "shine.Awake", "shine.OnEnable", "token.OnSpawned"))
        << "the one that gave itself back gets no spawn hook";
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(GetPool().FreeCount(), 1);

    EXPECT_EQ(&Factory().Create(), &first) << "it is free, and handed out once";
    // Both initial members are now in use, so a new one must be built. Had the first token been
    // listed as free twice, it would come back here.
    Token& third = Factory().Create();
    EXPECT_NE(&third, &first);
    EXPECT_NE(&third, &handed);
    EXPECT_EQ(GetPool().Size(), 3);
}

// Each Boomerang despawns itself in its spawn hook, so trying until one stays would never end. The
// spawn gives up once a newly built member has come back too.
TEST_F(PoolTest, MembersThatAlwaysGiveThemselvesBackFailTheSpawnNamingThePool) {
    engine::Container own(_engine.Get(), *_scene, nullptr, engine::ContainerOf(_spawner->GetGameObject()));
    own.BindPooledFactory<injecttest::Boomerang>(
        {{"inject/Boomerang.json"}, 1, "Boomerangs", "the test's pool"});
    // Making the pool succeeds, so this stays outside the try block; only Create is expected to
    // throw.
    auto& factory = own.Resolve<engine::PooledFactory<injecttest::Boomerang>>();
    try {
        factory.Create();
        FAIL() << "a member was handed out";
    } catch (const engine::InjectError& e) {
        EXPECT_THAT(e.what(), HasSubstr("pool of 'injecttest::Boomerang' (the test's pool): "));
        EXPECT_THAT(e.what(), HasSubstr("a new member gave itself back"));
    }
    EXPECT_EQ(factory.GetPool().Size(), 2) << "the free one was tried, then one new one";
    EXPECT_EQ(factory.GetPool().FreeCount(), 2);
}

TEST_F(PoolTest, AHookThatThrowsIsLoggedAndTheSpawnOrDespawnGoesOn) {
    for (const char* hook : {"OnSpawned", "OnDespawned"}) {
        SCOPED_TRACE(hook);
        // In the second round this is the same token, as it was the last one returned.
        Token& token = Factory().Create();
        token.On(hook, [] { throw std::runtime_error("hook broke"); });
        // In the OnDespawned round the hook throws here, yet the token must still become free for
        // the next line to get it back. In the OnSpawned round it is that next Create which throws
        // inside the hook and still returns the token.
        token.Despawn();
        EXPECT_EQ(&Factory().Create(), &token);
        EXPECT_TRUE(token.GetGameObject().ActiveSelf());
        token.Despawn();
        EXPECT_FALSE(token.GetGameObject().ActiveSelf());
        EXPECT_EQ(token.GetTransform().Parent(), &GetPool().Group()->GetTransform());
        // An empty function removes the handler, so the throwing OnSpawned does not disturb the
        // next round.
        token.On(hook, {});
        auto thrown = _engine.LogOf(engine::LogKind::Exception);
        ASSERT_FALSE(thrown.empty());
        // The newest entry is checked, since the log may still hold those of the previous round.
        // Its origin names the hook, which tells the rounds apart.
        EXPECT_EQ(thrown.back().message, "hook broke");
        EXPECT_THAT(thrown.back().origin, HasSubstr(std::string(hook) + " on 'Token'"));
    }
}

// The settings are, in order, the prefab, the initial size, the group name and the place that
// error messages quote in brackets.
struct BadPool {
    const char* name;
    engine::PoolSettings settings;
    std::string message;
    friend void PrintTo(const BadPool& c, std::ostream* os) { *os << c.name; }
};

class BadPoolTest : public PoolTest, public ::testing::WithParamInterface<BadPool> {};

TEST_P(BadPoolTest, FailsOnFirstNeedNamingThePoolAndTheFault) {
    engine::Container own(_engine.Get(), *_scene, nullptr, engine::ContainerOf(_spawner->GetGameObject()));
    // Binding does not check the settings. The faults surface when the factory is first resolved,
    // so only that call is inside the try block.
    own.BindPooledFactory<Token>(GetParam().settings);
    try {
        own.Resolve<engine::PooledFactory<Token>>();
        FAIL() << "the pool was made";
    } catch (const engine::InjectError& e) {
        EXPECT_THAT(e.what(), HasSubstr("pool of 'injecttest::Token' (the test's pool): "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// The cases cover no prefab at all, a file that cannot be read, a prefab whose root lacks the
// class, and a negative size. Zero is not among them, as it is a valid size.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadPoolTest,
    ::testing::Values(BadPool{"NoPrefab", {{}, 1, "", "the test's pool"}, "no prefab to build members from"},
                      BadPool{"MissingFile",
                              {{"inject/Missing.json"}, 1, "", "the test's pool"},
                              "inject/Missing.json: cannot read the file"},
                      BadPool{"PrefabWithoutTheClass",
                              {{"inject/Plain.json"}, 1, "", "the test's pool"},
                              "the root object of inject/Plain.json has no 'injecttest::Token'"},
                      BadPool{"NegativeSize",
                              {{"inject/Token.json"}, -1, "", "the test's pool"},
                              "the initial size -1 is negative"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
