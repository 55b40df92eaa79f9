package com.velloquin.tivrofashion;

/**
 * Videos and offer walls that are over as soon as they start. A video watched to the end and an offer finished on a
 * wall are paid by the partner's servers (PartnerServers) before the game hears of them.
 *
 * <p>Each video partner has two scripts: its readiness (whether it has a video to show) and how its videos end. Fyber
 * tells its readiness when the game asks for a video, AdColony as soon as it knows the player and again whenever its
 * readiness changes; HyprMX tells nothing, so a video asked of it while it has none ends in an error.
 *
 * <p>The partners share the player whom the game last introduced to any of them: on the desktop one id serves all,
 * and HyprMX, which the game never introduces the player to, pays the same player as the others.
 */
final class Advertising {
    /** A video partner: the name its servers pay under, and its two scripts. */
    enum VideoPartner {
        FYBER("fyber", OutsideService.FYBER_READINESS, OutsideService.FYBER),
        ADCOLONY("adcolony", OutsideService.ADCOLONY_READINESS, OutsideService.ADCOLONY),
        HYPERMX("hypermx", OutsideService.HYPERMX_READINESS, OutsideService.HYPERMX),
        /** Never asked whether it is ready. */
        VUNGLE("vungle", null, OutsideService.VUNGLE);

        final String name;
        final OutsideService readiness;
        final OutsideService play;

        VideoPartner(String name, OutsideService readiness, OutsideService play) {
            this.name = name;
            this.readiness = readiness;
            this.play = play;
        }
    }

    private static volatile String player = "";
    private static boolean adColonyWatched;

    private Advertising() {}

    static void introduce(String userId) {
        player = userId == null ? "" : userId;
    }

    /** AdColony reports its readiness once it knows the player, and each time it changes. Main thread. */
    static void announceVideos() {
        if (adColonyWatched)
            return;
        adColonyWatched = true;
        OutsideService.ADCOLONY_READINESS.watch(outcome -> TivroActivity.nativeAdAvailable(outcome == Outcome.SUCCESS));
    }

    /** Fyber answers the game's request for a video with whether it has one. */
    static void prepareVideo() {
        OutsideService.FYBER_READINESS.request(outcome -> {
            boolean available = outcome == Outcome.SUCCESS;
            TivroActivity.nativeFyberResponsePixlog(available ? "available" : "not_available");
            TivroActivity.nativeFyberAvailable(available);
        });
    }

    /** Plays a video of the partner; one that has no video to show ends in an error. */
    static void playVideo(VideoPartner partner) {
        if (partner.readiness == null || partner.readiness.succeeds())
            play(partner);
        else
            MainThread.post(TivroActivity::nativeOnAdError);
    }

    private static void play(VideoPartner partner) {
        partner.play.request(outcome -> {
            if (outcome == Outcome.SUCCESS) {
                PartnerServers.reward(partner.name, player);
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
