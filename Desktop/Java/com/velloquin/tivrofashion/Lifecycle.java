package com.velloquin.tivrofashion;

/** Ends the application when the game asks. */
final class Lifecycle {
    private static volatile boolean finished;

    private Lifecycle() {}

    /** Unless it is forced, the player has the last word: the back key is easily pressed once too often. */
    static void exit(boolean forced) {
        if (forced)
            finished = true;
        else
            Alerts.show("Leave Tivro Fashion?", "Your closet will be here when you return.", "Leave", "", "Stay",
                        button -> finished = button == Alerts.POSITIVE);
    }

    static boolean hasFinished() {
        return finished;
    }

    /** The player opens the application again after it ended. */
    static void reopen() {
        finished = false;
    }
}
