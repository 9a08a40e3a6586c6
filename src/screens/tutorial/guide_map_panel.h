#pragma once
// GuideMapPanel: the level's picture guide, two pictures and a text from the Guide sheet's row of
// the level being played. The HUD opens it at the end of the level start banner while the level
// is in the player's list of picture guides; its page button closes it and lets the HUD go on
// with the star-box hint.
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GuideMapPanel : public UIBase {
    WEX_COMPONENT(GuideMapPanel)
public:
    static constexpr const char* kPictureFolder = "UI/Texture/Gudie/";

    wex::Ref<wex::Button> pageBtn;
    wex::Ref<wex::Image> image1, image2;
    wex::Ref<wex::Text> des;

    void Show() override;
    using UIBase::Show;

protected:
    void Start() override;
};

void registerGuideMapPanel();
