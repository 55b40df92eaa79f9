#include "Data/Models/ModelKinds.h"

namespace velloquin {

void registerModelKinds(ModelFactory&) {}

} // namespace velloquin
