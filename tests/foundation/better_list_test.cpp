/*
 * Checks a list whose storage is borrowed from a shared pool and given back when the list outgrows
 * or releases it. Buffer sizes and addresses show which buffer a list received, and the pool's
 * idle counts show what it keeps. The other tests cover inserting, removing and sorting.
 */
#include "foundation/better_list.h"

#include "support/engine_test.h"

namespace playpen {
namespace {

using testing::ElementsAre;

class PooledList : public test::EngineTest {
 protected:
  static BetterList<int> Counting(int count) {
    BetterList<int> list;
    for (int i = 0; i < count; ++i) list.Add(i);
    return list;
  }

  static std::vector<int> Items(const BetterList<int>& list) { return {list.begin(), list.end()}; }

  BufferPool<int>& pool = engine::Slot<BufferPool<int>>();
};

TEST_F(PooledList, GrowsByDoublingAndReusesOutgrownBuffers) {
  BetterList<int> list = Counting(32);
  const int* first = list.begin();
  // Item 33 does not fit the 32 places, so the list moves to 64 and the old buffer goes idle. The
  // next new list receives it, at the same address.
  list.Add(32);
  EXPECT_EQ(list.buffer().size(), 64);
  EXPECT_EQ(list[31], 31);
  EXPECT_THROW(list[64], std::out_of_range);
  EXPECT_EQ(Counting(1).begin(), first);

  BetterList<int> reserved;
  reserved.Reserve(100);
  EXPECT_EQ(reserved.buffer().size(), 192);
  reserved.Release();
  // A new list takes an idle buffer even if it is far larger than one item needs.
  EXPECT_EQ(Counting(1).buffer().size(), 192);
}

TEST_F(PooledList, DropsOnlyOddSizedBuffersAfterALongRest) {
  BetterList<int> list = Counting(5);
  // ToArray cuts the buffer to exactly 5, which is the odd size that the pool holds after Release.
  EXPECT_THAT(list.ToArray(), ElementsAre(0, 1, 2, 3, 4));
  list.Release();
  const auto useThePoolFor = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      // Asks for exactly 128, so neither of the counted sizes is handed out.
      pool.TakeExactly(128);
    }
  };
  Step(BufferPool<int>::collectCondition - 10);
  // Ends 5 frames short of collectCondition; the next 10 frames pass it by 5.
  useThePoolFor(5);
  EXPECT_EQ(pool.CountIdle(5), 1);
  useThePoolFor(10);
  EXPECT_EQ(pool.CountIdle(5), 0);
  EXPECT_EQ(pool.CountIdle(32), 1);
}

TEST_F(PooledList, InsertsAndRemoves) {
  BetterList<int> list = Counting(3);
  const std::vector<int> more{7, 8, 9};
  list.Insert(1, 5);
  list.Insert(-1, 6);
  // Takes 2 items from place 1 of the source, 8 and 9. The index -1 above appended the 6.
  list.InsertRange(2, 1, more, 2);
  EXPECT_THAT(Items(list), ElementsAre(0, 5, 8, 9, 1, 2, 6));
  EXPECT_THROW(list.InsertRange(8, more, 1), std::out_of_range);
  EXPECT_THROW(list.InsertRange(0, 2, more, 2), std::invalid_argument);
  EXPECT_TRUE(list.Remove(8));
  EXPECT_FALSE(list.Remove(8));
  EXPECT_EQ(list.Pop(), 6);
  EXPECT_THAT(Items(list), ElementsAre(0, 5, 9, 1, 2));

  BetterList<int> doubled = Counting(32);
  // The source is the list's own buffer, replaced while it grows, and the count of 99 is cut to
  // the 32 that are there.
  doubled.AddRange(doubled.buffer(), 99);
  EXPECT_EQ(doubled.size(), 64);
  EXPECT_EQ(doubled[63], 31);
}

TEST_F(PooledList, SortKeepsEqualItemsInOrder) {
  BetterList<int> list;
  list.AddRange(std::vector{31, 12, 30, 11, 20}, 5);
  list.Sort([](int left, int right) { return left / 10 - right / 10; });
  EXPECT_THAT(Items(list), ElementsAre(12, 11, 20, 31, 30));
}

}  // namespace
}  // namespace playpen
