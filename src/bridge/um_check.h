#pragma once
// UMCheck: the local tally of every analytics event ever sent, saved whole under "UmengSave.dat"
// and written to the log at start-up. An event with a label counts only per label, one without
// only per id. The tally only grows.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

class UMCheck {
public:
    struct UmengSave {
        std::map<std::string, std::map<std::string, int>> umengKeyLabel;
        std::map<std::string, int> umengKey;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UmengSave, umengKeyLabel, umengKey)
    };
    static constexpr const char* kRecordKey = "UmengSave.dat";
    static constexpr double kAdoptDelay = 0.5;

    static UmengSave umengSave;

    // Once per process, after the first scene has loaded: a stored tally replaces the one in
    // memory 0.5 s later (and is printed); without one the empty tally stays in use.
    static void Init();
    static void SaveUmeng(const std::string& key);
    static void SaveUmeng(const std::string& key, const std::string& label);
    static void SaveUmengLocalData();
    static void printJson2();
    // Back to an empty tally, as at process start (tests).
    static void Reset();
};
