#pragma once
// GameQAPanel: the testers' panel behind the HUD's and the main screen's "QA" buttons, in builds
// made for testing only. It lists eighteen labelled entries, each acting at once on the live game
// (ads on and off, pass the level, grant cat progress, red coins, pig coins, stars, levels, wheel
// progress and tickets, the seven-day eCPM, the eCPM overlay switch), and two fields that override
// the eCPM and the rewarded-video count the reward formulas read until the host's next figures.
//
//   UIManager::Instance().ShowPopUp<GameQAPanel>("");   // what the QA buttons do
//
// The list is built once, when the panel first starts: `Item` (the first child of `Content`)
// shows the first entry and a copy of the entry template `itemTemplate` each of the others, in
// the order the entries were added. Later openings show the same list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

class GameQAPanel : public UIBase {
    WEX_COMPONENT(GameQAPanel)
public:
    static constexpr std::size_t kColumns = 3;

    wex::Ref<wex::Button> CloseBtn_Button;
    wex::Ref<wex::Transform> Content;
    wex::Ref<wex::GameObject> Item;
    wex::Ref<wex::Button> addEcpmBtn;
    wex::Ref<wex::InputField> mInputFill;
    wex::Ref<wex::Button> addVedio;
    wex::Ref<wex::InputField> vedioFill;
    std::string itemTemplate = "Prefabs/UI/GameQAItem";

    // Label to action, in the order of insertion (which is the order of the list).
    std::vector<std::pair<std::string, std::function<void()>>> mDic;

    // Adds an entry; a label already present is a GameError.
    void AddInfo(const std::string& dir, std::function<void()> action);
    // The eighteen entries.
    void SetInfo();
    // Builds the list from mDic.
    void UpdateUI();

    // The two overrides: the eCPM button first switches ads off, then reads its field; the
    // video button reads its field. A field that is empty or not a number changes nothing.
    void OnAddEcpm();
    void OnAddVedio();

protected:
    void Start() override;

private:
    wex::GameObject& entry(std::size_t i);
};
