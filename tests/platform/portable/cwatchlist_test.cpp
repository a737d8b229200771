// The watched listener list: while it is walked a listener may register
// another, delete another or itself, or delete the sender that owns the
// list; the walk calls no listener that is gone and, once its list is gone,
// stops and touches nothing of it (the sanitizers see every read).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/portable/cwatchlist.h"

namespace {

struct Listener {
  CLifeToken life;
  std::function<void()> onCall;
};

struct Entry {
  Listener* listener = nullptr;
  CLifeWatch life;
};

// A sender that owns its list, as a window owns its listeners' list.
struct Sender {
  CWatchedList<Entry> list;
  void Add(Listener* listener) { ASSERT_TRUE(list.Add(Entry{listener, listener->life.Watch()})); }
  bool Send(std::vector<Listener*>* heard) {
    return list.ForEach([&](const Entry& entry) {
      heard->push_back(entry.listener);
      if (entry.listener->onCall) entry.listener->onCall();
    });
  }
};

TEST(WatchedListTest, AListenerThatDeletesTheSenderEndsTheSendThere) {
  // At the first, in the middle and at the last listener.
  for (int deleter = 0; deleter < 3; ++deleter) {
    SCOPED_TRACE("listener " + std::to_string(deleter));
    std::unique_ptr<Sender> sender(new Sender);
    Listener listeners[3];
    for (Listener& l : listeners) sender->Add(&l);
    listeners[deleter].onCall = [&] { sender.reset(); };
    std::vector<Listener*> heard;
    Sender* walked = sender.get();
    EXPECT_FALSE(walked->Send(&heard));
    EXPECT_EQ(nullptr, sender.get());
    ASSERT_EQ(size_t(deleter + 1), heard.size()) << "the listeners after the one that deleted the sender";
    for (int i = 0; i <= deleter; ++i) EXPECT_EQ(&listeners[i], heard[size_t(i)]);
  }
}

TEST(WatchedListTest, ASenderDeletedInANestedSendEndsEverySendOfIt) {
  std::unique_ptr<Sender> sender(new Sender);
  Listener outer, inner, after;
  std::vector<Listener*> heard;
  bool innerResult = true;
  // The first listener sends again (a scroll that scrolls its bar); in
  // that send the second deletes the sender.
  outer.onCall = [&] {
    if (heard.size() == 1) innerResult = sender->Send(&heard);
  };
  inner.onCall = [&] {
    if (heard.size() == 3) sender.reset();
  };
  sender->Add(&outer);
  sender->Add(&inner);
  sender->Add(&after);
  Sender* walked = sender.get();
  EXPECT_FALSE(walked->Send(&heard));
  EXPECT_FALSE(innerResult);
  EXPECT_EQ((std::vector<Listener*>{&outer, &outer, &inner}), heard);
}

TEST(WatchedListTest, ListenersRegisteredOrDeletedDuringASendAreHeardOrSkipped) {
  Sender sender;
  std::unique_ptr<Listener> doomed(new Listener), itself(new Listener);
  Listener first, added, last;
  Listener* doomedAddress = doomed.get();
  // The first deletes a later listener and registers another; the second
  // deletes itself.
  first.onCall = [&] {
    doomed.reset();
    sender.Add(&added);
    first.onCall = nullptr;
  };
  itself->onCall = [&] { itself.reset(); };
  sender.Add(&first);
  sender.Add(itself.get());
  sender.Add(doomedAddress);
  sender.Add(&last);
  std::vector<Listener*> heard;
  EXPECT_TRUE(sender.Send(&heard));
  ASSERT_EQ(4u, heard.size());
  EXPECT_EQ(&first, heard[0]);
  EXPECT_EQ(&last, heard[2]);
  EXPECT_EQ(&added, heard[3]) << "a listener registered during the send hears it";
  EXPECT_EQ(5, sender.list.GetCount()) << "the gone listeners' entries stay while the send walks";
  heard.clear();
  EXPECT_TRUE(sender.Send(&heard));
  EXPECT_EQ((std::vector<Listener*>{&first, &last, &added}), heard);
  EXPECT_EQ(3, sender.list.GetCount()) << "and are dropped at the next send";
}

}  // namespace
