/*
 * Exercises a slot that refers to an engine object without keeping it alive. Set replaces the
 * holder, Claim fills the slot only when no other live object holds it, and Release empties it
 * only for the present holder. Several tests destroy the holder without a Release, so Get has to
 * notice the death by itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

using namespace engine;

namespace {

class Service : public Object {};

class Listener {
public:
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};

// Object first and the interface second, so the interface pointer differs from the object's.
class Speaker : public Object, public Listener {
public:
    int Heard() const override { return 7; }
};

TEST(SingleInstanceTest, ReadsNullOnceItsObjectIsFreedEvenIfNobodyReleasedIt) {
    SingleInstance<Service> slot;
    EXPECT_EQ(slot.Get(), nullptr);
    auto service = std::make_unique<Service>();
    slot.Set(service.get());
    EXPECT_EQ(slot.Get(), service.get());
    service.reset();
    EXPECT_EQ(slot.Get(), nullptr);
    // A new object in the freed slot of the table is not taken for the old one.
    auto next = std::make_unique<Service>();
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(SingleInstanceTest, TheLastSetWinsAndOnlyTheHolderReleases) {
    SingleInstance<Service> slot;
    Service first;
    Service second;
    slot.Set(&first);
    slot.Set(&second);
    EXPECT_EQ(slot.Get(), &second);
    slot.Release(&first);
    EXPECT_EQ(slot.Get(), &second) << "an earlier holder leaving does not clear the later one";
    slot.Release(&second);
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(SingleInstanceTest, AClaimGivesWayToALiveHolderOnly) {
    SingleInstance<Service> slot;
    auto first = std::make_unique<Service>();
    Service later;
    EXPECT_TRUE(slot.Claim(first.get()));
    EXPECT_TRUE(slot.Claim(first.get())) << "the holder may claim again";
    // A refused claim must also leave the slot untouched, which the Get on the next line checks.
    EXPECT_FALSE(slot.Claim(&later));
    EXPECT_EQ(slot.Get(), first.get());
    first.reset();
    EXPECT_TRUE(slot.Claim(&later)) << "a freed holder holds nothing";
    EXPECT_EQ(slot.Get(), &later);
}

TEST(SingleInstanceTest, AnInterfaceSlotHandsOutTheInterfaceOfItsObject) {
    SingleInstance<Listener> slot;
    auto speaker = std::make_unique<Speaker>();
    slot.Set(speaker.get());
    // This conversion applies the offset of the Listener base, so the comparison below fails if
    // the slot returns the object's own address unadjusted.
    const Listener* expected = speaker.get();
    // An ASSERT, because the next line dereferences through the slot.
    ASSERT_EQ(slot.Get(), expected);
    EXPECT_EQ(slot->Heard(), 7);
    const Listener* read = slot;
    EXPECT_EQ(read, expected);
    speaker.reset();
    EXPECT_EQ(slot.Get(), nullptr);
}

}  // namespace
