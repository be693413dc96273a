// FieldVisitor: how a stored class lists its fields, once, for every stored form (JSON
// records, templates). A class writes one VisitFields(FieldVisitor& v) that calls
// v.Field("name", member) for each stored field in declaration order; the same walk
// serves writing and reading, so the two can never disagree.
//
// Field takes: bool, int, long long, float, double, std::string, enums (stored as their
// integer), Vector2, Vector3, Quaternion, Color, AssetRef, Ref<GameObject> and
// Ref<SomeComponent>, any record with a VisitFields member, and std::vector, std::array or
// a plain array of any of these. Math types are visited as small records of their
// channels (x, y, z, w / r, g, b, a). A concrete visitor implements the few protected hooks
// below; list elements reach the hooks with a null name.
//
// Shared assets held as std::shared_ptr<T> (sprites, clips...) are stored as their content
// path once the module that owns T specialises AssetCodec<T> next to T:
//     template <> struct AssetCodec<Sprite> {
//         static std::string PathOf(const Sprite& sprite);
//         static std::shared_ptr<Sprite> Load(const std::string& path);  // nullptr when it cannot
//     };
// Reading loads only when the stored path differs from the held asset's; "" empties it.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace eng {

class FieldVisitor;

template <class T>
struct AssetCodec;  // specialised per asset type, see above

// A record whose fields a visitor walks: the type-erased view of anything with VisitFields.
class RecordSlot {
public:
    virtual ~RecordSlot() = default;
    virtual void VisitFields(FieldVisitor& v) = 0;
};

// A stored reference to an engine object: read it, test a candidate, replace it.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    virtual Object* Get() const = 0;
    virtual bool Accepts(const Object* target) const = 0;  // target has the referenced type
    virtual bool Set(Object* target) = 0;                  // nullptr empties; false (unchanged) when not accepted
    virtual bool HoldsGameObjects() const = 0;             // refers to scene objects rather than components
};

// A stored list or fixed-length array.
class ListSlot {
public:
    virtual ~ListSlot() = default;
    virtual std::size_t Size() const = 0;
    virtual bool FixedSize() const = 0;                              // an array: Reset does nothing
    virtual void Reset(std::size_t count) = 0;                       // count fresh default elements
    virtual void VisitElement(FieldVisitor& v, std::size_t i) = 0;  // v.Field(nullptr, element i)
};

namespace field_detail {
template <class T>
inline constexpr bool kAlwaysFalse = false;
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <class T>
inline constexpr bool kHasAssetCodec = requires(const T& asset, const std::string& path) {
    { AssetCodec<T>::PathOf(asset) } -> std::convertible_to<std::string>;
    { AssetCodec<T>::Load(path) } -> std::convertible_to<std::shared_ptr<T>>;
};
template <class T>
inline constexpr bool kHasVisitFields = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };
template <class T>
inline constexpr bool kIsLeaf = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, long long> ||
                                std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                std::is_same_v<T, std::string>;
}  // namespace field_detail

template <class R>
class RecordSlotFor final : public RecordSlot {
public:
    explicit RecordSlotFor(R& record) : record_(record) {}
    void VisitFields(FieldVisitor& v) override { record_.VisitFields(v); }

private:
    R& record_;  // the record visited
};

template <class F>
class FunctionRecordSlot final : public RecordSlot {
public:
    explicit FunctionRecordSlot(F fn) : fn_(std::move(fn)) {}
    void VisitFields(FieldVisitor& v) override { fn_(v); }

private:
    F fn_;  // lists the fields
};

template <class T>
class RefSlotFor final : public RefSlot {
public:
    explicit RefSlotFor(Ref<T>& ref) : ref_(ref) {}
    Object* Get() const override { return ref_.get(); }
    bool Accepts(const Object* target) const override { return dynamic_cast<const T*>(target) != nullptr; }
    bool Set(Object* target) override {
        if (!target) {
            ref_.reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        ref_ = typed;
        return true;
    }
    bool HoldsGameObjects() const override { return std::is_base_of_v<T, GameObject>; }

private:
    Ref<T>& ref_;  // the reference visited
};

template <class V>
class VectorSlot final : public ListSlot {
public:
    explicit VectorSlot(V& list) : list_(list) {}
    std::size_t Size() const override { return list_.size(); }
    bool FixedSize() const override { return false; }
    void Reset(std::size_t count) override {
        list_.clear();
        list_.resize(count);
    }
    void VisitElement(FieldVisitor& v, std::size_t i) override;

private:
    V& list_;  // the list visited
};

template <class E, std::size_t N>
class ArraySlot final : public ListSlot {
public:
    explicit ArraySlot(E* items) : items_(items) {}
    std::size_t Size() const override { return N; }
    bool FixedSize() const override { return true; }
    void Reset(std::size_t) override {}
    void VisitElement(FieldVisitor& v, std::size_t i) override;

private:
    E* items_;  // the first of N elements
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void Field(const char* name, T& value) {
        using U = std::remove_cv_t<T>;
        if constexpr (field_detail::kIsLeaf<U>) {
            Value(name, value);
        } else if constexpr (std::is_enum_v<U>) {
            static_assert(sizeof(std::underlying_type_t<U>) <= sizeof(int), "enums are stored as int");
            int raw = static_cast<int>(value);
            Value(name, raw);
            value = static_cast<U>(raw);
        } else if constexpr (std::is_same_v<U, AssetRef>) {
            Value(name, value.path);
        } else if constexpr (std::is_same_v<U, Vector2>) {
            Channels(name, [&value](FieldVisitor& v) {
                v.Field("x", value.x);
                v.Field("y", value.y);
            });
        } else if constexpr (std::is_same_v<U, Vector3>) {
            Channels(name, [&value](FieldVisitor& v) {
                v.Field("x", value.x);
                v.Field("y", value.y);
                v.Field("z", value.z);
            });
        } else if constexpr (std::is_same_v<U, Quaternion>) {
            Channels(name, [&value](FieldVisitor& v) {
                v.Field("x", value.x);
                v.Field("y", value.y);
                v.Field("z", value.z);
                v.Field("w", value.w);
            });
        } else if constexpr (std::is_same_v<U, Color>) {
            Channels(name, [&value](FieldVisitor& v) {
                v.Field("r", value.r);
                v.Field("g", value.g);
                v.Field("b", value.b);
                v.Field("a", value.a);
            });
        } else if constexpr (field_detail::IsRef<U>::value) {
            RefSlotFor<typename field_detail::IsRef<U>::Target> slot(value);
            Reference(name, slot);
        } else if constexpr (field_detail::IsSharedPtr<U>::value) {
            using A = typename field_detail::IsSharedPtr<U>::Target;
            static_assert(field_detail::kHasAssetCodec<A>, "FieldVisitor::Field: no AssetCodec for this asset type");
            std::string held = value ? std::string(AssetCodec<A>::PathOf(*value)) : std::string();
            std::string path = held;
            Value(name, path);
            if (path != held) value = path.empty() ? nullptr : AssetCodec<A>::Load(path);
        } else if constexpr (field_detail::IsVector<U>::value) {
            VectorSlot<U> slot(value);
            List(name, slot);
        } else if constexpr (field_detail::IsStdArray<U>::value) {
            ArraySlot<typename U::value_type, std::tuple_size_v<U>> slot(value.data());
            List(name, slot);
        } else if constexpr (std::is_array_v<U> && std::rank_v<U> == 1) {
            ArraySlot<std::remove_extent_t<U>, std::extent_v<U>> slot(value);
            List(name, slot);
        } else if constexpr (field_detail::kHasVisitFields<U>) {
            RecordSlotFor<U> slot(value);
            Record(name, slot);
        } else {
            static_assert(field_detail::kAlwaysFalse<U>, "FieldVisitor::Field: this type cannot be stored");
        }
    }

protected:
    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int& v) = 0;
    virtual void Value(const char* name, long long& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, double& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Record(const char* name, RecordSlot& record) = 0;
    virtual void Reference(const char* name, RefSlot& ref) = 0;
    virtual void List(const char* name, ListSlot& list) = 0;

private:
    template <class F>
    void Channels(const char* name, F fn) {
        FunctionRecordSlot<F> slot(std::move(fn));
        Record(name, slot);
    }
};

template <class V>
void VectorSlot<V>::VisitElement(FieldVisitor& v, std::size_t i) {
    if constexpr (std::is_same_v<typename V::value_type, bool>) {
        bool bit = list_[i];  // std::vector<bool> hands out proxies, not bool&
        v.Field(nullptr, bit);
        list_[i] = bit;
    } else {
        v.Field(nullptr, list_[i]);
    }
}

template <class E, std::size_t N>
void ArraySlot<E, N>::VisitElement(FieldVisitor& v, std::size_t i) {
    v.Field(nullptr, items_[i]);
}

}  // namespace eng
