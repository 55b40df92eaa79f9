package com.velloquin.tivrofashion;

import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/** Remembers which local notifications are scheduled; the desktop never shows one. */
final class Notifications {
    private static final Set<Integer> scheduled = ConcurrentHashMap.newKeySet();

    private Notifications() {}

    static void schedule(int requestCode) {
        scheduled.add(requestCode);
    }

    static void cancel(int requestCode) {
        scheduled.remove(requestCode);
    }

    static boolean isScheduled(int requestCode) {
        return scheduled.contains(requestCode);
    }

    static boolean areAllowed() {
        return OutsideService.NOTIFICATIONS.succeeds();
    }
}
