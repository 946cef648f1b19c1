#pragma once
// The console's cheat switches; a new game clears them all.
class CVXCheats {
 public:
  static void ClearAll() {
    _isNoFOW = _isTotalControl = _isNoLimits = _isNoNatives = _isNoRevolts = _isNoWar = false;
    _isFantasy = _isFreePolicy = _isViewTech = _isHandsOff = _isAcceptDiplo = false;
    _isShowID = _isShowXY = false;
  }

  static inline bool _isNoFOW = false;
  static inline bool _isTotalControl = false;
  static inline bool _isNoLimits = false;
  static inline bool _isNoNatives = false;
  static inline bool _isNoRevolts = false;
  static inline bool _isNoWar = false;
  static inline bool _isFantasy = false;
  static inline bool _isFreePolicy = false;
  static inline bool _isViewTech = false;
  static inline bool _isHandsOff = false;
  static inline bool _isAcceptDiplo = false;
  // The top bar's read-outs of the province under the mouse and of the mouse position.
  static inline bool _isShowID = false;
  static inline bool _isShowXY = false;
};
