/*
 * Fills pop-up components from their templates: for each type it gives ComponentRegistry a reader,
 * which copies named values through FieldReader into the component's public members. The purchase,
 * top-up and reward pop-ups come first, through registerTopUpComponents, and the level pop-ups
 * follow. PassPop and PassPopB share one reader, so both templates use the same keys.
 */
#include "screens/popups/popup_components.h"

#include "platform/assets/component_registry.h"
#include "screens/popups/again_pop.h"
#include "screens/popups/in_game_pause.h"
#include "screens/popups/join_pop.h"
#include "screens/popups/no_step_pop.h"
#include "screens/popups/pass_pop.h"
#include "screens/popups/topup_boot.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

// The keys match the member names letter for letter, odd spellings such as orginVct2 and sore2Text
// included. They are plain strings, so renaming a member does not rename its key, and a key that
// differs from the template's spelling no longer finds its value.
void readPassPop(PassPop& p, const FieldReader& f) {
    f.read("type", p.type);
    f.read("passImg", p.passImg);
    f.read("closeBtn", p.closeBtn);
    f.read("continueBtn", p.continueBtn);
    f.read("starBtn", p.starBtn);
    f.read("cstarBtn", p.cstarBtn);
    f.read("starParent", p.starParent);
    f.read("newInterface", p.newInterface);
    f.read("underTran", p.underTran);
    f.read("levelText", p.levelText);
    f.read("scoreText", p.scoreText);
    f.read("diamondText", p.diamondText);
    f.read("rewardImg", p.rewardImg);
    f.read("orginVct2", p.orginVct2);
    f.read("endVct2", p.endVct2);
    f.read("allShowStar", p.allShowStar);
    f.read("sore2Text", p.sore2Text);
    f.read("sore3Text", p.sore3Text);
}

}  // namespace

void registerPopupComponents() {
    // InstallTopUpPopups calls this as well; addIfMissing lets the two boot paths run in either
    // order.
    registerTopUpComponents();
    ComponentRegistry::addIfMissing<JoinPop>([](JoinPop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("titleText", p.titleText);
        f.read("needImgP", p.needImgP);
        f.read("closeBtn", p.closeBtn);
        f.read("propParent", p.propParent);
        f.read("BeginBtn", p.BeginBtn);
        f.read("talkText", p.talkText);
    });
    ComponentRegistry::addIfMissing<PassPop>(readPassPop);
    // The wrapper is needed because this reader receives a PassPopB&, while readPassPop takes a
    // PassPop&; the call inside converts the reference.
    ComponentRegistry::addIfMissing<PassPopB>([](PassPopB& p, const FieldReader& f) { readPassPop(p, f); });
    ComponentRegistry::addIfMissing<InGamePause>([](InGamePause& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("closeBtn", p.closeBtn);
        f.read("exitLevelBtn", p.exitLevelBtn);
        f.read("playAgainBtn", p.playAgainBtn);
        f.read("ServiceBtn", p.ServiceBtn);
        f.read("GoMainBtn", p.GoMainBtn);
        f.read("musicTog", p.musicTog);
        f.read("soundTog", p.soundTog);
        f.read("shockTog", p.shockTog);
    });
    ComponentRegistry::addIfMissing<NoStepPop>([](NoStepPop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("closeBtn", p.closeBtn);
        f.read("ContinueBtn", p.ContinueBtn);
        f.read("Img", p.Img);
    });
    ComponentRegistry::addIfMissing<AgainPop>([](AgainPop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("titleTexr", p.titleTexr);
        f.read("closeBtn", p.closeBtn);
        f.read("again", p.again);
        f.read("AdAgin", p.AdAgin);
    });
}
