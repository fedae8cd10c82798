// The popup stack: depths, the back key, reopening, the wait queue, the blur request, closing
// fades and callbacks that open popups.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITweener.h"
#include "localization/ExLocalize.h"
#include "platform/ui/UIPanel.h"

using namespace firelane;

namespace popuptest {
namespace {

using T = PopupType;

// A new popup gets the highest open depth plus 10, or 60 when nothing is open. With 60 closed and
// 70 still open the next one gets 80; taking the freed 60 would put it under the exit popup.
TEST_F(PopupTest, DepthsStartAt60AndStayAboveTheHighestOpenPopup) {
  Build();
  Open(T::Option, "option");
  EXPECT_EQ(Depths(), (std::vector<int>{60}));
  Open(T::Exit, "exit");
  EXPECT_EQ(Depths(), (std::vector<int>{60, 70}));
  manager->ClosePopup(T::Option);
  // A closing popup stays in the list until its fade ends, so the fade must finish before the list
  // is compared.
  FinishFades();
  EXPECT_EQ(OpenTypes(), (std::vector<T>{T::Exit}));
  Open(T::GameResult, "result");
  EXPECT_EQ(Depths(), (std::vector<int>{70, 80}));
  EXPECT_EQ(manager->activePopupCount(), 2);
  EXPECT_TRUE(manager->IsActivePopup(T::GameResult));
  EXPECT_FALSE(manager->IsActivePopup(T::Option));
  EXPECT_EQ(manager->GetPopup(T::Exit), Get(T::Exit));
  EXPECT_EQ(manager->GetPopup(T::NoticeSimple), nullptr);  // never opened: no popup carries that type yet
}

TEST_F(PopupTest, BackKeyClosesOnlyTheTopPopup) {
  Build();
  // With nothing open the call reports false, which tells the caller that the back key was not
  // used up.
  EXPECT_FALSE(manager->TryClosePopupAtLast());
  Open(T::GamePause, "pause");
  Open(T::Option, "option");
  EXPECT_TRUE(manager->TryClosePopupAtLast());
  // The popup is marked as closing at once, while its removal and its callback wait for the fade.
  // The one below must not be touched by the same key press.
  EXPECT_TRUE(Get(T::Option)->isClosing());
  EXPECT_FALSE(Get(T::GamePause)->isClosing());
  FinishFades();
  EXPECT_EQ(OpenTypes(), (std::vector<T>{T::GamePause}));
  EXPECT_EQ(heard, (std::vector<Heard>{{"option", -1}}));

  // A top popup that refuses the back key makes the call return false and starts no fade, so it is
  // still open after FinishFades.
  Get(T::GamePause)->SetAndroidBackButtonClose(false);
  EXPECT_FALSE(manager->TryClosePopupAtLast());
  FinishFades();
  EXPECT_EQ(OpenTypes(), (std::vector<T>{T::GamePause}));
}

// What each kind hands back when closed without a choice, by the back key or the backdrop.
TEST_F(PopupTest, UnansweredCloseValuesOfEachKind) {
  // The name doubles as the label the callback records, so it has to match the label the opener
  // passes. An unanswered OK notice counts as OK and gives 0, an OK/cancel notice counts as
  // cancelled and gives 1, and the other kinds give -1.
  struct Case {
    const char* name;
    std::function<void(PopupTest&)> open;
    int expected;
  } cases[] = {
      {"result", [](PopupTest& t) { t.OpenResult(100, 7, false); }, -1},
      {"ok notice", [](PopupTest& t) { t.OpenNotice(Notice::Type::Ok, "ok notice"); }, 0},
      {"ok/cancel notice", [](PopupTest& t) { t.OpenNotice(Notice::Type::OkCancel, "ok/cancel notice"); }, 1},
      {"pause", [](PopupTest& t) { t.Open(T::GamePause, "pause"); }, -1},
      {"exit", [](PopupTest& t) { t.Open(T::Exit, "exit"); }, -1},
      {"option", [](PopupTest& t) { t.Open(T::Option, "option"); }, -1},
  };
  Build();
  for (const Case& c : cases) {
    // Each kind is opened twice, once for each way out. The popup must be gone before the second
    // pass, since reopening one that is still listed would end it early and add another entry to
    // heard.
    for (bool backKey : {true, false}) {
      heard.clear();
      c.open(*this);
      if (backKey)
        EXPECT_TRUE(manager->TryClosePopupAtLast());
      else
        manager->currentPopupList().back()->OnClickedEmptySpace();
      FinishFades();
      EXPECT_EQ(heard, (std::vector<Heard>{{c.name, c.expected}})) << c.name << (backKey ? " back key" : " backdrop");
      EXPECT_TRUE(manager->isPopupEmpty()) << c.name;
    }
  }
}

// Cancel and close both give 1, even on an Ok notice, whose unanswered value is 0. The result
// popup tells its three buttons apart as 0 for exit, 1 for restart and 2 for next.
TEST_F(PopupTest, ButtonsCloseWithTheirValues) {
  struct Case {
    const char* name;
    std::function<void(PopupTest&)> open;
    // Takes the base type because it is handed the top of the list. The casts in the rows are used
    // unchecked, so the opener of a row must leave a popup of the matching kind on top.
    std::function<void(Popup*)> press;
    int expected;
  } cases[] = {
      {"pause ok", [](PopupTest& t) { t.Open(T::GamePause, "x"); }, [](Popup* p) { p->OnClickedOk(); }, 0},
      {"exit ok", [](PopupTest& t) { t.Open(T::Exit, "x"); }, [](Popup* p) { p->OnClickedOk(); }, 0},
      {"option ok", [](PopupTest& t) { t.Open(T::Option, "x"); }, [](Popup* p) { p->OnClickedOk(); }, 0},
      {"notice ok", [](PopupTest& t) { t.OpenNotice(Notice::Type::OkCancel, "x"); }, [](Popup* p) { p->OnClickedOk(); }, 0},
      {"notice cancel", [](PopupTest& t) { t.OpenNotice(Notice::Type::OkCancel, "x"); },
       [](Popup* p) { dynamic_cast<Notice*>(p)->OnClickedCancel(); }, 1},
      {"notice close", [](PopupTest& t) { t.OpenNotice(Notice::Type::Ok, "x"); },
       [](Popup* p) { dynamic_cast<Notice*>(p)->OnClickedClose(); }, 1},
      {"result exit", [](PopupTest& t) { t.OpenResult(100, 1, false, "x"); },
       [](Popup* p) { dynamic_cast<GameResultPopup*>(p)->OnClickedExit(); }, 0},
      {"result restart", [](PopupTest& t) { t.OpenResult(100, 1, false, "x"); },
       [](Popup* p) { dynamic_cast<GameResultPopup*>(p)->OnClickedRestart(); }, 1},
      {"result next", [](PopupTest& t) { t.OpenResult(100, 1, false, "x"); },
       [](Popup* p) { dynamic_cast<GameResultPopup*>(p)->OnClickedNext(); }, 2},
  };
  Build();
  for (const Case& c : cases) {
    heard.clear();
    c.open(*this);
    c.press(manager->currentPopupList().back());
    FinishFades();
    EXPECT_EQ(heard, (std::vector<Heard>{{"x", c.expected}})) << c.name;
  }
}

// There is one popup for each kind, so a second request for an open kind has to finish the first:
// its callback runs with the value held at that moment, and then the same object starts afresh.
TEST_F(PopupTest, ReopeningAKindEndsTheEarlierOpeningWithItsCurrentValue) {
  struct Case {
    const char* name;
    std::function<void(PopupTest&, const std::string&)> open;
    std::function<void(Popup*)> before;  // what happened to the first opening
    int expected;
  } cases[] = {
      {"option untouched", [](PopupTest& t, const std::string& w) { t.Open(T::Option, w); }, [](Popup*) {}, -1},
      {"result with a value held", [](PopupTest& t, const std::string& w) { t.OpenResult(100, 7, false, w); },
       [](Popup* p) { p->setRet(2); }, 2},
      {"ok notice untouched", [](PopupTest& t, const std::string& w) { t.OpenNotice(Notice::Type::Ok, w); }, [](Popup*) {}, 0},
      {"ok/cancel notice untouched",
       [](PopupTest& t, const std::string& w) { t.OpenNotice(Notice::Type::OkCancel, w); }, [](Popup*) {}, 1},
      {"pause fading after OK", [](PopupTest& t, const std::string& w) { t.Open(T::GamePause, w); },
       [](Popup* p) { p->OnClickedOk(); }, 0},
  };
  Build();
  for (const Case& c : cases) {
    heard.clear();
    // Holds depth 60 beneath the popup under test, so that the depth given on reopening can be
    // told apart from a first opening.
    Open(T::Exit, "under");
    c.open(*this, "first");
    Popup* popup = manager->currentPopupList().back();
    c.before(popup);
    Step(2);  // a fade, if one started, is under way
    c.open(*this, "second");
    // Checked without stepping a frame: the first callback has to run inside the second request
    // itself, even when a fade was already under way.
    EXPECT_EQ(heard, (std::vector<Heard>{{"first", c.expected}})) << c.name;
    // Back on top at a fresh depth, open and whole.
    EXPECT_EQ(manager->currentPopupList().back(), popup) << c.name;
    // The first opening had depth 70. If it were still in the list when the new depth is chosen,
    // the second would get 80, so it must be taken out first.
    EXPECT_EQ(Depths(), (std::vector<int>{60, 70})) << c.name;
    EXPECT_FALSE(popup->isClosing()) << c.name;
    // Matters for the pause row, where two frames of fading have already lowered the alpha before
    // the reopening.
    EXPECT_FLOAT_EQ(popup->panel()->alpha(), 1) << c.name;
    // Gives a fade left over from the first opening time to end. If it had survived, it would
    // close the new opening or call back a second time.
    FinishFades();
    EXPECT_EQ(heard.size(), 1u) << c.name << ": the first opening is heard once";
    // Empties the list so that the next row starts from depth 60 again; what the callbacks record
    // here is wiped by the clear at the top of the loop.
    manager->ClosePopupAllImmediately();
  }
}

// The last argument true makes a request wait while its popup is in use. Each popup that leaves
// serves one waiting request, the oldest first.
TEST_F(PopupTest, WaitQueueServesOnlyNoticeRequestsInOrder) {
  Build();
  OpenNotice(Notice::Type::Ok, "A", 401);
  Open(T::Option, "option");
  // Waiting behind the open option popup: not a notice request, so it is dropped when served.
  Open(T::Option, "option again", true);
  // B and C wait because A still holds the only notice.
  OpenNotice(Notice::Type::Ok, "B", 402, true);
  OpenNotice(Notice::Type::Ok, "C", 403, true);
  EXPECT_EQ(manager->waitList().size(), 3u);
  EXPECT_EQ(OpenTypes(), (std::vector<T>{T::NoticeSimple, T::Option}));

  log.Clear();
  // Closing the option popup serves \"option again\", which is not a notice request: it is logged
  // and dropped, and B is not tried in its place. The queue goes from 3 to 2 and A stays as it
  // was.
  Get(T::Option)->OnClickedOk();
  FinishFades();
  EXPECT_EQ(log.Count("[popup] Invalid NoticeParam"), 1);
  EXPECT_EQ(manager->waitList().size(), 2u);
  EXPECT_EQ(OpenTypes(), (std::vector<T>{T::NoticeSimple}));

  auto* notice = Get<Notice>(T::NoticeSimple);
  // Read anew on each call, because A, B and C all appear in the same notice object and only its
  // key tells which one is showing.
  auto key = [&] { return notice->m_goMessage->node()->GetComponent<ExLocalize>()->m_key; };
  EXPECT_EQ(key(), "401");
  // From here each OK frees the notice for one waiting request: 401 gives way to 402, then 402 to
  // 403, which leaves the queue empty.
  notice->OnClickedOk();
  FinishFades();
  EXPECT_EQ(key(), "402");
  notice->OnClickedOk();
  FinishFades();
  EXPECT_EQ(key(), "403");
  EXPECT_TRUE(manager->waitList().empty());
  notice->OnClickedOk();
  FinishFades();
  // \"option again\" is absent, so a dropped request never gets its callback.
  EXPECT_EQ(heard, (std::vector<Heard>{{"option", 0}, {"A", 0}, {"B", 0}, {"C", 0}}));
  EXPECT_TRUE(manager->isPopupEmpty());
}

TEST_F(PopupTest, BlurIsOnWhileAnyPopupIsOpenOrFadingAndOffTheFrameAfterTheLastLeaves) {
  Build();
  Step();
  // One entry after one frame: the blur is requested once per frame, and building the popups
  // requests nothing.
  EXPECT_EQ(blur, (std::vector<bool>{false}));
  Open(T::Option, "option");
  Open(T::Exit, "exit");
  Step();
  EXPECT_EQ(blur.back(), true);
  manager->ClosePopupAll();
  // Steps one frame at a time so the very frame of the change is seen. The limit of 20 makes a
  // fade that never ends fail the test instead of hanging it.
  for (int frame = 0; !manager->isPopupEmpty(); ++frame) {
    ASSERT_LT(frame, 20);
    // Emptied before each frame so the size check proves exactly one request per frame, with no
    // brief on and off inside it.
    blur.clear();
    Step();
    ASSERT_EQ(blur.size(), 1u);
    // The frame a popup leaves the list it asks for no blur; until then it asks for the blur.
    EXPECT_EQ(blur.back(), !manager->isPopupEmpty());
  }
  EXPECT_EQ(blur.back(), false);
  Step();
  EXPECT_EQ(blur.back(), false);
}

// A screen that opens its popup in its own LateUpdate, after the manager's place in the order.
struct LateOpener : engine::Component {
  PopupManager* manager = nullptr;
  bool open = false;
  void LateUpdate() override {
    // Takes the flag and clears it in one go, so the popup is opened in a single frame and not
    // again in each later one.
    if (!std::exchange(open, false)) return;
    manager->AddPopup(std::make_shared<PopupParam>(PopupType::GamePause, nullptr), false);
  }
};

// If the manager settled the blur in its own LateUpdate, this popup would be missed and the frame
// would report false. One entry that is true shows that the request is made after the later
// LateUpdates have run.
TEST_F(PopupTest, BlurCountsAPopupOpenedInALaterLateUpdateInTheSameFrame) {
  Build();
  auto* opener = scene().CreateNode("Screen")->AddComponent<LateOpener>();
  opener->manager = manager;
  // Runs an ordinary frame first, so the frame under test differs from it only by the popup that
  // opens.
  Step();
  blur.clear();
  opener->open = true;
  Step();
  EXPECT_EQ(blur, (std::vector<bool>{true}));
}

TEST_F(PopupTest, CloseFadeRunsOnUnscaledTimeAndASecondCloseRestartsIt) {
  Build();
  Open(T::GamePause, "pause");
  Popup* pause = Get(T::GamePause);
  // With scaled time stopped, a fade that used it would never move; a pause popup has to close
  // while the game stands still.
  engine::Time::timeScale = 0;
  pause->ClosePopup();
  EXPECT_FLOAT_EQ(pause->panel()->alpha(), 1);
  Step(3);
  // Alpha falls in a straight line, by one frame of 1/60 second over CloseDuration at a time, and
  // three frames have passed.
  EXPECT_NEAR(pause->panel()->alpha(), 1 - 3 * (1 / 60.f) / Popup::CloseDuration, 1e-4);
  pause->ClosePopup();  // restarts from full alpha
  EXPECT_FLOAT_EQ(pause->panel()->alpha(), 1);
  // Eight frames have now passed since the first close, but only five since the second. The fade
  // takes at most seven, so the popup would be gone by now if the second close had not started it
  // again.
  Step(5);
  EXPECT_TRUE(pause->node()->activeSelf());
  Step(2);
  EXPECT_FALSE(pause->node()->activeSelf());
  // Two closes still give a single callback, with -1 because no button was pressed.
  EXPECT_EQ(heard, (std::vector<Heard>{{"pause", -1}}));
}

// initTime holds the moment on the unscaled clock when the opening animation ends, and goes back
// to 0 once that has passed. The animation lasts 0.25 seconds, 15 frames of 1/60: after 10 frames
// the time is still set, after 20 it is cleared and the scale has reached 1.
TEST_F(PopupTest, OpeningAnimationReplaysAndItsEndTimeClears) {
  Build();
  Popup* exit = Get(T::Exit);
  Open(T::Exit, "exit");
  EXPECT_FLOAT_EQ(exit->initTime(), engine::Time::unscaledTime + 0.25f);
  EXPECT_FLOAT_EQ(exit->m_tweenInit->node()->localScale.x, 0.5f);  // rewound to its start
  Step(10);
  EXPECT_GT(exit->initTime(), 0);
  Step(10);
  EXPECT_EQ(exit->initTime(), 0);
  EXPECT_FLOAT_EQ(exit->m_tweenInit->node()->localScale.x, 1);
}

// The callback opens a notice and also the very kind that is just closing. This works only if the
// old opening is completely finished before its callback runs.
TEST_F(PopupTest, CallbackMayOpenAnotherPopupFromInsideItsOwnClose) {
  Build();
  std::vector<int> depthsSeen;
  // depthsSeen gets the number of popups open at the time of the callback, one entry per call. It
  // must be 0, which is also why the two new popups get depths 60 and 70.
  manager->AddPopup(std::make_shared<GameResultParam>(PopupType::GameResult, 100, 7, false,
                                                      [this, &depthsSeen](int ret) {
                                                        heard.push_back({"result", ret});
                                                        // Gone from the list before its callback.
                                                        depthsSeen.push_back(manager->activePopupCount());
                                                        OpenNotice(Notice::Type::Ok, "notice", 404);
                                                        OpenResult(100, 5, false, "result again");
                                                      }),
                    false);
  Get<GameResultPopup>(T::GameResult)->OnClickedNext();
  FinishFades();
  // Only the first result has answered. The reopened one is still up and must not inherit the 2.
  EXPECT_EQ(heard, (std::vector<Heard>{{"result", 2}}));
  EXPECT_EQ(depthsSeen, (std::vector<int>{0}));
  EXPECT_EQ(OpenTypes(), (std::vector<T>{T::NoticeSimple, T::GameResult}));
  EXPECT_EQ(Depths(), (std::vector<int>{60, 70}));
  EXPECT_FALSE(Get(T::GameResult)->isClosing());
  Step(5);
  EXPECT_EQ(manager->activePopupCount(), 2);  // the ended routine does not touch the new opening
}

// Both ways of closing everything also empty the wait queue, and the requests in it are dropped
// without a callback. They differ in when the popups leave: after a fade, or before the call
// returns.
TEST_F(PopupTest, ClosePopupAllFadesEveryPopupAndImmediatelyHidesThemAtOnce) {
  Build();
  Open(T::GamePause, "pause");
  Open(T::Option, "option");
  OpenNotice(Notice::Type::Ok, "waiting", 401, false);
  OpenNotice(Notice::Type::Ok, "queued", 402, true);
  manager->ClosePopupAll();
  EXPECT_TRUE(manager->waitList().empty());
  EXPECT_EQ(manager->activePopupCount(), 3);  // fading
  FinishFades();
  EXPECT_TRUE(manager->isPopupEmpty());
  // Three popups were open and one request was waiting; a fourth entry would mean that the waiting
  // one was served or answered.
  EXPECT_EQ(heard.size(), 3u);

  heard.clear();
  Open(T::GamePause, "pause");
  Open(T::Exit, "exit");
  // Starts a fade that the immediate close then interrupts. The answer 0 given here has to survive
  // and not turn into -1.
  Get(T::Exit)->OnClickedOk();  // fading out with its answer
  OpenNotice(Notice::Type::Ok, "queued", 402, true);
  // The notice is now in use by the request above, so this one waits, and it is dropped by the
  // immediate close.
  OpenNotice(Notice::Type::Ok, "queued", 403, true);
  manager->ClosePopupAllImmediately();
  EXPECT_TRUE(manager->isPopupEmpty());
  EXPECT_TRUE(manager->waitList().empty());
  EXPECT_FALSE(Get(T::GamePause)->node()->activeSelf());
  EXPECT_FALSE(Get(T::Exit)->node()->activeSelf());
  // The notice was free, so the first request opened it; a popup not fading hands back -1.
  EXPECT_EQ(heard, (std::vector<Heard>{{"pause", -1}, {"exit", 0}, {"queued", -1}}));
  // The interrupted fade of the exit popup must not run on and report a second time.
  FinishFades();
  EXPECT_EQ(heard.size(), 3u);
}

// The callback puts its popup back in the list during the close. Closing until the list is empty
// would never end, so the call has to handle only what was open when it began; the reopened popup
// therefore remains.
TEST_F(PopupTest, ACallbackThatReopensItsPopupDoesNotHoldUpClosePopupAllImmediately) {
  Build();
  int calls = 0;
  // Captures reopen by reference so that it can pass itself on to the next opening.
  std::function<void(int)> reopen = [&](int) {
    ++calls;
    manager->AddPopup(std::make_shared<PopupParam>(PopupType::GamePause, reopen), false);
  };
  manager->AddPopup(std::make_shared<PopupParam>(PopupType::GamePause, reopen), false);
  manager->ClosePopupAllImmediately();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(OpenTypes(), (std::vector<T>{T::GamePause}));
}

// One template short, so the popup types that do have one must go on working.
TEST_F(PopupTest, WrongTemplateCountAndInvalidRequestsAreLogged) {
  Build(4);
  EXPECT_EQ(log.Count("[PopupManager] Error m_templatePopup.Length != (int)PopupType.Max 4/5"), 1);
  log.Clear();
  Open(T::Exit, "exit");  // no template made it
  manager->AddPopup(std::make_shared<PopupParam>(PopupType::None, nullptr), false);
  manager->AddPopup(std::make_shared<PopupParam>(PopupType::Max, nullptr), false);
  manager->AddPopup(nullptr, false);
  // The four are the exit popup without a template, None, Max and the null request. Each logs one
  // error and opens nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
  EXPECT_TRUE(manager->isPopupEmpty());
  // Shows that the refused requests left the manager able to open a popup as usual.
  Open(T::Option, "option");
  EXPECT_EQ(manager->activePopupCount(), 1);
}

}  // namespace
}  // namespace popuptest
