#pragma once
// Runs calls that might never return under a watchdog: one that takes longer
// than its limit ends the test process at once with a line naming it, so that
// a hang fails the test that met it, with its name, instead of holding up the
// suite until ctest's timeout. The limit is far above what a call should take:
// it tells a hang from a call, not a slow call from a fast one (benchmarks
// measure that).
//
//     testing::Watchdog watchdog;
//     watchdog("textAtOffset(0, word) of \" 2\"", [&] { return text->textAtOffset(0, ...); });

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace testing {

class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit = std::chrono::seconds(5))
        : m_limit(limit), m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // call(), on this thread; ends the process, naming `what`, if it does
    // not return within the limit.
    template <typename Call>
    decltype(auto) operator()(const QString& what, Call&& call)
    {
        arm(what);
        struct Disarm {
            Watchdog& dog;
            ~Disarm() { dog.arm({}); }
        } disarm{*this};
        return std::forward<Call>(call)();
    }

private:
    void arm(const QString& what)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_what = what.toUtf8();
            ++m_call;
        }
        m_changed.notify_one();
    }

    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || !m_what.isEmpty(); });
            if (m_stop)
                return;
            const unsigned call = m_call;
            if (!m_changed.wait_for(lock, m_limit, [&] { return m_stop || m_call != call; })) {
                std::fprintf(stderr, "FAIL!  : %s did not return within %lld ms\n", m_what.constData(),
                             static_cast<long long>(m_limit.count()));
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    const std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_what; // the call running, empty between calls
    unsigned m_call = 0;
    bool m_stop = false;
    std::thread m_thread; // last: starts once the rest is made
};

} // namespace testing
