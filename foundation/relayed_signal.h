#pragma once

#include <utility>

#include "engine/core/event.h"

// A relay's signal: every change to who listens to it goes through the relay (its
// HearWhatIsListenedTo), which then spares the calls nobody would hear. It is not a plain
// signal to anyone else, who could otherwise add a listener the relay never hears of.
template <class Signal, class Relay>
class RelayedSignal : private Signal {
public:
    explicit RelayedSignal(Relay& relay) : relay_(relay) {}
    RelayedSignal(const RelayedSignal&) = delete;
    RelayedSignal& operator=(const RelayedSignal&) = delete;

    using Signal::GetListenerCount;
    using Signal::Invoke;

    template <class... Listener>
    engine::ListenerId AddListener(Listener&&... listener) {
        const engine::ListenerId id = Signal::AddListener(std::forward<Listener>(listener)...);
        relay_.HearWhatIsListenedTo();
        return id;
    }
    template <class... Listener>
    void RemoveListener(Listener&&... listener) {
        Signal::RemoveListener(std::forward<Listener>(listener)...);
        relay_.HearWhatIsListenedTo();
    }
    void RemoveAllListeners() {
        Signal::RemoveAllListeners();
        relay_.HearWhatIsListenedTo();
    }

private:
    Relay& relay_;
};
