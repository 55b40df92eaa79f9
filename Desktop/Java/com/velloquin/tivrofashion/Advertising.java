package com.velloquin.tivrofashion;

/** Videos and offer walls that are over as soon as they start. */
final class Advertising {
    private Advertising() {}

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

    static void playVideo() {
        OutsideService.VIDEO.request(outcome -> {
            if (outcome == Outcome.SUCCESS)
                TivroActivity.nativeUpdateUserData();
            else if (outcome == Outcome.CANCEL)
                TivroActivity.nativeUserCancelOffer();
            else
                TivroActivity.nativeOnAdError();
        });
    }

    static void showOfferWall(Runnable onReward) {
        OutsideService.OFFER_WALL.request(outcome -> {
            if (outcome == Outcome.SUCCESS)
                onReward.run();
            else
                TivroActivity.nativeCancelTimer();
        });
    }
}
