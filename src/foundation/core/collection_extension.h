#pragma once
// ArrayHelper and DictionaryExtension: small helpers over growable arrays and maps.
#include <string>
#include <vector>

#include "platform/core/log.h"

struct ArrayHelper {
    // Appends a default-made element and returns it.
    template <class T>
    static T& AddArrayElement(std::vector<T>& array) {
        return AddArrayElement(array, T{});
    }
    template <class T>
    static T& AddArrayElement(std::vector<T>& array, T elToAdd) {
        array.push_back(std::move(elToAdd));
        return array.back();
    }
    // Removes the element at index, keeping the order; an invalid index is a warning.
    template <class T>
    static void DeleteArrayElement(std::vector<T>& array, int index) {
        if (index < 0 || index >= static_cast<int>(array.size())) {
            wex::log::warning("invalid index in DeleteArrayElement: {}", index);
            return;
        }
        array.erase(array.begin() + index);
    }
};

struct DictionaryExtension {
    template <class Map, class K, class V>
    static void AddData(Map& dict, const K& key, V&& value) {
        dict.insert_or_assign(key, std::forward<V>(value));
    }
    template <class Map, class K>
    static void RemoveKey(Map& dic, const K& key) {
        dic.erase(key);
    }
    // The value under key, or the type's default.
    template <class Map, class K>
    static typename Map::mapped_type TryGet(const Map& dict, const K& key) {
        auto it = dict.find(key);
        return it == dict.end() ? typename Map::mapped_type{} : it->second;
    }
};
