// Where text sits in its box.
#pragma once

namespace engine {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

} // namespace engine
