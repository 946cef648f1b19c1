// The question box: its text from keys, the two buttons' places, the answers posted to the local
// player and the pause it holds while open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/GenericButton.h"
#include "graphics/NewListBox.h"
#include "graphics/QuestionBox.h"
#include "session/EventClasses.h"
#include "tests/graphics/BoxFixture.h"

using namespace inputtest;

namespace {

// Fixture that loads the texts of one question, opens its box and reads back the answers the box
// posts to gEventScheduler.
class QuestionBoxTest : public BoxTest {
 protected:
  void SetUp() override {
    BoxTest::SetUp();
    // ASK_4 is deliberately empty with ASK_5 filled behind it, so a box that skipped the gap
    // instead of stopping there would show "never shown".
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"ASK_HEADER", "Leave"},
             {"ASK_1", "sure"},
             {"ASK_2", "really"},
             {"ASK_3", "ab"},
             {"ASK_4", ""},
             {"ASK_5", "never shown"},
             {"ASK_BTN1", "Yes"},
             {"ASK_BTN2", "No"},
         })
      AddText(key, text);
  }
  // InitBox must follow construction before a test uses the box. The id comes back as the value of
  // the posted answer.
  std::unique_ptr<CQuestionBox> Ask(int id = 0) {
    auto box = std::make_unique<CQuestionBox>("ASK", id);
    box->InitBox();
    return box;
  }
  // The answer the box posted: type, receiver and question id.
  struct Answer {
    unsigned type;
    CVXID receiver;
    uint32_t value;
  };
  // Drains the queue, so a second call returns only answers posted since the first. Popped events
  // belong to the caller: the fields are copied out before the delete. The cast is unchecked, so
  // nothing but question events may be queued when this runs.
  static std::vector<Answer> Answers() {
    std::vector<Answer> answers;
    while (CVXEvent* event = gEventScheduler.Pop()) {
      auto* question = static_cast<CVXQuestionEvent*>(event);
      answers.push_back({event->GetType(), event->GetReceiver(), question->GetBlock()->value});
      delete event;
    }
    return answers;
  }
  // Gives "-" for a part without lines, so an empty part can be told from a wrong text.
  static std::string FirstLine(CQuestionBox& box, int n) {
    auto it = box.GetPart(n)->Head();
    if (it.IsNone()) return "-";
    return static_cast<CNewListBoxString*>(*it)->GetFullText();
  }
};

TEST_F(QuestionBoxTest, TextsEndAtTheFirstEmptyOne) {
  auto box = Ask();
  EXPECT_EQ(FirstLine(*box, 0), "Leave");
  EXPECT_EQ(FirstLine(*box, 1), "sure");
  EXPECT_EQ(FirstLine(*box, 2), "really");
  EXPECT_EQ(FirstLine(*box, 3), "AB");  // the fourth piece is upper-cased
  EXPECT_EQ(FirstLine(*box, 4), "-");
  EXPECT_EQ(FirstLine(*box, 5), "-");
  EXPECT_STREQ(box->GetButton1()->GetName(), "Yes");
  EXPECT_STREQ(box->GetButton2()->GetName(), "No");
}

TEST_F(QuestionBoxTest, ButtonsStandOnTheFirstAndThirdQuarter) {
  auto box = Ask();
  const int w = box->GetWidth(), h = box->GetHeight();
  CVXGenericButton* one = box->GetButton1();
  CVXGenericButton* two = box->GetButton2();
  // The button is centred on the quarter point: in a window 320 wide the centres lie at 160 - 80 =
  // 80 and 160 + 80 = 240 from its left edge.
  EXPECT_EQ(one->GetX(), box->GetX() + w / 2 - w / 4 - one->GetWidth() / 2);
  EXPECT_EQ(two->GetX(), box->GetX() + w / 2 + w / 4 - two->GetWidth() / 2);
  EXPECT_EQ(one->GetY(), box->GetY() + h - one->GetHeight() - 16);
  // Drawing leaves them at the screen places of the window, wherever it has moved.
  box->MoveTo(box->GetX() + 10, box->GetY() + 20);
  // The places are compared only after Draw, since that is the step expected to bring the buttons
  // along with the moved window.
  box->Draw(DRAW_NORMAL);
  EXPECT_EQ(two->GetX(), box->GetX() + w / 2 + w / 4 - two->GetWidth() / 2);
  EXPECT_EQ(two->GetY(), box->GetY() + h - two->GetHeight() - 16);
}

TEST_F(QuestionBoxTest, ReturnAnswersYesToTheLocalPlayer) {
  auto box = Ask(7);
  EXPECT_EQ(box->Update(Key(13).get()), 1);
  const auto answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].type, unsigned{_CVXEVT_QUESTIONBOX_OK_});
  // Country 18 is the local player here.
  EXPECT_EQ(answers[0].receiver, CVXID(ID_COUNTRY, 18));
  EXPECT_EQ(answers[0].value, 7u);
}

TEST_F(QuestionBoxTest, SecondButtonAnswersNo) {
  auto box = Ask(2);
  CVXGenericButton* two = box->GetButton2();
  const int x = two->GetX() + two->GetWidth() / 2, y = two->GetY() + two->GetHeight() / 2;
  // The cursor position and the event's coordinates are kept equal, so the hit is the same
  // whichever of them is consulted.
  CInput::_ClippedPos.x = x;
  CInput::_ClippedPos.y = y;
  // The press is the button's, not a question's end.
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get()), 3);
  EXPECT_TRUE(Answers().empty());
  // Only the release over the button ends the question with 1 and posts the answer; the press
  // before it returned 3 and left the queue empty.
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBUP_, x, y).get()), 1);
  const auto answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].type, unsigned{_CVXEVT_QUESTIONBOX_CANCEL_});
  EXPECT_EQ(answers[0].value, 2u);
}

TEST_F(QuestionBoxTest, HoldsThePauseWhileOpenInASinglePlayerGame) {
  game.m_Started = false;  // no start needed for a question
  auto box = Ask();
  EXPECT_EQ(Pause(), 1);
  box.reset();
  EXPECT_EQ(Pause(), 0);
  players = 2;
  auto session = Ask();
  EXPECT_EQ(Pause(), 0);
  (*player)->SetForcedPause(true);  // held by someone else
  // With two players the box raised nothing, so closing it must leave the other holder's pause at
  // 1.
  session.reset();
  EXPECT_EQ(Pause(), 1);
}

}  // namespace
