/*
 * Routes named events over numbered channels through a static table of servers. A server enters
 * the table in Awake and a client looks it up in Start, so servers must wake before clients start.
 * There the client hooks its events to the server's events of the same names. An event invoked
 * through a client goes to the server first and comes back through those listeners, until
 * OnDestroy removes them.
 */
#include "foundation/custom_events.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Events::Custom {

std::array<engine::Ref<CustomEventServer>, CustomEventServer::serverCount> CustomEventServer::servers;

CustomEvent::CustomEvent(std::string eventName) {
    name = std::move(eventName);
}

CustomEvent& CustomEvents::AddEvent(std::string name) {
    events.push_back(std::make_unique<CustomEvent>(std::move(name)));
    return *events.back();
}

bool CustomEvents::OnAChannel() const {
    // This check guards the array index in Awake and Server: 0 and 9 pass, -1 and 10 do not.
    if (serverID >= 0 && serverID < CustomEventServer::serverCount) return true;
    if (!reported_) {
        // A client without a server asks again on every call, so the flag keeps this to one log
        // line.
        reported_ = true;
        engine::Log::WarningFormat(
            "{0}: event channel {1} is not one of 0 to {2}; its events are on no channel.", gameObject().name,
            serverID, CustomEventServer::serverCount - 1);
    }
    return false;
}

CustomEvent* CustomEventServer::FindEvent(std::string_view name) const {
    auto it = std::find_if(events.begin(), events.end(),
                           [&](const std::unique_ptr<CustomEvent>& e) { return e && e->name == name; });
    return it == events.end() ? nullptr : it->get();
}

void CustomEventServer::InvokeEvent(const std::string& name) {
    if (CustomEvent* event = FindEvent(name)) event->OnInvoke.Invoke();
}

void CustomEventServer::Awake() {
    if (OnAChannel()) servers[static_cast<size_t>(serverID)] = this;
}

CustomEventServer* CustomEventClient::Server() {
    // An empty cache is looked up again, so a client can still raise events on a server that came
    // after its Start.
    if (!server && OnAChannel()) server = CustomEventServer::servers[static_cast<size_t>(serverID)];
    return server.Get();
}

void CustomEventClient::InvokeEvent(const std::string& name) {
    if (CustomEventServer* channel = Server()) channel->InvokeEvent(name);
}

void CustomEventClient::Start() {
    CustomEventServer* channel = Server();
    if (!channel) return;
    for (const std::unique_ptr<CustomEvent>& own : events) {
        if (!own) continue;
        CustomEvent* target = channel->FindEvent(own->name);
        if (!target) continue;
        own->reference = target;
        // The listener holds a Ref instead of a bare pointer, so it can tell when the client's
        // event is gone.
        own->link_ = target->OnInvoke.AddListener([event = engine::Ref<CustomEvent>(own.get())] {
            if (event) event->OnInvoke.Invoke();
        });
    }
}

void CustomEventClient::OnDestroy() {
    // Links go with their client even when a newer server has taken the channel since.
    for (const std::unique_ptr<CustomEvent>& own : events) {
        // Start sets reference and link_ together, so an event that found no match has nothing to
        // remove.
        if (CustomEvent* target = own ? own->reference.Get() : nullptr)
            target->OnInvoke.RemoveListener(own->link_);
    }
}

}  // namespace Events::Custom
