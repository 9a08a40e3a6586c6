#pragma once
// RandomNames: Chinese personal names built from two classical texts: a surname taken from the
// Hundred Family Surnames (百家姓) and given-name characters from the Thousand Character Classic
// (千字文). Nothing in the game asks for a name yet; a screen that shows invented players can.
//
//   RandomNames::GetName_2();      // "赵宇": a surname character and one given-name character
//   RandomNames::GetName_2("小");  // "钱小黄"
//   RandomNames::GetName_3();      // "孙天玄"
//
// Every surname "character" is one entry of the surname list, which is the surname text with its
// separators removed, one character an entry, in text order: compound surnames fall apart into
// single characters and the closing words "百家姓终" are entries too. Picks are uniform and come
// from the running World's seeded Random service, so a seed replays them.
#include <string>
#include <string_view>
#include <vector>

class RandomNames {
public:
    // The surname text in four-character phrases separated by "，" and "。" (700 characters with
    // the separators). This edition has no "晋楚闫法，汝鄢涂钦".
    static const std::string_view mFamilNameData;
    // The given-name text in the same layout (1,244 characters with the separators). This edition
    // lacks the phrase "枇杷晚翠" and the stop before it.
    static const std::string_view Qiangziwen;

    // The surname entries, one character each, built on first use (560 entries).
    static const std::vector<std::string>& mGetList_familName();

    // A surname entry and a character of the given-name text.
    static std::string GetName_2();
    // A surname entry, `inset`, then a character of the given-name text.
    static std::string GetName_2(std::string_view inset);
    // GetName_2() and one more given-name character.
    static std::string GetName_3();

    // The characters of `text` without "，" and "。", one string each (UTF-8).
    static std::vector<std::string> CharactersOf(std::string_view text);

private:
    // The given-name characters, built on first use (996 characters).
    static const std::vector<std::string>& mGetName();
    static const std::string& pick(const std::vector<std::string>& from);
};
