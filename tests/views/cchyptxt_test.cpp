// The hypertext view in a real window: links followed with the mouse and
// Enter, external links, the events its link listeners hear and the keys it
// reports.
#include "lib/views/cchyptxt.h"

#include <algorithm>
#include <memory>

#include "lib/foundation/ccfstrm.h"
#include "lib/textview/cchptpar.h"
#include "lib/views/cchtxatr.h"
#include "tests/support/helpfile.h"
#include "tests/support/tempfolder.h"
#include "tests/views/helptest.h"
#include "tests/views/viewtest.h"

namespace {

// The members are destroyed in reverse order, so the topics go before the stream they were made
// from and the stream before its folder. TearDown drops the view earlier still, while the host
// window exists.
class HyperTextTest : public ViewTest {
 protected:
  // The last two numbers of a topic record are its first paragraph and its paragraph count: topic
  // 1000 takes paragraphs 0 and 1, topic 5 takes paragraph 2 alone.
  void SetUp() override {
    ViewTest::SetUp();
    // Home links to 5 and to -5 (external); 5 links back home.
    const std::string bytes =
        BuildHelpFile({"\\G\\002" + LinkTo(5, "Go to five") + " and more text", "\\G\\002" + LinkTo(-5, "Outside"),
                       "\\G\\002Topic five " + LinkTo(1000, "home")},
                      {{1000, 5, 1000, 0, 2}, {5, 5, 1000, 2, 1}});
    ASSERT_TRUE(folder.Store("links.hlp", bytes));
    file.reset(new CCFileStream(folder.Join("links.hlp").c_str(), CCFileStream::kRead | CCFileStream::kNameUnchanged));
    topics.reset(new CCHprTxtParag(file.get()));
  }
  void TearDown() override {
    view.reset();
    ViewTest::TearDown();
  }

  // Builds a fresh view over the topics as they stand, so a test that needs another file must
  // reopen them first. A second call replaces the earlier view, and its listeners have to be added
  // again.
  CCHyperText& MakeView(int listenerMask = 0xFFFF) {
    view.reset(new CCHyperText(topics.get(), nullptr));
    view->AddLinkListener(&listener, listenerMask);
    view->Create(CRect(0, 0, 400, 300), &host, 200);
    ::SetForegroundWindow(host.GetSafeHwnd());
    // Keyboard input goes to the window with the focus, so the key tests depend on this.
    view->SetFocus();
    view->UpdateWindow();
    PumpPending();
    // Creation, focus and the first paint may already have been heard; a test starts from an empty
    // record.
    listener.heard.clear();
    return *view;
  }

  // Empties the record as it reads it, so each call returns only the link events since the last
  // one.
  std::vector<WPARAM> Events() {
    std::vector<WPARAM> events = listener.Codes(CCWM_HYPERTEXT_NOTIFY);
    listener.heard.clear();
    return events;
  }

  TempFolder folder;
  std::unique_ptr<CCFileStream> file;
  std::unique_ptr<CCHprTxtParag> topics;
  CHostWindow host{640, 480};
  CListenerWindow listener;
  CListenerWindow finder;
  std::unique_ptr<CCHyperText> view;
};

}  // namespace

TEST_F(HyperTextTest, ClickOnATopicLinkShowsTheTopicFromItsTop) {
  CCHyperText& v = MakeView();
  v.AddLinkListener(&finder, hteLinkEnter);
  const CPoint link = FindLink(v, finder, 5);
  ASSERT_NE(link.x, -1);
  std::vector<int> countWhenShown;
  listener.onHeard = [&](const HeardMessage& m) {
    if (m.message == CCWM_HYPERTEXT_NOTIFY && m.wParam == hteTopicShown) countWhenShown.push_back(topics->GetCount());
  };
  UserInput::Click(v, link);
  // The callback holds a reference to a local of this test, while the listener lives on in the
  // fixture.
  listener.onHeard = nullptr;
  EXPECT_EQ(v.GetCurrentTopic(), 5);
  EXPECT_EQ(topics->GetCurrentTopic(), 5);
  // Reported once, when the view already holds the new topic.
  ASSERT_EQ(countWhenShown.size(), 1u);
  // Home has two paragraphs and topic 5 has one, so a count of 1 at the time of the event shows
  // that the topics had already switched.
  EXPECT_EQ(countWhenShown[0], 1);
  EXPECT_EQ(v.GetScrollPos(), 0);
  EXPECT_TRUE(topics->IsBackAvailable());
}

TEST_F(HyperTextTest, ExternalLinkKeepsItsLowBitsAndShowsNothing) {
  CCHyperText& v = MakeView();
  v.AddLinkListener(&finder, hteLinkEnter);
  const CPoint link = FindLink(v, finder, -5);
  ASSERT_NE(link.x, -1);
  // The search for the link raises events too; they must not count towards the click.
  Events();
  UserInput::Click(v, link);
  const std::vector<WPARAM> events = Events();
  EXPECT_EQ(v.GetLinkValue(), 134217723);  // 2^27 - 5
  EXPECT_EQ(std::count(events.begin(), events.end(), (WPARAM)hteExternalLink), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), (WPARAM)hteTopicShown), 0);
  EXPECT_EQ(topics->GetCurrentTopic(), 1000);
  // The topics still stand at home, but the view has shown no topic through a link, so its own
  // number keeps its starting value.
  EXPECT_EQ(v.GetCurrentTopic(), -1);
}

TEST_F(HyperTextTest, ListenersHearTheEventsOfTheirMask) {
  struct Case {
    int mask;
    std::vector<WPARAM> expected;
  } cases[] = {
      {hteLinkEnter, {hteLinkEnter}},
      {0x1FF, {hteLinkEnter, hteLinkLeave, hteButtonUp, hteAltLeft, hteAltRight, hteAltUp, hteAltDown}},
  };
  for (const Case& c : cases) {
    CCHyperText& v = MakeView(c.mask);
    v.AddLinkListener(&finder, hteLinkEnter);
    const CPoint link = FindLink(v, finder, 5);
    ASSERT_NE(link.x, -1);
    // Forgets what the search raised, so that the expected list starts with the move onto the
    // link.
    listener.heard.clear();
    UserInput::MoveTo(v, link);
    // Off the text, left of the view's own scroll bar.
    UserInput::MoveTo(v, CPoint(200, 280));
    UserInput::Click(v, CPoint(200, 280));
    for (WORD key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) UserInput::Key(key, {VK_MENU});
    EXPECT_EQ(Events(), c.expected) << "mask " << c.mask;
  }
}

TEST_F(HyperTextTest, EnterOnALinkFollowsItAndReportsTheButton) {
  MakeView();
  // The caret starts on the link at the start of the first paragraph.
  UserInput::Key(VK_RETURN);
  // The topic is shown before the button is reported, so a listener that hears hteButtonUp finds
  // the new topic in place.
  const std::vector<WPARAM> events = Events();
  EXPECT_EQ(topics->GetCurrentTopic(), 5);
  EXPECT_EQ(events, (std::vector<WPARAM>{hteTopicShown, hteButtonUp}));
}

TEST_F(HyperTextTest, AltUpScrollsALineAndIsReported) {
  // Enough paragraphs that the view can scroll.
  std::vector<std::string> paragraphs;
  for (int i = 0; i < 60; ++i) paragraphs.push_back("\\G\\002Line " + std::to_string(i));
  ASSERT_TRUE(folder.Store("long.hlp", BuildHelpFile(paragraphs, {{1000, 1000, 1000, 0, 60}})));
  CCFileStream longFile(folder.Join("long.hlp").c_str(), CCFileStream::kRead | CCFileStream::kNameUnchanged);
  ASSERT_TRUE(topics->Reopen(&longFile));
  CCHyperText& v = MakeView();
  // Starting in the middle leaves room to scroll up.
  v.GotoParagraph(30, 0, true);
  const int before = v.GetScrollPos();
  listener.heard.clear();
  UserInput::Key(VK_UP, {VK_MENU});
  EXPECT_EQ(Events(), std::vector<WPARAM>{hteAltUp});
  // Each paragraph is short enough for one line, so a line up moves the position by exactly one
  // paragraph.
  EXPECT_EQ(v.GetScrollPos(), before - 1);
  // The view shows text from longFile, which ends with this test; waiting for TearDown would leave
  // the view alive after its stream.
  view.reset();
}

TEST_F(HyperTextTest, DefaultViewHearsNothingOfItsOwn) {
  CCHyperText v;
  v.AddLinkListener(&listener, 0xFFFF);
  ASSERT_TRUE(v.Create(CRect(0, 0, 200, 100), &host, 201));
  // No source and no self-registration: a view event reaches nobody.
  v.Inform(veLinkEnter);
  v.Inform(veButtonUp);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(v.GetCurrentTopic(), -1);
  EXPECT_EQ(v.GetLinkValue(), -1);
}

TEST_F(HyperTextTest, AttachTakesTheItemsTopicsAndKeepsThemAtDetach) {
  CCHyperText v;
  ASSERT_TRUE(v.Create(CRect(0, 0, 200, 100), &host, 202));
  CCHyperTextAttr attr;
  attr.rect = CCRect(0, 0, 300, 200);
  attr.pTopics = topics.get();
  attr.pParagraph = topics.get();
  attr.nCurrentTopic = 5;
  attr.nLinkValue = 77;
  // The record travels as a bare number, so it is cast to the base type first: the address sent is
  // then that of the CCViewAttr part.
  v.SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(static_cast<CCViewAttr*>(&attr)));
  // No link was followed here, so 5 and 77 can only have come from the record.
  EXPECT_EQ(v.GetCurrentTopic(), 5);
  EXPECT_EQ(v.GetLinkValue(), 77);
  EXPECT_EQ(v.GetTopics(), topics.get());
  // The item registers the view with itself, as the owner of a pooled view
  // does; from then on the view's events become link events.
  v.AddListener(&v, 0xFFFF);
  v.AddLinkListener(&listener, 0xFFFF);
  v.InformListeners(veLinkEnter);
  EXPECT_EQ(Events(), std::vector<WPARAM>{hteLinkEnter});
  // Zeroed so that a write by the detach would show; both stay 0 while the view still holds topic
  // 5.
  attr.nCurrentTopic = attr.nLinkValue = 0;
  v.SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(static_cast<CCViewAttr*>(&attr)));
  EXPECT_EQ(attr.nCurrentTopic, 0);
  EXPECT_EQ(attr.nLinkValue, 0);
  EXPECT_EQ(v.GetCurrentTopic(), 5);
}
