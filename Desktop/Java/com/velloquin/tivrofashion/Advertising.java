package com.velloquin.tivrofashion;

/**
 * Videos and offer walls that are over as soon as they start. A video watched to the end and an offer finished on a
 * wall are paid by the partner's servers (PartnerServers) before the game hears of them.
 *
 * <p>The partners share the player whom the game last introduced to any of them: on the desktop one id serves all,
 * and HyprMX, which the game never introduces the player to, pays the same player as the others.
 */
final class Advertising {
    private static volatile String player = "";

    private Advertising() {}

    static void introduce(String userId) {
        player = userId == null ? "" : userId;
    }

    static void announceVideos() {
        OutsideService.VIDEO.request(outcome -> TivroActivity.nativeAdAvailable(outcome != Outcome.FAILURE));
    }

    static void prepareVideo() {
        OutsideService.VIDEO.request(outcome -> {
            boolean available = outcome != Outcome.FAILURE;
            TivroActivity.nativeFyberResponsePixlog(available ? "available" : "not_available");
            TivroActivity.nativeFyberAvailable(available);
        });
    }

    /** Plays a video of the partner ("fyber", "adcolony", "hypermx", "vungle"). */
    static void playVideo(String partner) {
        OutsideService.VIDEO.request(outcome -> {
            if (outcome == Outcome.SUCCESS) {
                PartnerServers.reward(partner, player);
                TivroActivity.nativeUpdateUserData();
            } else if (outcome == Outcome.CANCEL) {
                TivroActivity.nativeUserCancelOffer();
            } else {
                TivroActivity.nativeOnAdError();
            }
        });
    }

    /**
     * Opens the wall of the partner ("tapjoy", "supersonic", "peanut_labs"); onReward tells the game of a finished
     * offer. Whether or not an offer was finished, the player then closes the wall.
     */
    static void showOfferWall(String partner, Runnable onReward) {
        OutsideService.OFFER_WALL.request(outcome -> {
            if (outcome == Outcome.SUCCESS) {
                PartnerServers.reward(partner, player);
                onReward.run();
            }
            TivroActivity.nativeCancelTimer();
        });
    }
}
