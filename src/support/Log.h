// The game's logging facade. It writes nowhere by itself: each call raises the event of its level,
// and whatever sinks listen decide what to do. With no sink a call has no effect, so game code may
// log freely, even every frame. Safe to call from any thread: raises are serialised.
#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/Event.h"
#include "support/Text.h"

namespace Kel {

class Log {
public:
    // Listeners receive the message text and a context (the name of the object the message is
    // about; may be empty). A message may also be a function that makes it, called only when a
    // sink listens: for a text that costs an allocation to make, in code that runs every tick.
    using MessageEvent = Event<const std::string&, std::string_view>;

    static MessageEvent& LogDebug() { return Instance().debug; }
    static MessageEvent& LogInfo() { return Instance().info; }
    static MessageEvent& LogWarning() { return Instance().warning; }
    static MessageEvent& LogError() { return Instance().error; }
    static Event<const std::exception&>& LogException() { return Instance().exception; }

    template <typename T>
    static void Debug(const T& message, std::string_view context = {}) {
        Raise(LogDebug(), message, context);
    }
    template <typename T>
    static void Info(const T& message, std::string_view context = {}) {
        Raise(LogInfo(), message, context);
    }
    template <typename T>
    static void Warning(const T& message, std::string_view context = {}) {
        Raise(LogWarning(), message, context);
    }
    template <typename T>
    static void Error(const T& message, std::string_view context = {}) {
        Raise(LogError(), message, context);
    }
    static void Exception(const std::exception& e);

    // Subscribing and unsubscribing sinks goes through this lock too.
    static std::recursive_mutex& Mutex() { return Instance().mutex; }

private:
    struct State {
        MessageEvent debug, info, warning, error;
        Event<const std::exception&> exception;
        std::recursive_mutex mutex;
    };
    static State& Instance();

    template <typename T>
    static void Raise(MessageEvent& event, const T& message, std::string_view context) {
        std::lock_guard lock(Mutex());
        if (!event.HasListeners()) {
            return;  // no sink: skip even the conversion to text
        }
        if constexpr (std::is_invocable_v<const T&>) {
            event.Raise(ToText(message()), context);
        } else {
            event.Raise(ToText(message), context);
        }
    }
};

}  // namespace Kel
