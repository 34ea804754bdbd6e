#pragma once

#include <utility>

namespace tasquelo {

// The first failure of a callback that says why it failed, kept as a
// `Failed` (a Result<void, E>) for the function that called it to return as
// it came, while the loop between them (compiled once, out of line, whatever
// the kind of error) only asks whether the step went through.
template <typename Failed>
class FirstFailure {
public:
    // Whether `result` (any Result with the same error) went through; the
    // first one that did not is kept.
    template <typename Result>
    bool Keep(const Result& result)
    {
        if (result)
            return true;
        if (first_)
            first_ = Failed(result.Error());
        return false;
    }

    // What the callback said at its first failure, or success when none failed.
    Failed Take() { return std::move(first_); }

private:
    Failed first_;
};

} // namespace tasquelo
