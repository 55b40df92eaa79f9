// What a listener is told about the dispatch it is called in.
#pragma once

#include "Engine/Base/Object.h"

#include <string>

namespace engine {

class Node;

/// The event of a touch lives as long as the touch does.
class Event : public Object {
public:
    /// No later listener is called in this dispatch.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node of the listener being called, if it has one.
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;

    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class CustomEvent : public Event {
public:
    explicit CustomEvent(std::string name, void* userData = nullptr) : name_(std::move(name)), userData_(userData) {}

    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

} // namespace engine
