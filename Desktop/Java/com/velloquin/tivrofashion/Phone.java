package com.velloquin.tivrofashion;

import java.util.Locale;

/**
 * What the launcher and the test driver do to the activity, as the system and the player's hands would. They call these
 * through JNI on the main thread. The "tivro.*" system properties describe the device.
 */
final class Phone {
    private Phone() {}

    static void start() {
        Storage.open();
        LocalFiles.finishJournal();
        Journal.open();
        CrashReports.runStarted();
        System.load(System.getProperty("tivro.library"));
        TivroActivity.nativeInit();
        Device.reportConnectivity();
        Billing.start();
    }

    /** Delivers the answers that wait for the main thread. */
    static void tick() {
        MainThread.runPending();
    }

    static boolean isBusy() {
        return MainThread.hasPending();
    }

    static boolean hasFinished() {
        return Lifecycle.hasFinished();
    }

    static void reopen() {
        Lifecycle.reopen();
    }

    static void enterBackground() {
        TivroActivity.nativeExit();
    }

    static void setOnline(boolean online) {
        Device.setOnline(online);
    }

    static void warnOfLowMemory() {
        TivroActivity.nativeOnLowMemory();
    }

    static void openDeepLink(String json) {
        TivroActivity.nativeDeepLinkReceived(json);
    }

    static void openPushNotification(String json) {
        TivroActivity.nativeHandlePushNotificationOpened(json);
    }

    static void openLocalNotification(String scene, String goToId) {
        TivroActivity.nativeReceivedLocalNotification(scene, goToId);
    }

    /** The title, the message and the positive, neutral and negative button of the open alert, or null. */
    static String[] openAlert() {
        return Alerts.openTexts();
    }

    static void answerAlert(int button) {
        Alerts.answer(button);
    }

    static void approvePendingPayments() {
        Billing.approvePendingPayments();
    }

    static void choosePhoto(int side) {
        Pictures.choose(side);
    }

    static void script(String service, String outcome) {
        OutsideService.valueOf(service.toUpperCase(Locale.ROOT))
            .script(Outcome.valueOf(outcome.toUpperCase(Locale.ROOT)));
    }
}
