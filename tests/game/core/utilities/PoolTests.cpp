/*
 * Checks the plain pool with integers and shared pointers, without an engine or scene. The
 * counting factory numbers elements in the order they are made, so a value shows both which
 * element came out and how often the factory ran. Available elements form a stack: Get takes the
 * top one, growing the pool by one when it is empty, and Return puts an element back on top.
 * Misuse is reported by exceptions whose exact text is part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/utilities/Pool.h"

using Core::Utilities::Pool;

namespace {

// Makes 1, 2, 3, ... and counts its calls.
struct CountingFactory {
    // The counter is shared because the factory is copied into the pool. All copies and the test
    // then see the same number, and the counter lives as long as any of them.
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    Pool<int>::Factory Make() const {
        return [calls = calls] { return ++*calls; };
    }
};

// A pool whose growth makes nothing, as a faulty override might.
class BarrenPool : public Pool<int> {
public:
    // A pool refuses a missing factory, so a dummy is passed that the override below never calls.
    // No capacity is given, since a virtual call made while the base is being constructed would
    // not reach that override.
    BarrenPool() : Pool<int>([] { return 0; }) {}

protected:
    void AddNewElement() override {}
};

// Turns the exception of a refused return into its text so that it can be compared in one line. An
// accepted return gives "no error", which matches no expected message.
std::string ReturnError(Pool<int>& pool, int item) {
    try {
        pool.Return(item);
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(Pool, InitialCapacityMakesElementsAndGetTakesTheLastMade) {
    CountingFactory factory;
    Pool<int> pool(factory.Make(), 3);
    EXPECT_EQ(*factory.calls, 3);
    EXPECT_EQ(pool.CountAvailable(), 3);
    // The factory made 1, 2 and 3 in that order, so 3 lies on top of the stack.
    EXPECT_EQ(pool.Get(), 3);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(*factory.calls, 3) << "no growth while elements are available";
}

TEST(Pool, EmptyPoolGrowsByOnePerGet) {
    CountingFactory factory;
    Pool<int> pool(factory.Make());
    EXPECT_EQ(*factory.calls, 0);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountAvailable(), 0);
}

TEST(Pool, ReturnedElementsComeBackLastInFirstOut) {
    CountingFactory factory;
    Pool<int> pool(factory.Make(), 2);
    const int a = pool.Get();
    const int b = pool.Get();
    pool.Return(a);
    pool.Return(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(*factory.calls, 2);
}

TEST(Pool, MissingFactoryIsAnArgumentError) {
    // Each construction is wrapped in a function so that it throws inside the try block of the
    // loop, and one failure does not keep the other forms from being checked.
    const std::vector<std::function<void()>> constructions = {
        [] { Pool<int> pool(nullptr); },
        [] { Pool<int> pool(nullptr, 2); },
        [] {
            Pool<int> pool(
                nullptr, [](const int&) {}, 2);
        },
    };
    for (size_t i = 0; i < constructions.size(); ++i) {
        try {
            constructions[i]();
            ADD_FAILURE() << "construction " << i << " accepted a missing factory";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "factory") << "construction " << i;
        }
    }
}

TEST(Pool, ResetRunsOnHandOutAndAnOverrideReplacesIt) {
    std::vector<std::string> calls;
    CountingFactory factory;
    Pool<int> pool(
        factory.Make(), [&](const int& item) { calls.push_back("reset" + std::to_string(item)); }, 3);
    pool.Get();
    pool.Get([&](const int& item) { calls.push_back("override" + std::to_string(item)); });
    // An empty action still counts as an override. It replaces the pool's reset with nothing, so
    // element 1 comes out without an entry in the list.
    pool.Get(Pool<int>::Action{});
    EXPECT_EQ(calls, (std::vector<std::string>{"reset3", "override2"}));
}

TEST(Pool, ReturningTwiceOrAForeignItemRaisesAndLeavesThePoolUnchanged) {
    CountingFactory factory;
    Pool<int> pool(factory.Make(), 2);
    const int item = pool.Get();
    pool.Return(item);
    const std::string prefix = "Trying to return an item to a pool that does not contain it: ";
    // The first value, 2, belongs to the pool but is already back in it; 99 was never made by it.
    // Both must give the same error, because neither is an element that is out.
    for (int bad : {item, 99}) {
        EXPECT_EQ(ReturnError(pool, bad), prefix + std::to_string(bad) + ", " + pool.ToString());
        EXPECT_EQ(pool.CountAll(), 2);
        EXPECT_EQ(pool.CountAvailable(), 2);
    }
    EXPECT_EQ(pool.ToString(), "Core::Utilities::Pool<int> (2 made, 2 available)");
    // Had a refused return pushed its item anyway, 99 would be on top now and Get would hand it
    // out.
    EXPECT_EQ(pool.Get(), item) << "the stack was not touched by the failed returns";
}

TEST(Pool, MissingPointerItemHasEmptyText) {
    Pool<std::shared_ptr<int>> pool([] { return std::make_shared<int>(7); }, 1);
    try {
        // A null pointer has no value to print, so the message has nothing between the colon and
        // the comma. The second half shows that a live pointer is printed as the value it points
        // to, 7.
        pool.Return(nullptr);
        FAIL() << "a missing item was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Trying to return an item to a pool that does not contain it: , " + pool.ToString());
    }
    std::shared_ptr<int> out = pool.Get();
    pool.Return(out);
    try {
        pool.Return(out);
        FAIL() << "a double return was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("contain it: 7, "), std::string::npos) << error.what();
    }
}

TEST(Pool, ReturnAllRunsPreReturnOnEachElementOutInOrderMade) {
    CountingFactory factory;
    Pool<int> pool(factory.Make(), 4);
    for (int i = 0; i < 3; ++i) pool.Get();  // 4, 3, 2 out; 1 stays available
    std::vector<int> seen;
    pool.ReturnAll([&](const int& item) { seen.push_back(item); });
    // The elements went out as 4, 3, 2 but are visited as 2, 3, 4: ReturnAll follows the order
    // they were made in, not the order of the hand-outs.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(pool.CountAvailable(), 4);
    pool.ReturnAll();
    EXPECT_EQ(pool.CountAvailable(), 4) << "nothing was out";
}

TEST(Pool, GrowthThatAddsNothingFailsTheGet) {
    BarrenPool pool;
    try {
        // Get has to check that growing really produced an element. Without that check it would
        // take from an empty stack.
        pool.Get();
        FAIL() << "Get handed out an element that was never made";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Failed to grow pool");
    }
}

}  // namespace
