#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Events::Custom {

// One named event (its name is the object's name, exact and case-sensitive). A client's event
// is raised whenever the server event it is linked to is raised.
class CustomEvent : public engine::Object {
public:
    explicit CustomEvent(std::string eventName = {});

    engine::Event<> OnInvoke;
    // On a client's event: the server event it was linked to on the client's first frame.
    engine::Ref<CustomEvent> reference;

private:
    friend class CustomEventClient;
    engine::ListenerId link_ = 0;
};

// Named events on one of the channels 0 to 9. A number outside them is logged and the
// component stays on no channel.
class CustomEvents : public engine::Component {
public:
    int serverID = 0;
    // Held by pointer: links and references point at the records, which must not move.
    std::vector<std::unique_ptr<CustomEvent>> events;

    CustomEvent& AddEvent(std::string name);
    virtual void InvokeEvent(const std::string& name) = 0;

protected:
    // Whether serverID names a channel; logs once when it does not.
    bool OnAChannel() const;

private:
    mutable bool reported_ = false;
};

// Owns a channel's events. It takes the channel when it is created, from any server there
// before it, and keeps it until another takes it; destroyed, it counts as absent.
class CustomEventServer : public CustomEvents {
public:
    static constexpr int serverCount = 10;
    // One per channel, for the whole process.
    static std::array<engine::Ref<CustomEventServer>, serverCount> servers;

    // The first own event of exactly this name; null when there is none.
    CustomEvent* FindEvent(std::string_view name) const;
    // Raises the first own event of exactly this name.
    void InvokeEvent(const std::string& name) override;

    void Awake() override;
};

// Events of the same names as its channel's server's: on its first frame each links to the
// server's first event of its name, and is raised with it from then on. A client whose server
// arrives later stays unlinked. Destroyed, it removes exactly its own links.
class CustomEventClient : public CustomEvents {
public:
    // The channel's server, cached while it lives; null when there is none.
    CustomEventServer* Server();
    // Raises the server's event of this name, and through the links the clients' events.
    void InvokeEvent(const std::string& name) override;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<CustomEventServer> server;
};

}  // namespace Events::Custom
