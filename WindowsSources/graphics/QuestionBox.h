#pragma once
// The question box: a formatted two-button question built from text keys; the answer goes to
// the local player as a local question event with the question's id.
#include <string>

#include "core/VXID.h"
#include "graphics/NiceMsgBoxBase.h"

class CVXGenericButton;

class CQuestionBox : public CNiceMsgBoxBase {
 public:
  // key: the base text key ("QUIT", ...); built only while a game with a local player exists.
  CQuestionBox(const char* key, int id);
  ~CQuestionBox() override;

  // Joins the texts of "<key>_HEADER", "<key>_1" ... "<key>_6", lays the box out and makes the
  // two buttons of "<key>_BTN1" (Return) and "<key>_BTN2".
  void InitBox();

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  CVXGenericButton* GetButton1() const { return _pButton1; }
  CVXGenericButton* GetButton2() const { return _pButton2; }
  const CVXID& GetReceiver() const { return _Receiver; }
  bool HasRaisedPause() const { return _RaisedPause; }

 private:
  const char* Text(const char* suffix) const;
  // The buttons' places in window coordinates.
  int Button1X() const;
  int Button2X() const;
  int ButtonY(const CVXGenericButton* button) const;
  void Answer(unsigned type);

  std::string _Key;
  CVXID _Receiver;
  int32_t _QuestionId;
  CVXGenericButton* _pButton1 = nullptr;
  CVXGenericButton* _pButton2 = nullptr;
  bool _RaisedPause = false;
};
