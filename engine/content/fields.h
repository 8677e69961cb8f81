// Content fields: each component class declares the fields that content may set, once, beside them.
//
//   class Door : public eng::Component {
//   public:
//       float Speed = 1;
//       std::vector<std::string> Lines;
//       eng::Object* Target = nullptr;              // an object of the same template, by path
//       eng::SpriteRenderer* Light = nullptr;       // a component on an object, by path
//       std::shared_ptr<eng::Sprite> Picture;       // an asset, by path under content/
//       std::shared_ptr<eng::Template> Roach;       // another template, by file
//       template <class T> static void DeclareFields(eng::Fields<T>& f) {
//           f("Speed", &T::Speed)("Lines", &T::Lines)("Target", &T::Target)("Light", &T::Light);
//       }
//   };
//   ENG_REGISTER_COMPONENT(Door)        // in door.cpp
//
// A subclass calls its base's DeclareFields first. Plain structs with DeclareFields are read from
// JSON objects; enums from integers or, with ENG_ENUM_NAMES, from their names. The loader reads every
// value when the template is loaded, so a wrong value stops loading with one line naming the file,
// object path, component, field and what was expected; instantiation only copies values.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/on_demand.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

using Json = nlohmann::json;

struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by asset loaders; the content loader adds file, object, component and field.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Instantiation context: the objects of the copy being built, by node index.
struct InstCtx {
    std::vector<Object*> nodes;
};

// Parse context, implemented by the loader.
class ParseCtx {
public:
    virtual ~ParseCtx() = default;
    // Stops loading: "content error: FILE: object PATH: component C: field F: expected WHAT".
    [[noreturn]] virtual void Fail(const std::string& expected) = 0;
    // A reference by path inside the template, resolved once the whole tree is read. The slot holds
    // the node index, or -1 for none. With isA, the object must carry a component passing it.
    virtual std::shared_ptr<int> RefObject(const std::string& path, const std::string& needs,
                                           std::function<bool(Component&)> isA) = 0;
    // An asset by path under the content folder, loaded once per type and path.
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path,
                                            const std::function<std::shared_ptr<void>(const std::string& fullPath)>& load) = 0;
    // The nested part (array index "[2]" or struct member) of the field shown in errors; use
    // json_read::PushField / PopField.
    virtual void PushField(const std::string& part) { (void)part; }
    virtual void PopField() {}
    template <class A>
    std::shared_ptr<A> Asset(const std::string& path) {
        auto a = std::static_pointer_cast<A>(LoadAsset(std::type_index(typeid(A)), path, [](const std::string& full) {
            return std::static_pointer_cast<void>(A::LoadAsset(full));
        }));
        if constexpr (std::is_base_of_v<OnDemand, A>) NoteOnDemand(a);
        return a;
    }
    // An asset that a copy of the template being read uses (made ready when the copy is created).
    virtual void NoteOnDemand(std::shared_ptr<OnDemand> asset) { (void)asset; }
    // Above zero while a field marked kCreatedSeparately is read: the templates it names are not
    // parts of this one, so their assets are not made ready with its copies.
    int separately = 0;
};

// Marks a field of templates that are created on their own, as the sequencer's scene list is.
struct CreatedSeparately {};
inline constexpr CreatedSeparately kCreatedSeparately{};

// JSON access without pulling the JSON library into every component's file.
namespace json_read {
bool IsNull(const Json& j);
bool IsArray(const Json& j);
bool IsObject(const Json& j);
bool IsString(const Json& j);
size_t Size(const Json& j);
const Json& At(const Json& j, size_t i);
const Json* Member(const Json& j, const std::string& key);
std::vector<std::string> Keys(const Json& j);
bool Bool(const Json& j, ParseCtx& c);
int Int(const Json& j, ParseCtx& c);
float Float(const Json& j, ParseCtx& c);
std::string String(const Json& j, ParseCtx& c);
Vec2 ReadVec2(const Json& j, ParseCtx& c);
Vec3 ReadVec3(const Json& j, ParseCtx& c);
Color ReadColor(const Json& j, ParseCtx& c);
int EnumValue(const Json& j, ParseCtx& c, const std::vector<std::string_view>& names);
// What an enum field expects, for errors: "one of A B C (or its number)".
std::string EnumExpected(const std::vector<std::string_view>& names);
// Pushes a nested name (array index or struct member) onto the field shown in errors.
void PushField(ParseCtx& c, const std::string& part);
void PushIndex(ParseCtx& c, size_t index);  // "[index]"
void PopField(ParseCtx& c);
}  // namespace json_read

template <class M>
using Applier = std::function<void(M&, InstCtx&)>;

template <class E>
struct EnumNames {
    static constexpr bool kHas = false;
};
#define ENG_ENUM_NAMES(E, ...)                                                     \
    template <>                                                                    \
    struct eng::EnumNames<E> {                                                     \
        static constexpr bool kHas = true;                                         \
        static const std::vector<std::string_view>& Names() {                      \
            static const std::vector<std::string_view> n{__VA_ARGS__};             \
            return n;                                                              \
        }                                                                          \
    };

template <class T>
class Fields;

template <class T>
concept HasDeclaredFields = requires(Fields<T>& f) { T::template DeclareFields<T>(f); } ||
                            requires(Fields<T>& f) { T::DeclareFields(f); };

template <class A>
concept AssetType = requires(const std::string& s) {
    { A::LoadAsset(s) } -> std::convertible_to<std::shared_ptr<A>>;
};

template <class M, class = void>
struct FieldTraits;  // no reader for this field type

#define ENG_PLAIN_TRAIT(Type, Desc, Reader)                                            \
    template <>                                                                        \
    struct FieldTraits<Type> {                                                         \
        static std::string Expected() { return Desc; }                                 \
        static Applier<Type> Compile(const Json& j, ParseCtx& c) {                     \
            Type v = json_read::Reader(j, c);                                          \
            return [v](Type& m, InstCtx&) { m = v; };                                  \
        }                                                                              \
    };
ENG_PLAIN_TRAIT(bool, "true or false", Bool)
ENG_PLAIN_TRAIT(int, "an integer", Int)
ENG_PLAIN_TRAIT(float, "a number", Float)
ENG_PLAIN_TRAIT(std::string, "a string", String)
ENG_PLAIN_TRAIT(Vec2, "an array of 2 numbers", ReadVec2)
ENG_PLAIN_TRAIT(Vec3, "an array of 2 or 3 numbers", ReadVec3)
ENG_PLAIN_TRAIT(Color, "a colour: [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb(aa)\"", ReadColor)
#undef ENG_PLAIN_TRAIT

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Expected() {
        if constexpr (EnumNames<E>::kHas) return json_read::EnumExpected(EnumNames<E>::Names());
        else return "an integer";
    }
    static Applier<E> Compile(const Json& j, ParseCtx& c) {
        int v;
        if constexpr (EnumNames<E>::kHas) v = json_read::EnumValue(j, c, EnumNames<E>::Names());
        else v = json_read::Int(j, c);
        E e = static_cast<E>(v);
        return [e](E& m, InstCtx&) { m = e; };
    }
};

template <class X>
struct FieldTraits<std::vector<X>> {
    static std::string Expected() {
        std::string s = "an array of ";
        return s.append(FieldTraits<X>::Expected());
    }
    static Applier<std::vector<X>> Compile(const Json& j, ParseCtx& c) {
        if (!json_read::IsArray(j)) c.Fail(Expected());
        std::vector<Applier<X>> items;
        for (size_t i = 0; i < json_read::Size(j); ++i) {
            json_read::PushIndex(c, i);
            items.push_back(FieldTraits<X>::Compile(json_read::At(j, i), c));
            json_read::PopField(c);
        }
        return [items](std::vector<X>& m, InstCtx& ic) {
            m.clear();
            m.resize(items.size());
            for (size_t i = 0; i < items.size(); ++i) items[i](m[i], ic);
        };
    }
};

template <>
struct FieldTraits<Object*> {
    static std::string Expected() { return "a path to an object of this template, or null"; }
    static Applier<Object*> Compile(const Json& j, ParseCtx& c) {
        if (json_read::IsNull(j)) return [](Object*& m, InstCtx&) { m = nullptr; };
        if (!json_read::IsString(j)) c.Fail(Expected());
        auto slot = c.RefObject(json_read::String(j, c), "", nullptr);
        return [slot](Object*& m, InstCtx& ic) { m = *slot < 0 ? nullptr : ic.nodes[*slot]; };
    }
};

template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string Expected() { return "a path to an object with the component, or null"; }
    static Applier<T*> Compile(const Json& j, ParseCtx& c) {
        if (json_read::IsNull(j)) return [](T*& m, InstCtx&) { m = nullptr; };
        if (!json_read::IsString(j)) c.Fail(Expected());
        auto slot = c.RefObject(json_read::String(j, c), typeid(T).name(),
                                [](Component& k) { return dynamic_cast<T*>(&k) != nullptr; });
        return [slot](T*& m, InstCtx& ic) { m = *slot < 0 ? nullptr : ic.nodes[*slot]->template GetComponent<T>(); };
    }
};

// A weak reference reads like the pointer it holds.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Expected() { return FieldTraits<T*>::Expected(); }
    static Applier<Ref<T>> Compile(const Json& j, ParseCtx& c) {
        Applier<T*> ap = FieldTraits<T*>::Compile(j, c);
        return [ap](Ref<T>& m, InstCtx& ic) {
            T* p = nullptr;
            ap(p, ic);
            m = p;
        };
    }
};

template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<AssetType<A>>> {
    static std::string Expected() { return "a path under the content folder, or null"; }
    static Applier<std::shared_ptr<A>> Compile(const Json& j, ParseCtx& c) {
        if (json_read::IsNull(j)) return [](std::shared_ptr<A>& m, InstCtx&) { m.reset(); };
        if (!json_read::IsString(j)) c.Fail(Expected());
        std::shared_ptr<A> a = c.Asset<A>(json_read::String(j, c));
        return [a](std::shared_ptr<A>& m, InstCtx&) { m = a; };
    }
};

// The bounds of a count, size, time or index that content gives, declared with its field:
//   f("RoachAmount", &T::RoachAmount, eng::Range{0, 200})
// A list is bounded item by item, a vector or a min/max pair in each of its numbers. The bounds
// leave room above what ships; they keep a typo or a hostile file from making a scene endless,
// unplayable or too large to build.
struct Range {
    double min, max;
};
// How many items a list field may hold: f("Games", &T::Games, eng::Count{1, 500}).
struct Count {
    size_t min, max;
};

namespace json_read {
// "an integer from 0 to 200", "a number from 0.5 to 600"; items says the bound is per item.
std::string RangeExpected(const std::string& base, bool whole, Range r, bool items);
std::string CountExpected(const std::string& base, Count n);
}  // namespace json_read

template <class M>
struct Bounded {
    static constexpr bool kWhole = std::is_integral_v<M> || std::is_enum_v<M>;
    static constexpr bool kItems = !std::is_arithmetic_v<M> && !std::is_enum_v<M>;  // a vector's or pair's numbers
    static bool Within(const M& v, Range r) {
        if constexpr (std::is_arithmetic_v<M>) return double(v) >= r.min && double(v) <= r.max;
        else if constexpr (std::is_enum_v<M>) return double(int(v)) >= r.min && double(int(v)) <= r.max;
        else if constexpr (std::is_same_v<M, Vec2>)
            return Bounded<float>::Within(v.x, r) && Bounded<float>::Within(v.y, r);
        else if constexpr (std::is_same_v<M, Vec3>)
            return Bounded<float>::Within(v.x, r) && Bounded<float>::Within(v.y, r) && Bounded<float>::Within(v.z, r);
        else if constexpr (requires { v.Min; v.Max; })
            return Bounded<decltype(v.Min)>::Within(v.Min, r) && Bounded<decltype(v.Max)>::Within(v.Max, r);
        else static_assert(sizeof(M) == 0, "no bounds for this field type");
    }
};
template <class X>
struct Bounded<std::vector<X>> {
    static constexpr bool kWhole = Bounded<X>::kWhole;
    static constexpr bool kItems = true;
    static bool Within(const std::vector<X>& v, Range r) {
        for (auto& x : v)
            if (!Bounded<X>::Within(x, r)) return false;
        return true;
    }
};

// One declared field of T, compiled from JSON into a setter.
template <class T>
struct FieldDesc {
    std::string name;
    std::string expected;
    std::function<Applier<T>(const Json&, ParseCtx&)> compile;
    bool required = false;  // content must give it: a missing one is a content error
};

// Marks a field that content must give (one whose default does nothing):
//   f("Role", &T::MyRole, eng::kRequired)
struct Required {};
inline constexpr Required kRequired{};

template <class T>
class Fields {
public:
    template <class M, class B>
    Fields& operator()(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>, "field of another class");
        list.push_back({name, FieldTraits<M>::Expected(), [member](const Json& j, ParseCtx& c) -> Applier<T> {
                            Applier<M> ap = FieldTraits<M>::Compile(j, c);
                            return [member, ap](T& obj, InstCtx& ic) { ap(obj.*member, ic); };
                        }});
        return *this;
    }
    // A plain field whose value must also pass valid (a size above 0, say); expected says what
    // content should hold when it does not.
    template <class M, class B>
    Fields& operator()(const char* name, M B::*member, const char* expected,
                       std::type_identity_t<bool (*)(const M&)> valid) {
        static_assert(std::is_base_of_v<B, T>, "field of another class");
        list.push_back({name, expected, [member, expected, valid](const Json& j, ParseCtx& c) -> Applier<T> {
                            Applier<M> ap = FieldTraits<M>::Compile(j, c);
                            M probe{};
                            InstCtx none;
                            ap(probe, none);
                            if (!valid(probe)) c.Fail(expected);
                            return [member, ap](T& obj, InstCtx& ic) { ap(obj.*member, ic); };
                        }});
        return *this;
    }
    // A number (or numbers) that must lie within r.
    template <class M, class B>
    Fields& operator()(const char* name, M B::*member, Range r) {
        static_assert(std::is_base_of_v<B, T>, "field of another class");
        std::string expected =
            json_read::RangeExpected(FieldTraits<M>::Expected(), Bounded<M>::kWhole, r, Bounded<M>::kItems);
        list.push_back({name, expected, [member, expected, r](const Json& j, ParseCtx& c) -> Applier<T> {
                            Applier<M> ap = FieldTraits<M>::Compile(j, c);
                            M probe{};
                            InstCtx none;
                            ap(probe, none);
                            if (!Bounded<M>::Within(probe, r)) c.Fail(expected);
                            return [member, ap](T& obj, InstCtx& ic) { ap(obj.*member, ic); };
                        }});
        return *this;
    }
    // A list that must hold n.min to n.max items (each item read as usual).
    template <class X, class B>
    Fields& operator()(const char* name, std::vector<X> B::*member, Count n) {
        static_assert(std::is_base_of_v<B, T>, "field of another class");
        std::string expected = json_read::CountExpected(FieldTraits<std::vector<X>>::Expected(), n);
        list.push_back({name, expected, [member, expected, n](const Json& j, ParseCtx& c) -> Applier<T> {
                            if (json_read::IsArray(j) && (json_read::Size(j) < n.min || json_read::Size(j) > n.max))
                                c.Fail(expected);
                            Applier<std::vector<X>> ap = FieldTraits<std::vector<X>>::Compile(j, c);
                            return [member, ap](T& obj, InstCtx& ic) { ap(obj.*member, ic); };
                        }});
        return *this;
    }
    template <class M, class B>
    Fields& operator()(const char* name, M B::*member, Required) {
        (*this)(name, member);
        list.back().required = true;
        return *this;
    }
    template <class M, class B>
    Fields& operator()(const char* name, M B::*member, CreatedSeparately) {
        (*this)(name, member);
        return MarkSeparately();
    }
    template <class X, class B>
    Fields& operator()(const char* name, std::vector<X> B::*member, CreatedSeparately, Count n) {
        (*this)(name, member, n);
        return MarkSeparately();
    }
    std::vector<FieldDesc<T>> list;

private:
    Fields& MarkSeparately() {
        list.back().compile = [compile = std::move(list.back().compile)](const Json& j, ParseCtx& c) -> Applier<T> {
            struct Mark {
                ParseCtx& c;
                explicit Mark(ParseCtx& ctx) : c(ctx) { ++c.separately; }
                ~Mark() { --c.separately; }
            } mark(c);
            return compile(j, c);
        };
        return *this;
    }
};

template <class T>
Fields<T> DeclaredFields() {
    Fields<T> f;
    if constexpr (requires(Fields<T>& g) { T::template DeclareFields<T>(g); }) T::template DeclareFields<T>(f);
    else if constexpr (requires(Fields<T>& g) { T::DeclareFields(g); }) T::DeclareFields(f);
    return f;
}

// Reads a JSON object into a struct's declared fields: unknown members are errors; missing ones keep
// the struct's defaults.
Applier<void*> CompileStruct(const Json& j, ParseCtx& c, const std::string& expected,
                             const std::vector<FieldDesc<void*>>& fields);

template <class S>
struct FieldTraits<S, std::enable_if_t<HasDeclaredFields<S> && !std::is_base_of_v<Component, S>>> {
    static std::string Expected() { return "an object with the fields of its type"; }
    static const std::vector<FieldDesc<void*>>& Erased() {
        static const std::vector<FieldDesc<void*>> erased = [] {
            std::vector<FieldDesc<void*>> out;
            for (auto& d : DeclaredFields<S>().list)
                out.push_back({d.name, d.expected,
                               [fn = d.compile](const Json& j, ParseCtx& c) -> Applier<void*> {
                                   Applier<S> ap = fn(j, c);
                                   return [ap](void*& p, InstCtx& ic) { ap(*static_cast<S*>(p), ic); };
                               },
                               d.required});
            return out;
        }();
        return erased;
    }
    static Applier<S> Compile(const Json& j, ParseCtx& c) {
        Applier<void*> ap = CompileStruct(j, c, Expected(), Erased());
        return [ap](S& m, InstCtx& ic) {
            m = S{};
            void* p = &m;
            ap(p, ic);
        };
    }
};

// --- the component registry ---

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc<Component>> fields;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    void Add(ComponentType t);
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<ComponentType> types_;
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentType t;
        t.name = name;
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        for (auto& d : DeclaredFields<T>().list)
            t.fields.push_back({d.name, d.expected,
                                [fn = d.compile](const Json& j, ParseCtx& c) -> Applier<Component> {
                                    Applier<T> ap = fn(j, c);
                                    return [ap](Component& k, InstCtx& ic) { ap(static_cast<T&>(k), ic); };
                                },
                                d.required});
        ComponentRegistry::Get().Add(std::move(t));
    }
};

#define ENG_REGISTER_COMPONENT(T) static ::eng::ComponentRegistrar<T> eng_registrar_##T(#T);

}  // namespace eng
