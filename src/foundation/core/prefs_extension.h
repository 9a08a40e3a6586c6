#pragma once
// PrefsExtension: a small key-value preference store (int, float and text values by key) kept in
// the running game's record store. Only the TimeExtension timers use it.
//
// A value stored as one kind and read as another reads as the default, as a missing one does.
#include <string>
#include <string_view>

class PrefsExtension {
public:
    static int GetPrefsInt(std::string_view key, int defaultValue = 0);
    static void SetPrefsInt(std::string_view key, int value);
    static float GetPrefsFloat(std::string_view key, float defaultValue = 0);
    static void SetPrefsFloat(std::string_view key, float value);
    static std::string GetPrefsString(std::string_view key, std::string_view defaultValue = {});
    static void SetPrefsString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DelateKey(std::string_view key);
};
