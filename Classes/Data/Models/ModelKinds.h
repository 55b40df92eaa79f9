#pragma once

namespace velloquin {

class ModelFactory;

/// Gives the factory a prototype of every kind that the server may send.
void registerModelKinds(ModelFactory& factory);

} // namespace velloquin
