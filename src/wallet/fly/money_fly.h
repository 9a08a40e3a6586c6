#pragma once
// MoneyFly: cash into the HUD's large-cash button (and the cat panel's box). Beside the common
// Play it prices one large-cash flight from the sheet "Fly" and offers PropPlay, a flight that
// credits the large-cash meter as its sprites land. No screen launches PropPlay yet.
#include <memory>
#include <vector>

#include "foundation/config/cat_rows.h"
#include "platform/tables/table_store.h"
#include "wallet/fly/coin_fly.h"

class MoneyFly : public CoinFlyOf<MoneyFly> {
    WEX_COMPONENT(MoneyFly)
public:
    static constexpr float kFallbackMoney = 0.01f;
    static constexpr float kEffectSeconds = 3.0f;

    // The flyer's own configuration store and the rows of "Fly", loaded when it is made.
    wex::TableStore ee;
    std::vector<std::shared_ptr<const wex::Fly>> flyDATA;

    MoneyFly();

    // The cash one flight is worth at the large-cash total of the meter (see the overload); when
    // the meter is not built this is logged and the fallback 0.01 is given.
    float GetMoney() const;
    // AD of the first row, in sheet order, whose Max is above `totalNum`; 0.01 when none is.
    float GetMoney(float totalNum) const;

    // Like Play, but each arrival spawns the money effect on the large-cash button's third child
    // and adds GetMoney() ÷ m (priced anew at each arrival) to the large-cash total, published and
    // not saved. Oncomplete is accepted and never run.
    void PropPlay(int m, wex::Vec3 startPoint, wex::Vec3 endPoint, Callback Oncomplete);

private:
    void PropArrive(int m);
};
