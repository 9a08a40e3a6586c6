/*
 * Plays one named sound effect through AudioMgr for each method.
 */
#include "screens/hud/energy_btn.h"

#include "foundation/audio/audio_mgr.h"

void EnergyBtn::PlayBig() {
    AudioMgr::Instance().PlaySFX("蓄力技能弹出");
}

void EnergyBtn::PlaySmall() {
    AudioMgr::Instance().PlaySFX("蓄力技能收回");
}
