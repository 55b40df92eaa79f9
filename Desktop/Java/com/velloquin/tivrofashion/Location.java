package com.velloquin.tivrofashion;

/** A device that is always in Paris. */
final class Location {
    private static final double LATITUDE = 48.8566;
    private static final double LONGITUDE = 2.3522;

    private Location() {}

    static void find() {
        OutsideService.LOCATION.request(outcome -> {
            if (outcome == Outcome.SUCCESS)
                TivroActivity.nativeLocationUpdate(LATITUDE, LONGITUDE);
            else
                TivroActivity.nativeLocationFail();
        });
    }
}
