#pragma once

// Record serialization from one field table per type.
//
// A record lists its stored fields once, in declaration order, with a hidden
// friend found by argument-dependent lookup:
//
//     friend constexpr auto RecordFields(std::type_identity<Card>) {
//         return std::tuple{json::Field{"_Suit", &Card::m_Suit},
//                           json::Field{"_Rank", &Card::m_Rank}};
//     }
//
// Writing emits the fields in that order as compact JSON; reading accepts them
// in any order, ignores unknown keys and leaves fields that are missing at the
// values the constructor gave them. Reading and writing cannot drift apart
// because both walk the same table.
//
// A type with a form of its own (a two-list dictionary, a nullable snapshot)
// provides hidden friends instead:
//     void JsonWrite(json::Writer&, const T&);
//     bool JsonRead(json::Reader&, T&);

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"

namespace quillory::engine::json {

template <class T, class M>
struct Field {
    std::string_view name;
    M T::*member;
};
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M>;

template <class T>
concept Record = requires {
    RecordFields(std::type_identity<T>{});
};

template <class T>
concept CustomForm = requires(Writer& w, Reader& r, const T& c, T& m) {
    JsonWrite(w, c);
    { JsonRead(r, m) } -> std::same_as<bool>;
};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class U, std::size_t N>
struct IsStdArray<std::array<U, N>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsOwningPointer : std::false_type {};
template <class U>
struct IsOwningPointer<std::unique_ptr<U>> : std::true_type {};
template <class U>
struct IsOwningPointer<std::shared_ptr<U>> : std::true_type {};

template <class T>
void Write(Writer& w, const T& value);
template <class T>
bool Read(Reader& r, T& value);

namespace detail {

template <class T>
constexpr auto kFields = RecordFields(std::type_identity<T>{});

template <class T>
constexpr std::size_t kFieldCount = std::tuple_size_v<std::remove_cv_t<decltype(kFields<T>)>>;

template <class T>
struct FieldReader {
    std::string_view name;
    bool (*read)(Reader&, T&);
};

template <class T, std::size_t I>
bool ReadField(Reader& r, T& record) {
    return Read(r, record.*(std::get<I>(kFields<T>).member));
}

template <class T, std::size_t... I>
constexpr std::array<FieldReader<T>, sizeof...(I)> MakeFieldReaders(std::index_sequence<I...>) {
    return {FieldReader<T>{std::get<I>(kFields<T>).name, &ReadField<T, I>}...};
}

template <class T>
constexpr auto kFieldReaders = MakeFieldReaders<T>(std::make_index_sequence<kFieldCount<T>>{});

// Each field's key as it stands in compact text after an earlier member:
// `,"name":`. Built once per record type.
template <class T>
const std::array<std::string, kFieldCount<T>>& KeyPatterns() {
    static const auto patterns = [] {
        std::array<std::string, kFieldCount<T>> p;
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = ",\"" + std::string(kFieldReaders<T>[i].name) + "\":";
        return p;
    }();
    return patterns;
}

template <class T>
void WriteRecord(Writer& w, const T& record) {
    w.BeginObject();
    std::apply(
        [&](const auto&... field) {
            ((w.PlainKey(field.name), Write(w, record.*(field.member))), ...);
        },
        kFields<T>);
    w.EndObject();
}

template <class T>
bool ReadRecord(Reader& r, T& record) {
    // A stored null (never written by us) leaves the record as constructed.
    if (r.ReadNull()) return true;
    if (!r.BeginObject()) return false;
    const auto& readers = kFieldReaders<T>;
    const auto& patterns = KeyPatterns<T>();
    // Files we wrote list the fields in table order, so try the expected one
    // first and fall back to a scan for anything else.
    std::size_t next = 0;
    std::string_view key;
    for (;;) {
        bool matched = false;
        bool more = next < readers.size() ? r.NextKeyMatching(patterns[next], key, matched)
                                          : r.NextKey(key);
        if (!more) break;
        std::size_t found = readers.size();
        if (matched) {
            found = next;
        } else {
            for (std::size_t i = 0; i < readers.size(); ++i) {
                if (readers[i].name == key) {
                    found = i;
                    break;
                }
            }
        }
        if (found == readers.size()) {
            if (!r.Skip()) return false;
            continue;
        }
        if (!readers[found].read(r, record)) return false;
        next = found + 1;
    }
    return r.Ok();
}

template <class I>
bool ReadInteger(Reader& r, I& out) {
    if constexpr (std::is_signed_v<I>) {
        std::int64_t v = 0;
        if (!r.ReadInt(v)) return false;
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
            return r.Fail("number out of range for its field");
        out = static_cast<I>(v);
    } else {
        std::uint64_t v = 0;
        if (!r.ReadUInt(v)) return false;
        if (v > std::numeric_limits<I>::max()) return r.Fail("number out of range for its field");
        out = static_cast<I>(v);
    }
    return true;
}

}  // namespace detail

template <class T>
void Write(Writer& w, const T& value) {
    if constexpr (CustomForm<T>) {
        JsonWrite(w, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        w.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        w.String(std::string_view(value));
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        w.BeginArray();
        for (const auto& item : value) Write(w, item);
        w.EndArray();
    } else if constexpr (IsOptional<T>::value || IsOwningPointer<T>::value) {
        if (value)
            Write(w, *value);
        else
            w.Null();
    } else if constexpr (Record<T>) {
        detail::WriteRecord(w, value);
    } else {
        static_assert(sizeof(T) == 0,
                      "no JSON form for this type: give it RecordFields or JsonWrite");
    }
}

template <class T>
bool Read(Reader& r, T& value) {
    if constexpr (CustomForm<T>) {
        return JsonRead(r, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return r.ReadBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadInteger(r, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(r, value);
    } else if constexpr (std::is_same_v<T, float>) {
        return r.ReadFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return r.ReadDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return r.ReadString(value);
    } else if constexpr (IsVector<T>::value) {
        value.clear();
        if (!r.BeginArray()) return false;
        while (r.NextElement()) {
            // Lists in records are short; skipping the first growth steps pays.
            if (value.empty()) value.reserve(8);
            value.emplace_back();
            if (!Read(r, value.back())) return false;
        }
        return r.Ok();
    } else if constexpr (IsStdArray<T>::value) {
        if (!r.BeginArray()) return false;
        std::size_t i = 0;
        while (r.NextElement()) {
            if (i >= value.size()) return r.Fail("too many elements for a fixed-size array");
            if (!Read(r, value[i++])) return false;
        }
        return r.Ok();
    } else if constexpr (IsOptional<T>::value) {
        if (r.ReadNull()) {
            value.reset();
            return true;
        }
        value.emplace();
        return Read(r, *value);
    } else if constexpr (IsOwningPointer<T>::value) {
        if (r.ReadNull()) {
            value.reset();
            return true;
        }
        using Pointee = typename T::element_type;
        if (!value) {
            if constexpr (IsOwningPointer<T>::value && std::is_same_v<T, std::shared_ptr<Pointee>>)
                value = std::make_shared<Pointee>();
            else
                value = std::make_unique<Pointee>();
        }
        return Read(r, *value);
    } else if constexpr (Record<T>) {
        return detail::ReadRecord(r, value);
    } else {
        static_assert(sizeof(T) == 0,
                      "no JSON form for this type: give it RecordFields or JsonRead");
    }
}

// The compact JSON text of a value.
template <class T>
std::string ToJson(const T& value, std::size_t reserveBytes = 256) {
    Writer w(reserveBytes);
    Write(w, value);
    return w.Take();
}

// Reads `text` into `value`, which keeps its constructor values for missing
// keys. On failure `value` may be partly filled: read into a fresh object and
// swap it in when the previous content must survive a bad text.
template <class T>
bool FromJson(std::string_view text, T& value, std::string* error = nullptr) {
    Reader r(text);
    bool ok = Read(r, value) && r.AtEnd();
    if (!ok && error)
        *error = r.Ok() ? std::string("JSON error: trailing text after the value") : r.Error();
    return ok;
}

}  // namespace quillory::engine::json
