package com.velloquin.tivrofashion;

/** Takes a run that never ended for a crash. */
final class CrashReports {
    private static final String GROUP = "CrashReports";
    private static final String RUNNING = "running";

    private static volatile boolean crashedLastRun;

    private CrashReports() {}

    static void runStarted() {
        crashedLastRun = KeyValueStore.getBoolean(GROUP, RUNNING);
        KeyValueStore.put(GROUP, RUNNING, true);
    }

    static void runEnded() {
        KeyValueStore.put(GROUP, RUNNING, false);
    }

    static boolean crashedLastRun() {
        return crashedLastRun;
    }
}
