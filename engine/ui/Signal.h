// A UI event: code connects handlers (as with any Event), scene builders bind actions by name
// (see Bindings). Raising it runs the handlers, then the bound actions.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Bindings.h"

namespace gallop::ui {

template <class... A> class Signal : public Event<A...> {
public:
    void bind(Component* target, std::string method, Value arg = {}) {
        actions.add(target, std::move(method), std::move(arg));
    }
    void bind(const std::string& classDotMethod, Value arg = {}) {
        actions.add(classDotMethod, std::move(arg));
    }
    void bind(const char* classDotMethod, Value arg = {}) {
        actions.add(std::string(classDotMethod), std::move(arg));
    }
    void bind(Entity* on, const std::string& classDotMethod, Value arg = {}) {
        actions.add(on, classDotMethod, std::move(arg));
    }
    // The action receives the event's value (a toggle's bool, a slider's float, a field's text).
    void bindValue(Component* target, std::string method) requires(sizeof...(A) == 1) {
        actions.addPassingValue(target, std::move(method));
    }
    void bindValue(const std::string& classDotMethod) requires(sizeof...(A) == 1) {
        actions.addPassingValue(classDotMethod);
    }

    void operator()(A... args) const {
        Event<A...>::operator()(args...);
        if (actions.size() == 0) return;
        if constexpr (sizeof...(A) == 1)
            actions.invoke(Value(args...));
        else
            actions.invoke(Value());
    }

    Bindings actions;
};

} // namespace gallop::ui
