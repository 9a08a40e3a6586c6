#pragma once
// A still level whose template holds props of its own, copied from the shipped "PropBall"
// templates: such a prop is not spawned and gets no Init from a spawner, as a level designer's
// bomb would be.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/level/board_fixture.h"

namespace wex::testing {

struct PlacedProp {
    std::string templateName;  // under assets/Pools/PropBall
    Vec2 at;
    int gear = 1;
    bool still = true;  // a kinematic body: it stays exactly where it is put
};

inline nlohmann::json shippedPropTemplate(const std::string& name) {
    std::ifstream in(kShippedAssets / "Pools" / "PropBall" / (name + ".json"));
    return nlohmann::json::parse(in);
}

inline nlohmann::json levelWithPlacedProps(const std::vector<PlacedProp>& props, int steps = 20) {
    nlohmann::json level = stillLevel(steps);
    for (nlohmann::json& child : level["children"]) {
        if (child["name"] != "AllBall") continue;
        int n = 0;
        for (const PlacedProp& p : props) {
            nlohmann::json prop = shippedPropTemplate(p.templateName);
            prop["name"] = p.templateName + "_placed" + std::to_string(n++);
            prop["transform"] = {{"position", {p.at.x, p.at.y}}};
            for (nlohmann::json& c : prop["components"]) {
                if (c["fields"].is_null()) c["fields"] = nlohmann::json::object();
                if (c["fields"].contains("Gear")) c["fields"]["Gear"] = p.gear;
                if (c["type"] == "Rigidbody2D" && p.still) c["fields"]["bodyType"] = "Kinematic";
            }
            child["children"].push_back(prop);
        }
    }
    return level;
}

}  // namespace wex::testing
