/*
 * Writes the factors of a price and its results as three lines of text, for checking the reward
 * formulas by eye. The factors are printed just as the caller passes them; only the two coin
 * products are worked out here, through ToInt16, and the wheel's tier is read from its record.
 */
#include "activities/qa/ecpm_panel.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "activities/lottery/lottery_data_manger.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/error.h"
#include "platform/core/format.h"

int EcpmPanel::ToInt16(float amount, float factor) {
    const float product = amount * factor;  // float arithmetic, as the price itself is computed
    // The default rounding mode rounds half to even, which is how the overlay has always shown it.
    const double rounded = std::nearbyint(static_cast<double>(product));
    // The test is written as a negated "in range" so that NaN, for which both comparisons are
    // false, also throws instead of reaching the cast.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        throw wex::GameError("EcpmPanel: " + wex::defaultText(product) + " does not fit a 16-bit count");
    return static_cast<int>(rounded);
}

void EcpmPanel::Start() {
    if (auto* b = exitBtn.get()) b->onClick().addListener([] { UIManager::Instance().Hide<EcpmPanel>(); });
}

void EcpmPanel::RefrishUi(float vedioXi, float mhbXi, float mecpm, float mawardXi, float ecpmAwardc, float mhbCoin,
                          float mlotFill, float hbccc) {
    // Both conversions come before the first setText: an mhbCoin of 21845 gives 32767.5, which
    // rounds to 32768 and throws with the old lines still whole.
    const int redShown = ToInt16(mhbCoin, 1.5f);
    const int pigShown = ToInt16(mhbCoin, 0.3f);
    const float cashNum = LotteryDataManger::Instance().mdata.cashNum;
    if (auto* t = hb.get())
        t->setText(wex::formatText("小额红包币：{0}*{1}*{2}*({3}+{4})*1.5f={5}-红包系数管控：{6}", vedioXi, mhbXi, mecpm,
                                   mawardXi, ecpmAwardc, redShown, hbccc));
    if (auto* t = pigText.get())
        t->setText(wex::formatText("金猪币：{0}*{1}*{2}*({3}+{4})*0.3f={5}", vedioXi, mhbXi, mecpm, mawardXi,
                                   ecpmAwardc, pigShown));
    if (auto* t = lotfillPro.get()) t->setText(wex::formatText("转盘进度：{0}/100*1/{1}={2}", mecpm, cashNum, mlotFill));
    Show();
}
