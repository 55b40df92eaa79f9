package com.velloquin.tivrofashion;

import java.util.Queue;
import java.util.concurrent.ConcurrentLinkedQueue;

/** Answers to the library wait here for the next frame, so that none arrives inside the call that asked for it. */
final class MainThread {
    private static final Queue<Runnable> pending = new ConcurrentLinkedQueue<>();

    private MainThread() {}

    static void post(Runnable work) {
        pending.add(work);
    }

    static boolean hasPending() {
        return !pending.isEmpty();
    }

    static void runPending() {
        for (int count = pending.size(); count > 0; count--)
            pending.remove().run();
    }
}
