package com.velloquin.tivrofashion;

import java.util.Set;
import java.util.UUID;
import java.util.concurrent.ConcurrentHashMap;

/** A session with one made-up account. */
final class Facebook {
    private static final String USER_NAME = "Alex Morgan";
    private static final String USER_ID = "100000000000001";
    private static final int STATE_TOKEN_UPDATED = 0;
    private static final int STATE_CLOSED = 1;
    private static final int STATE_FAILED = 3;

    private static final Set<String> permissions = ConcurrentHashMap.newKeySet();
    private static volatile boolean loggedIn;

    private Facebook() {}

    static boolean isLoggedIn() {
        return loggedIn;
    }

    static void logIn() {
        OutsideService.FACEBOOK.request(outcome -> {
            loggedIn = outcome == Outcome.SUCCESS;
            if (loggedIn)
                TivroActivity.nativeSetFacebookUserData(USER_NAME, USER_ID, newToken());
            else
                TivroActivity.nativeFacebookSessionStateChanged(null, outcome == Outcome.CANCEL ? STATE_CLOSED
                                                                                                : STATE_FAILED);
        });
    }

    /** Whether there was a session to close. */
    static boolean logOut() {
        boolean wasLoggedIn = loggedIn;
        loggedIn = false;
        permissions.clear();
        return wasLoggedIn;
    }

    static void refreshToken() {
        whenAccepted(() -> TivroActivity.nativeFacebookSessionStateChanged(newToken(), STATE_TOKEN_UPDATED));
    }

    static void sendRequest() {
        whenAccepted(TivroActivity::nativeFacebookRequestSent);
    }

    static void requestPermission(String permission) {
        whenAccepted(() -> permissions.add(permission));
    }

    static boolean hasPermission(String permission) {
        return permissions.contains(permission);
    }

    private static void whenAccepted(Runnable then) {
        OutsideService.FACEBOOK.request(outcome -> {
            if (loggedIn && outcome == Outcome.SUCCESS)
                then.run();
        });
    }

    private static String newToken() {
        return "desktop-" + UUID.randomUUID();
    }
}
