#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace tasquelo {

// Either the value an operation gives, or why it failed: the one way every
// operation here that can fail says so (std::expected is not to be had with
// every compiler we build with). Result<void, E> is the result of an
// operation that gives nothing back.
template <typename T, typename E>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value()
    {
        assert(Ok());
        return std::get<0>(state_);
    }
    const T& Value() const
    {
        assert(Ok());
        return std::get<0>(state_);
    }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const E& Error() const
    {
        assert(!Ok());
        return std::get<1>(state_);
    }

private:
    std::variant<T, E> state_;
};

template <typename E>
class Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)), ok_(false) {}

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }

    const E& Error() const
    {
        assert(!ok_);
        return error_;
    }

private:
    E error_{};
    bool ok_ = true;
};

} // namespace tasquelo
