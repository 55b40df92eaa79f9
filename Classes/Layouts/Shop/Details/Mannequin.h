#pragma once

/// How a garment's page dresses its figure.
namespace velloquin {

class Avatar;
class AvatarPlacableLayout;
class Garment;

/// Puts `garment` on the host's avatar, over the outfit being styled if there is one. Plain placeholders cover what
/// would be bare.
void dressMannequin(AvatarPlacableLayout& host, Garment& garment);

/// Whether it wears a top of the player's, not the placeholder, that can go into its bottom.
bool canTuckMannequin(const Avatar& avatar);

} // namespace velloquin
