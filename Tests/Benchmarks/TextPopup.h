#pragma once

/// The popup that screens are measured against: a generic popup of a title, two lines of text and one button, the
/// simplest popup the game shows.
void pushTextPopup();
