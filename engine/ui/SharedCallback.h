#pragma once

#include <memory>
#include <utility>

namespace engine::ui {

// A widget's event callback, held as a std::function type. A call copies only a
// shared pointer, not the function (whose captures may not fit std::function's own
// buffer), yet the function stays alive to the end of a call that replaces or clears it.
template <typename Function>
class SharedCallback {
public:
    // An empty function clears the callback.
    void set(Function function) {
        function_ = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
    }
    explicit operator bool() const { return function_ != nullptr; }

    template <typename... Args>
    void operator()(Args&&... args) const {
        if (const auto function = function_) (*function)(std::forward<Args>(args)...);
    }

private:
    std::shared_ptr<const Function> function_;
};

} // namespace engine::ui
