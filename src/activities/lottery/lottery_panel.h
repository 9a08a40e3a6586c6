#pragma once
// LotteryPanel: the lottery wheel's pop-up. Only its static flag exists so far: raised by every
// ticket gain, it makes the level map open the wheel the next time it shows. The panel itself
// (wheel, draw, payouts) is built with the wheel's screens.
class LotteryPanel {
public:
    static inline bool isShowPanel = false;
};
