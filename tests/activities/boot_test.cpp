// The bridge's boot on a scripted host: the envelope coefficient comes from the host's table. A
// rewarded video through the whole boot (the wheel, the cash-draw widget, the daily record) is
// tested through the real boot in tests/app/rewarded_video_test.cpp.
#include "activities/activity_links.h"
#include "activities_fixture.h"
#include "bridge/android_helper.h"
#include "bridge/bridge_boot.h"
#include "platform/core/error.h"
#include "platform/core/random.h"

namespace {

class BootTest : public ActivitiesTest {
protected:
    void boot() {
        world.service<wex::Random>().setSeed(7);
        InstallBridge(world);
        InstallActivityLinks();
        world.tick();
        startEcpm = ConfigMgr::Instance().ecpm;
    }
    void replyAd(const std::string& method, const std::string& text = {}) {
        host.reply(AndroidHelper::kObjectName, method, text);
        world.tick();
    }
    float startEcpm = 0;
};

TEST_F(BootTest, TheEnvelopeCoefficientComesFromTheHostsTableAtTheCurrentEcpm) {
    host.setPresent(true);
    boot();
    ConfigMgr::Instance().ecpm = 120;
    EXPECT_EQ(ConfigMgrLinks::Get().redRate(), 1);  // no table yet
    replyAd("GetDynString",
            R"([{"coefficientType":1,"ecpmInterval":"100,200","coefficientValue":1.5,"maxValue":9,"minValue":1}])");
    EXPECT_EQ(ConfigMgrLinks::Get().redRate(), 1.5f);
}

}  // namespace
