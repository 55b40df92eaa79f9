/*
 * Gives the event names as constants, so that callers of trackEventFacebook() share one spelling.
 * The strings are what Facebook matches: a changed letter would make a custom event instead of the
 * standard one.
 */
#pragma once

/// The names of Facebook's standard app events, for trackEventFacebook().
namespace velloquin::facebook_events {

// Plain pointers need no construction at start-up and turn into a std::string at the call. Compare
// them by content, since == between two pointers compares addresses.
inline constexpr const char* kActivateApp = "fb_mobile_activate_app";
inline constexpr const char* kDeactivateApp = "fb_mobile_deactivate_app";
inline constexpr const char* kAppInterruptions = "fb_mobile_app_interruptions";
inline constexpr const char* kTimeBetweenSessions = "fb_mobile_time_between_sessions";
inline constexpr const char* kCompleteRegistration = "fb_mobile_complete_registration";
inline constexpr const char* kContentView = "fb_mobile_content_view";
inline constexpr const char* kSearch = "fb_mobile_search";
inline constexpr const char* kRate = "fb_mobile_rate";
inline constexpr const char* kTutorialCompletion = "fb_mobile_tutorial_completion";
inline constexpr const char* kAddToCart = "fb_mobile_add_to_cart";
inline constexpr const char* kAddToWishlist = "fb_mobile_add_to_wishlist";
inline constexpr const char* kInitiatedCheckout = "fb_mobile_initiated_checkout";
inline constexpr const char* kAddPaymentInfo = "fb_mobile_add_payment_info";
inline constexpr const char* kPurchase = "fb_mobile_purchase";
inline constexpr const char* kLevelAchieved = "fb_mobile_level_achieved";
inline constexpr const char* kAchievementUnlocked = "fb_mobile_achievement_unlocked";
inline constexpr const char* kSpentCredits = "fb_mobile_spent_credits";

} // namespace velloquin::facebook_events
