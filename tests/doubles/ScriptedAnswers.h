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
template <typename Request, typename Answer>
class ScriptedAnswers {
public:
    void push(Answer answer) { m_answers.push_back(std::move(answer)); }

    Answer answer(Request request, Answer fallback)
    {
        m_requests.push_back(std::move(request));
        if (!m_answers.empty()) {
            fallback = std::move(m_answers.front());
            m_answers.pop_front();
        }
        return fallback;
    }

    const std::vector<Request>& requests() const { return m_requests; }
    std::size_t unusedAnswers() const { return m_answers.size(); }

private:
    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
};

} // namespace tavimo
