// Class lookup by name (properties, events, calls) and scene loading with held activation.
#include <thread>

#include "CoreFixture.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Register.h"

namespace gallop::test {

// Holds one of each thing the registry handles: properties with and without a Value type, an event
// per object and one per class, and methods taking a number, an entity or a bool.
class Shop : public Component {
    GALLOP_COMPONENT(Shop)
public:
    int price = 500;
    float discount = 0.f;
    std::string title = "Horses";
    std::vector<int> stock; // a type that calls by name cannot carry
    Event<> OnBought;
    // Shared by all shops and alive beyond a test, so a test that connects to it has to clear it
    // again.
    static inline Event<> OnOpened;
    Entity* lastTarget = nullptr;
    void Buy(int amount) { price -= amount; }
    void Point(Entity* e) { lastTarget = e; }
    void Flag(bool on) { discount = on ? 0.5f : 0.f; }
};
// The strings are the names looked up at run time, and the first test also checks that properties
// are listed in this order.
GALLOP_REGISTER(Shop, .method("Buy", &Shop::Buy)
                          .method("Point", &Shop::Point)
                          .method("Flag", &Shop::Flag)
                          .property("price", &Shop::price)
                          .property("discount", &Shop::discount)
                          .property("title", &Shop::title)
                          .property("stock", &Shop::stock)
                          .event("OnBought", &Shop::OnBought)
                          .event("OnOpened", &Shop::OnOpened))

class BigShop : public Shop {
    GALLOP_COMPONENT(BigShop)
};
// Registers nothing of its own. The link to Shop is what lets calls by name, isA and a component
// lookup by "Shop" work on a BigShop.
GALLOP_REGISTER(BigShop, .base<Shop>())

TEST_F(CoreTest, ClassesAreFoundByNameWithPropertiesAndEvents) {
    const ClassInfo* cls = ClassRegistry::find("Shop");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(ClassRegistry::find("Nope"), nullptr);
    std::vector<std::string> props;
    for (auto* p : cls->properties()) props.push_back(std::string(p->name) + ":" + p->typeName);
    EXPECT_EQ(props,
              (std::vector<std::string>{"price:int", "discount:float", "title:string", "stock:object"}));

    Entity* e = Entity::create("shop");
    auto* shop = static_cast<Shop*>(e->addComponent("Shop"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(std::get<int>(cls->findProperty("price")->get(*shop).data), 500);
    EXPECT_TRUE(cls->findProperty("title")->set(*shop, Value("Riders")));
    EXPECT_EQ(shop->title, "Riders");
    // The property is still listed, with the type name "object", but its getter is empty. Code
    // that walks the properties must test the getter before calling it.
    EXPECT_FALSE(cls->findProperty("stock")->get) << "no accessor for a type a Value cannot carry";

    int fired = 0;
    cls->findEvent("OnBought")->resolve(shop)->connectPlain([&] { ++fired; });
    // A static event needs no object, hence the null. It adds 10 where the other adds 1, so the
    // total of 11 shows that each fired exactly once.
    cls->findEvent("OnOpened")->resolve(nullptr)->connectPlain([&] { fired += 10; });
    shop->OnBought();
    Shop::OnOpened();
    EXPECT_EQ(fired, 11);
    // The handler holds a reference to the local variable fired, and the static event outlives it.
    // Left connected, a later OnOpened would write to a variable that is gone.
    Shop::OnOpened.clear();
}

TEST_F(CoreTest, CallsByNameCarryOneArgumentAndReachBaseClassMethods) {
    Entity* target = Entity::create("target");
    auto* big = Entity::create("big")->addComponent<BigShop>();
    EXPECT_TRUE(big->call("Buy", 100));
    EXPECT_TRUE(big->call("Buy", 50.f)) << "numbers convert";
    // 500 - 100 - 50 = 350: both calls reached Shop::Buy through the base class, the second with
    // its float turned into an int.
    EXPECT_EQ(big->price, 350);
    EXPECT_TRUE(big->call("Point", target));
    EXPECT_EQ(big->lastTarget, target);
    EXPECT_TRUE(big->call("Flag", true));
    EXPECT_FLOAT_EQ(big->discount, 0.5f);
    // A string does not convert to the int that Buy takes. The call returns false and Buy does not
    // run, so the price stays at 350.
    EXPECT_FALSE(big->call("Buy", std::string("lots")));
    EXPECT_EQ(big->price, 350);
    EXPECT_EQ(&big->classInfo(), ClassRegistry::find("BigShop"));
    EXPECT_TRUE(big->classInfo().isA(Shop::staticClass()));
    EXPECT_EQ(big->entity().getComponent("Shop"), big) << "lookup by a base class's name";
}

TEST_F(CoreTest, HeldAsyncLoadStaysAtNinetyPercentUntilAllowed) {
    // Written by the test's thread and read by the loader's worker, so it must be atomic.
    std::atomic<bool> release{false};
    int builds = 0;
    Scenes::add("Home", 0, [](Scene&, std::any&) { Entity::create("home-thing"); });
    Scenes::add(
        "Ride", 1,
        [&](Scene&, std::any& assets) {
            ++builds;
            // The builder receives what the prepare function returned. The tag "prepared", checked
            // at the end, shows that the value came through.
            Entity::create("ride-thing")->setTag(std::any_cast<std::string>(assets));
        },
        [&](LoadProgress& p) -> std::any {
            // Preparing fills the first 0.9 of the progress, so 0.5 here reads as 0.5 * 0.9 = 0.45
            // from outside, and the 1.0 below as 0.9.
            p.report(0.5f);
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            p.report(1.f);
            return std::string("prepared");
        });
    ASSERT_TRUE(Scenes::load("Home"));
    auto shop = Entity::create("shop")->addComponent<Shop>();
    keepAcrossScenes(&shop->entity());

    auto load = Scenes::loadAsync("Ride");
    ASSERT_NE(load, nullptr);
    // Comes before release is set. Otherwise the load could finish preparing and activate before
    // it was held.
    load->allowActivation(false);
    // Waits for the worker about 5 seconds at least, then goes on, so a stuck load fails the check
    // below instead of hanging the run.
    for (int i = 0; i < 5000 && load->progress() < 0.45f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NEAR(load->progress(), 0.45f, 1e-6);
    release = true;
    for (int i = 0; i < 5000 && load->progress() < 0.9f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Ten frames with the result held: the scene must not change in any of them, and progress must
    // stay at 0.9.
    for (int i = 0; i < 10; ++i) {
        Scenes::update();
        step();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(Scenes::activeName(), "Home");

    load->allowActivation(true);
    // The worker may still be handing its result over (progress reads 0.9 while held either way),
    // so give it the frames a loaded machine needs rather than exactly one.
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        // Activation happens on the thread that calls update(), so the load cannot complete unless
        // the loop keeps calling it.
        Scenes::update();
        step();
        if (!load->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(Scenes::activeName(), "Ride");
    EXPECT_EQ(Scenes::activeBuildIndex(), 1);
    EXPECT_EQ(findEntity("home-thing"), nullptr);
    ASSERT_NE(findEntity("ride-thing"), nullptr);
    EXPECT_EQ(findEntity("ride-thing")->tag(), "prepared");
    // The shop was made in "Home" and survives only because of keepAcrossScenes; "home-thing",
    // which was not kept, is gone.
    EXPECT_EQ(findEntity("shop"), &shop->entity());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Scenes::loadAsync("Nowhere"), nullptr);
}

// A fast-forwarded run activates its loads at the same frame every time, however busy the machine.
TEST_F(CoreTest, ALoadPreparedOnTheCallerIsReadyAtOnceAndActivatesOnTheNextFrame) {
    // A default id matches no running thread, so the comparison below fails if the prepare
    // function never ran.
    std::thread::id preparedOn;
    Scenes::add("Home", 0, [](Scene&, std::any&) { Entity::create("home-thing"); });
    Scenes::add(
        "Ride", 1, [](Scene&, std::any&) { Entity::create("ride-thing"); },
        [&](LoadProgress&) -> std::any {
            // Slower than a frame: a worker would not be done by the next one.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            preparedOn = std::this_thread::get_id();
            return {};
        });
    ASSERT_TRUE(Scenes::load("Home"));
    Scenes::setPrepareOnCaller(true);
    auto load = Scenes::loadAsync("Ride");
    // The setting applies to all loads, so it is put back straight after the one call that needs
    // it.
    Scenes::setPrepareOnCaller(false);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(preparedOn, std::this_thread::get_id());
    // Checked before any update: loadAsync returned with the preparing already done. Activation
    // was not held, so a single update and step finish the load.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    Scenes::update();
    step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(Scenes::activeName(), "Ride");
    EXPECT_NE(findEntity("ride-thing"), nullptr);
}

TEST_F(CoreTest, PrefabsSpawnByNameAndAMissingNameIsNull) {
    Prefabs::add("Dialog", [](Transform* parent) {
        Entity* e = Entity::create("PlainDialog", parent);
        e->addComponent<Shop>()->price = 7;
        return e;
    });
    Entity* d = Prefabs::spawn("Dialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getComponent<Shop>()->price, 7);
    int errors = Log::errorCount();
    // An unknown name gives null and logs one error, so a caller has to check the result before
    // using it.
    EXPECT_EQ(Prefabs::spawn("NoSuchPrefab"), nullptr);
    EXPECT_EQ(Log::errorCount(), errors + 1);
}

TEST(Random, IntRangeExcludesTheSecondBoundInEitherDirectionAndFloatIncludesBoth) {
    Random::seed(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int up = Random::range(2, 5);
        EXPECT_TRUE(up >= 2 && up < 5);
        int down = Random::range(10, 7); // drawn high to low: 10, 9 or 8
        EXPECT_TRUE(down > 7 && down <= 10);
        // 8 and 10 are the two ends of the downward range. Seeing both shows that the first bound
        // is included and that the draw reaches the value next to the excluded 7.
        sawLow |= down == 8;
        sawHigh |= down == 10;
        float f = Random::range(1.f, 2.f);
        EXPECT_TRUE(f >= 1.f && f <= 2.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns the bound itself.
    EXPECT_EQ(Random::range(3, 3), 3);
    Random::seed(7);
    int a = Random::range(0, 1000000);
    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000000), a);
}

// The engine under a stream is fixed by the language; what is drawn from it is our own code, so a
// seed draws the same on every standard library. A change here changes every replay of every seed.
TEST(Random, AStreamOfOneSeedDrawsTheSameValuesEverywhere) {
    // All the draws below come from this one stream, so each value depends on those before it.
    // Adding, removing or reordering a draw changes the numbers that follow.
    RandomStream s(7);
    EXPECT_EQ(s.range(0, 1000000), 311015);
    EXPECT_EQ(s.range(10, 7), 8);
    // The width of this range does not fit in a signed 32-bit int, so the draw has to work it out
    // in a wider or unsigned type.
    EXPECT_EQ(s.range(INT32_MIN, INT32_MAX), -1099414385);
    EXPECT_EQ(s.value(), 0.891913235f);
    EXPECT_EQ(s.range(2.f, 1.f), 1.14127159f);
    EXPECT_EQ(s.below(6), 0u);
}

TEST(Random, ADrawOffTheThreadThatRunsTheFramesIsReportedOnce) {
    Random::value(); // the frames' thread has drawn first
    const int errors = Log::errorCount();
    std::thread([] {
        // Both draws are on the wrong thread, yet the count rises by one. The join comes before
        // the count is read, so neither draw can be missed.
        Random::value();
        Random::value();
    }).join();
    EXPECT_EQ(Log::errorCount(), errors + 1);
}

TEST_F(CoreTest, TransformKeepsWorldPoseWhenReparentedAndFindsByPath) {
    Entity* root = Entity::create("root");
    root->transform().setLocalPosition({10, 0, 0});
    root->transform().setLocalRotation(eulerDegrees(0, 90, 0));
    root->transform().setLocalScale({2, 2, 2});
    Entity* arm = Entity::create("arm", root);
    Entity* hand = Entity::create("hand", arm);
    hand->transform().setLocalPosition({0, 0, 1});
    Vec3 before = hand->transform().position();
    // The hand's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0) and
    // moved by the root's (10, 0, 0), which gives (12, 0, 0).
    EXPECT_NEAR(before.x, 12.f, 1e-4);
    EXPECT_NEAR(before.z, 0.f, 1e-4);
    // The true keeps the world pose. With no parent left, the scale of 2 that came from the root
    // has to move into the hand itself.
    hand->transform().setParent(nullptr, true);
    EXPECT_NEAR(glm::distance(hand->transform().position(), before), 0.f, 1e-4);
    EXPECT_NEAR(hand->transform().lossyScale().x, 2.f, 1e-4);
    hand->transform().setParent(&arm->transform(), true);
    // The path starts below the entity asked, so "root" is not part of it. A missing step gives
    // null.
    EXPECT_EQ(root->find("arm/hand"), hand);
    EXPECT_EQ(root->find("arm/foot"), nullptr);
    EXPECT_EQ(&hand->transform().root(), &root->transform());
    EXPECT_NEAR(glm::distance(hand->transform().position(), before), 0.f, 1e-4);
    root->transform().setParent(&hand->transform()); // would be a cycle: refused
    EXPECT_EQ(root->parent(), nullptr);
}

} // namespace gallop::test
