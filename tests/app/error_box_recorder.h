#pragma once

#include <string>
#include <vector>

namespace velmora {

// The messages the program would have shown in its error boxes, in order.
std::vector<std::string>& RecordedErrors();

}  // namespace velmora
