package com.velloquin.tivrofashion;

import java.util.function.IntConsumer;

/** The one alert that may be open. The window draws it; a newer alert replaces it. */
final class Alerts {
    static final int POSITIVE = 0;

    private static String[] texts;
    private static IntConsumer onAnswer;

    private Alerts() {}

    static synchronized void show(String title, String message, String positive, String neutral, String negative,
                                  IntConsumer answer) {
        texts = new String[] {title, message, positive, neutral, negative};
        onAnswer = answer;
    }

    static void showForGame(String title, String message, String negative, String neutral, String positive,
                            boolean wantsCallback) {
        show(title, message, positive, neutral, negative, button -> {
            if (wantsCallback)
                TivroActivity.callbackAlert(button);
        });
    }

    static void showRating(String title, String secondButton, String firstButton, String text) {
        show(title, text, firstButton, "", secondButton,
             button -> TivroActivity.nativeRateMeAlertButtonPressed(button == POSITIVE ? 0 : 1));
    }

    static void showSettingsRedirect(String title, String body, String closeText, String settingsText) {
        show(title, body, settingsText, "", closeText, button -> {
            if (button == POSITIVE)
                Journal.record("openSystemSettings");
        });
    }

    static synchronized String[] openTexts() {
        return texts;
    }

    static synchronized void answer(int button) {
        if (texts == null)
            return;
        IntConsumer answer = onAnswer;
        texts = null;
        MainThread.post(() -> answer.accept(button));
    }
}
