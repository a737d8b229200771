// The life token: a watch taken from an object tells whether the object
// still lives, whichever of the two goes first, and a copy of an object is
// watched apart from its original.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/portable/clifetoken.h"

namespace {

struct Watched {
  CLifeToken life;
  int value = 0;
};

TEST(LifeTokenTest, WatchesTellWhichObjectsAreGoneWhateverTheOrder) {
  std::vector<std::unique_ptr<Watched>> objects;
  std::vector<CLifeWatch> watches;
  for (int i = 0; i < 5; ++i) {
    objects.emplace_back(new Watched);
    watches.push_back(objects.back()->life.Watch());
    watches.push_back(objects.back()->life.Watch());
  }
  for (const CLifeWatch& watch : watches) EXPECT_TRUE(watch.IsAlive());
  objects[3].reset();
  objects[0].reset();
  for (size_t i = 0; i < watches.size(); ++i) EXPECT_EQ(i / 2 != 0 && i / 2 != 3, watches[i].IsAlive()) << i;
  objects.clear();
  for (const CLifeWatch& watch : watches) EXPECT_FALSE(watch.IsAlive());
  EXPECT_FALSE(CLifeWatch().IsAlive()) << "a watch of nothing";
}

TEST(LifeTokenTest, CopyAndAssignmentKeepEachObjectsOwnLife) {
  std::unique_ptr<Watched> original(new Watched);
  const CLifeWatch originalWatch = original->life.Watch();
  std::unique_ptr<Watched> copy(new Watched(*original));
  const CLifeWatch copyWatch = copy->life.Watch();
  Watched assigned;
  const CLifeWatch assignedWatch = assigned.life.Watch();
  assigned = *copy;
  original.reset();
  EXPECT_FALSE(originalWatch.IsAlive());
  EXPECT_TRUE(copyWatch.IsAlive());
  copy.reset();
  EXPECT_FALSE(copyWatch.IsAlive());
  EXPECT_TRUE(assignedWatch.IsAlive()) << "an assignment leaves the target its own token";
}

}  // namespace
