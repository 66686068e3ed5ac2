#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace tavimo {

// The script of a fake service: the answers a test queued, used in order, and
// every request the code made, for the test to inspect. When the script has
// run out, a request gets the fallback its fake names (a cancel, or the
// default button) and is still recorded.
template <typename Request, typename Answer> class ScriptedAnswers {
public:
    void push(Answer answer) { answers_.push_back(std::move(answer)); }

    Answer answer(Request request, Answer fallback)
    {
        requests_.push_back(std::move(request));
        if (!answers_.empty()) {
            fallback = std::move(answers_.front());
            answers_.pop_front();
        }
        return fallback;
    }

    const std::vector<Request>& requests() const { return requests_; }
    std::size_t unusedAnswers() const { return answers_.size(); }

private:
    std::deque<Answer> answers_;
    std::vector<Request> requests_;
};

} // namespace tavimo
