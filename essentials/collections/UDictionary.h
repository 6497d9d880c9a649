#pragma once

// A dictionary that survives serialization as two parallel lists.
//
// The live dictionary keeps insertion order (enumeration, KeyAt). The two
// serialized lists, `keys` and `values`, are what is stored: saving fills them
// from the live dictionary (OnBeforeSerialize), loading rebuilds the live
// dictionary from them (OnAfterDeserialize). In JSON the dictionary is an object
// with exactly the two members "keys" and "values".

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/Record.h"

namespace brackenkit::essentials {

template <class K, class V>
class UDictionary {
public:
    using Entry = std::pair<K, V>;

    UDictionary() = default;

    // Live dictionary.
    std::size_t Count() const { return m_Entries.size(); }
    bool ContainsKey(const K& key) const { return m_Index.find(key) != m_Index.end(); }
    V* Find(const K& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    // Throws std::out_of_range when the key is absent.
    const V& At(const K& key) const {
        const V* v = Find(key);
        if (!v) throw std::out_of_range("The given key was not present in the dictionary.");
        return *v;
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        Insert(key, V{});
        return m_Entries.back().second;
    }
    // Adds a new entry; throws std::invalid_argument for a key already present.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument(DuplicateKeyMessage(key));
        Insert(key, std::move(value));
    }
    bool Remove(const K& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        Reindex();
        return true;
    }
    void Clear() {
        m_Entries.clear();
        m_Index.clear();
    }
    // Position in enumeration order; random picks index into it.
    const K& KeyAt(std::size_t i) const { return m_Entries.at(i).first; }
    const V& ValueAt(std::size_t i) const { return m_Entries.at(i).second; }

    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

    // Serialized lists.
    std::vector<K>& Keys() { return m_Keys; }
    std::vector<V>& Values() { return m_Values; }
    const std::vector<K>& Keys() const { return m_Keys; }
    const std::vector<V>& Values() const { return m_Values; }

    // Appends to the serialized lists only: the pair reaches the live
    // dictionary at the next load.
    void Add(Entry pair) {
        m_Keys.push_back(std::move(pair.first));
        m_Values.push_back(std::move(pair.second));
    }

    void OnBeforeSerialize() {
        m_Keys.clear();
        m_Values.clear();
        for (const auto& [k, v] : m_Entries) {
            m_Keys.push_back(k);
            m_Values.push_back(v);
        }
    }

    // Throws std::runtime_error when the lists differ in length and
    // std::invalid_argument on a repeated key.
    void OnAfterDeserialize() {
        std::string error;
        if (!Rebuild(error)) {
            if (m_Keys.size() != m_Values.size()) throw std::runtime_error(error);
            throw std::invalid_argument(error);
        }
    }

    static std::string LengthMismatchMessage(std::size_t keys, std::size_t values) {
        return "there are " + std::to_string(keys) + " keys and " + std::to_string(values) +
               " values after deserialization. Make sure that both key and value types are "
               "serializable.";
    }

    friend void JsonWrite(quillory::engine::json::Writer& w, const UDictionary& d) {
        namespace json = quillory::engine::json;
        w.BeginObject();
        w.Key("keys");
        w.BeginArray();
        for (const auto& entry : d.m_Entries) json::Write(w, entry.first);
        w.EndArray();
        w.Key("values");
        w.BeginArray();
        for (const auto& entry : d.m_Entries) json::Write(w, entry.second);
        w.EndArray();
        w.EndObject();
    }

    // A table whose lists differ in length or repeat a key fails the read with
    // the same message the loader's error would carry.
    friend bool JsonRead(quillory::engine::json::Reader& r, UDictionary& d) {
        namespace json = quillory::engine::json;
        if (r.ReadNull()) return true;
        if (!r.BeginObject()) return false;
        std::string_view key;
        while (r.NextKey(key)) {
            if (key == "keys") {
                if (!json::Read(r, d.m_Keys)) return false;
            } else if (key == "values") {
                if (!json::Read(r, d.m_Values)) return false;
            } else if (!r.Skip()) {
                return false;
            }
        }
        if (!r.Ok()) return false;
        std::string error;
        if (!d.Rebuild(error)) return r.Fail(error);
        return true;
    }

private:
    static std::string DuplicateKeyMessage(const K& key) {
        std::string text = "An item with the same key has already been added. Key: ";
        if constexpr (std::is_convertible_v<const K&, std::string_view>)
            text.append(std::string_view(key));
        else if constexpr (std::is_enum_v<K>)
            text += std::to_string(static_cast<long long>(key));
        else if constexpr (std::is_arithmetic_v<K>)
            text += std::to_string(key);
        return text;
    }

    void Insert(const K& key, V value) {
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(key, std::move(value));
    }

    void Reindex() {
        m_Index.clear();
        for (std::size_t i = 0; i < m_Entries.size(); ++i) m_Index.emplace(m_Entries[i].first, i);
    }

    bool Rebuild(std::string& error) {
        Clear();
        if (m_Keys.size() != m_Values.size()) {
            error = LengthMismatchMessage(m_Keys.size(), m_Values.size());
            return false;
        }
        m_Entries.reserve(m_Keys.size());
        for (std::size_t i = 0; i < m_Keys.size(); ++i) {
            if (ContainsKey(m_Keys[i])) {
                error = DuplicateKeyMessage(m_Keys[i]);
                Clear();
                return false;
            }
            Insert(m_Keys[i], m_Values[i]);
        }
        return true;
    }

    std::vector<Entry> m_Entries;
    std::unordered_map<K, std::size_t> m_Index;
    std::vector<K> m_Keys;
    std::vector<V> m_Values;
};

}  // namespace brackenkit::essentials
