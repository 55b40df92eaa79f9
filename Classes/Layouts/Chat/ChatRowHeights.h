#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"

#include <map>
#include <string>

namespace velloquin {

class PlacableLabel;
class PlacableLayout;

/// The size that a row of the clan chat takes once it is built and filled, found without building it, so that the
/// chat's list can place every message and build only the rows that come into view. Each row layout is read once; a
/// message's text is then measured at the width of its bubble, as the row's message label lays it out.
class ChatRowHeights {
public:
    ChatRowHeights();
    ~ChatRowHeights();
    ChatRowHeights(const ChatRowHeights&) = delete;
    ChatRowHeights& operator=(const ChatRowHeights&) = delete;

    /// The size of a text row of that layout once `setMessage(text, ..., quotedLength)` has filled it: `quotedLength`
    /// is the length of an advice answer's quoted lead, and 0 for every row that quotes nothing.
    engine::Size textRowSize(const std::string& layoutName, const std::string& text, int quotedLength);
    /// The size of a row of that layout whose filling writes no text that grows it: a picture's, a look's and an
    /// advice card's row keep their file's size, whatever they show.
    engine::Size layoutSize(const std::string& layoutName);

private:
    struct Shape {
        /// Read once and never shown: only its size and its message label's are read.
        engine::Ref<PlacableLayout> layout;
        PlacableLabel* message = nullptr;
    };

    const Shape& shapeOf(const std::string& layoutName);

    std::map<std::string, Shape> shapes_;
};

} // namespace velloquin
