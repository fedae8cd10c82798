// Single instances held in registered slots are emptied all at once.
#include <gtest/gtest.h>

#include "platform/core/Registered.h"

namespace {

struct Service {
  int id = 0;
};
engine::Registered<Service> g_first;
engine::Registered<Service> g_second;

TEST(Registered, ClearAllEmptiesEverySlotAndASlotReadsAsItsPointer) {
  Service a{1}, b{2};
  g_first = &a;
  g_second = &b;
  EXPECT_EQ(g_first->id, 1);
  EXPECT_EQ(static_cast<Service*>(g_second), &b);
  EXPECT_TRUE(g_first == &a);
  engine::RegisteredSlot::ClearAll();
  EXPECT_EQ(static_cast<Service*>(g_first), nullptr);
  EXPECT_FALSE(g_second);
}

}  // namespace
