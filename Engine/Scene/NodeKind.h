// Type tests of nodes that remember their answer for each class of node.
#pragma once

#include "Engine/Scene/Node.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// Whether the node is a `Kind` (a class of node, or any other class that a node may also derive from), as
/// dynamic_cast answers, remembered for each class of node. A dynamic_cast walks the bases of the node's class and
/// compares their names, while building a screen asks the same few questions of every widget it places: here the
/// class's answer is found again by the address of its type information. False for null.
template <class Kind>
bool isKindOf(const Node* node)
{
    if (!node)
        return false;
    struct Answer {
        const std::type_info* type = nullptr;
        bool isKind = false;
    };
    // A few dozen classes of node go by, so a small table indexed by the address rarely loses an answer to another
    // class; when it does, the next test of that class asks dynamic_cast again. One table a thread, so that nothing
    // needs a lock.
    thread_local std::array<Answer, 64> answers{};
    const std::type_info& type = typeid(*node);
    Answer& answer = answers[(reinterpret_cast<std::uintptr_t>(&type) >> 3) % answers.size()];
    if (answer.type != &type)
        answer = {&type, dynamic_cast<const Kind*>(node) != nullptr};
    return answer.isKind;
}

/// The node as the class of node `Kind`, or null: what dynamic_cast gives, with its test remembered as by isKindOf.
template <class Kind, class From>
requires std::is_base_of_v<Node, Kind> && std::is_base_of_v<Node, std::remove_const_t<From>>
auto* nodeAs(From* node)
{
    using Result = std::conditional_t<std::is_const_v<From>, const Kind, Kind>;
    return isKindOf<Kind>(node) ? static_cast<Result*>(node) : nullptr;
}

} // namespace engine
