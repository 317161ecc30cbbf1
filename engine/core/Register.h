// The builder behind GALLOP_REGISTER: include it only in the source file of a component class.
#pragma once

#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace gallop {

namespace detail {
// Yields the parameter type of a member function pointer: void when it takes nothing, otherwise
// the type without const and reference, so that a parameter of const std::string& gives
// std::string. Only non-const methods with at most one parameter match a specialisation; anything
// else fails to compile.
template <class T> struct MemberFn;
template <class C, class R> struct MemberFn<R (C::*)()> { using Arg = void; };
template <class C, class R, class A> struct MemberFn<R (C::*)(A)> { using Arg = std::remove_cvref_t<A>; };
// The type name stored as text beside a method or routine. A parameter type without a ValueType
// name fails to compile here.
template <class A> const char* argName() {
    if constexpr (std::is_void_v<A>)
        return "none";
    else
        return ValueType<A>::name;
}
} // namespace detail

// Fills one ClassInfo through chained calls. Each step writes straight into the registry's entry
// and returns the builder, which lets GALLOP_REGISTER paste the whole chain between the
// constructor and done(). The stored functions cast Component to T unchecked, so they may only be
// called on an object that is a T.
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(const char* name) : info_(ClassRegistry::add(name)) {
        // An abstract class, or one without a default constructor, can still be registered, but
        // its factory is not set here.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info_.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        using Base = Component;
        // The type of &T::onFixedUpdate names the class that declares the function. Without an
        // override that is Component and the two types are equal; an override in T, or in a class
        // between the two, makes them differ and sets the bit. The same test serves the other two
        // hooks.
        if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), decltype(&Base::onFixedUpdate)>)
            info_.hooks |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), decltype(&Base::onUpdate)>)
            info_.hooks |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), decltype(&Base::onLateUpdate)>)
            info_.hooks |= HookLateUpdate;
    }

    template <class B> ClassBuilder& base() {
        // Asking the base for its class info registers it first if that has not happened yet, so
        // the order in which source files initialise does not matter. The base's hook bits are
        // then merged into those found for T.
        info_.base = &B::staticClass();
        info_.hooks |= info_.base->hooks;
        return *this;
    }

    template <class F> ClassBuilder& method(const char* name, F fn) {
        using A = typename detail::MemberFn<F>::Arg;
        MethodInfo m{name, detail::argName<A>(), {}};
        // The name is copied into the closure because the error message needs it long after
        // registration. The result tells whether the method was called, not what it returned: its
        // own return value is dropped.
        m.invoke = [fn, name = std::string(name)](Component& c, const Value& v) -> bool {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_void_v<A>) {
                (self.*fn)();
                return true;
            } else {
                auto arg = ValueType<A>::from(v);
                // An argument that does not convert is logged and the method is not entered.
                if (!arg) {
                    Log::error("call ", name, ": argument of type ", v.typeName(), " does not fit ",
                               ValueType<A>::name);
                    return false;
                }
                (self.*fn)(*arg);
                return true;
            }
        };
        // Keyed by name, so a second method of the same name replaces the first; overloads need
        // different names.
        info_.methods[name] = std::move(m);
        return *this;
    }

    // Works like method(), but hands the coroutine back to the caller. A Routine starts suspended,
    // so making one runs none of its body; that begins when RoutineScheduler::start resumes it.
    template <class F> ClassBuilder& routine(const char* name, F fn) {
        using A = typename detail::MemberFn<F>::Arg;
        RoutineInfo r{name, detail::argName<A>(), {}};
        r.make = [fn, name = std::string(name)](Component& c, const Value& v) -> std::optional<Routine> {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_void_v<A>) {
                return (self.*fn)();
            } else {
                auto arg = ValueType<A>::from(v);
                if (!arg) {
                    Log::error("routine ", name, ": argument of type ", v.typeName(), " does not fit ",
                               ValueType<A>::name);
                    // Empty means the argument did not fit and no coroutine was created.
                    return std::nullopt;
                }
                return (self.*fn)(*arg);
            }
        };
        info_.routines[name] = std::move(r);
        return *this;
    }

    // Exposes a field. When ValueType knows the field's type, it can be read and written by name;
    // otherwise the property is still listed, typed "object", with get and set left empty, so
    // callers must test them before use.
    template <class M> ClassBuilder& property(const char* name, M T::*member) {
        PropertyInfo p{name, "object", {}, {}, {}};
        if constexpr (requires { ValueType<M>::name; }) {
            p.typeName = ValueType<M>::name;
            p.get = [member](const Component& c) { return Value(static_cast<const T&>(c).*member); };
            p.set = [member](Component& c, const Value& v) {
                auto x = ValueType<M>::from(v);
                // A value that does not convert leaves the field as it was, and the caller gets
                // false.
                if (x) static_cast<T&>(c).*member = *x;
                return bool(x);
            };
        }
        info_.ownProperties.push_back(std::move(p));
        return *this;
    }

    // A property read (and, with a setter, written) through member functions rather than a field.
    template <class G> ClassBuilder& getter(const char* name, G get) {
        using R = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
        // Only get is filled in, so the property stays read-only unless accessor() adds a setter.
        PropertyInfo p{name, ValueType<R>::name, {}, {}, {}};
        p.get = [get](const Component& c) {
            // Reading may have effects (a request the read starts), as the property's owner decides.
            return Value(std::invoke(get, const_cast<T&>(static_cast<const T&>(c))));
        };
        info_.ownProperties.push_back(std::move(p));
        return *this;
    }
    template <class G, class S> ClassBuilder& accessor(const char* name, G get, S set) {
        getter(name, get);
        using R = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
        // getter() has just appended this property, so the last entry is the one that receives the
        // setter. The incoming value is converted to the getter's result type, not to the setter's
        // parameter type.
        info_.ownProperties.back().set = [set](Component& c, const Value& v) {
            auto x = ValueType<R>::from(v);
            if (x) std::invoke(set, static_cast<T&>(c), *x);
            return bool(x);
        };
        return *this;
    }
    // A class-wide property, read without an object.
    template <class F> ClassBuilder& staticProperty(const char* name, F get) {
        using R = std::remove_cvref_t<std::invoke_result_t<F>>;
        PropertyInfo p{name, ValueType<R>::name, {}, {}, {}};
        // get and set stay empty; a reader has to look at getStatic for this kind of property.
        p.getStatic = [get] { return Value(get()); };
        info_.ownProperties.push_back(std::move(p));
        return *this;
    }

    template <class E>
    requires std::is_base_of_v<EventBase, E> ClassBuilder& event(const char* name, E T::*member) {
        // Stores how to find the event inside an object, since each object has its own. A null
        // component gives a null event.
        info_.ownEvents.push_back({name, [member](Component* c) -> EventBase* {
                                       return c ? &(static_cast<T*>(c)->*member) : nullptr;
                                   }});
        return *this;
    }

    template <class E>
    requires std::is_base_of_v<EventBase, E> ClassBuilder& event(const char* name, E* staticEvent) {
        // One event shared by the class: the component is ignored and may be null.
        info_.ownEvents.push_back({name, [staticEvent](Component*) -> EventBase* { return staticEvent; }});
        return *this;
    }

    const ClassInfo& done() { return info_; }

private:
    ClassInfo& info_;
};

} // namespace gallop

#define GALLOP_CONCAT_(a, b) a##b
#define GALLOP_CONCAT(a, b) GALLOP_CONCAT_(a, b)

// In the class's source file, inside the class's namespace. The builder calls follow T.
#define GALLOP_REGISTER(T, ...)                                                                              \
    const ::gallop::ClassInfo& T::staticClass() {                                                            \
        static const ::gallop::ClassInfo& info = ::gallop::ClassBuilder<T>(#T) __VA_ARGS__.done();           \
        return info;                                                                                         \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const ::gallop::ClassInfo& GALLOP_CONCAT(gallopRegistered_,                             \
                                                              __LINE__) = T::staticClass();                  \
    }
