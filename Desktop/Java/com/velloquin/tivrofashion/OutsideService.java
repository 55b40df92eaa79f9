package com.velloquin.tivrofashion;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/** The services that a phone would reach and a desktop cannot. Each succeeds unless it is scripted otherwise. */
enum OutsideService {
    BILLING,
    /** The store's report of a product's price. */
    PRICES,
    /** The same for the products that come late: they wait until this is scripted. */
    LATE_PRICES(Outcome.PENDING),
    /** Whether each video partner has a video to show, and how its videos end. */
    FYBER_READINESS,
    FYBER,
    ADCOLONY_READINESS,
    ADCOLONY,
    HYPERMX_READINESS,
    HYPERMX,
    VUNGLE,
    OFFER_WALL,
    FACEBOOK,
    SHARE_SHEET,
    PICKER,
    LOCATION,
    NOTIFICATIONS,
    /** Whether the platform's leaderboards are switched on. */
    GAMECIRCLE;

    private final List<Consumer<Outcome>> waiting = new ArrayList<>();
    private final List<Consumer<Outcome>> watching = new ArrayList<>();
    private Outcome outcome;

    OutsideService() {
        this(Outcome.SUCCESS);
    }

    OutsideService(Outcome first) {
        outcome = first;
    }

    /** Runs the answer on the main thread, once the outcome is known. */
    synchronized void request(Consumer<Outcome> answer) {
        waiting.add(answer);
        answerWaiting();
    }

    /** As request(), and again on the main thread whenever a different outcome is scripted later. */
    synchronized void watch(Consumer<Outcome> answer) {
        watching.add(answer);
        Outcome now = outcome;
        if (now != Outcome.PENDING)
            MainThread.post(() -> answer.accept(now));
    }

    synchronized void script(Outcome next) {
        boolean changed = next != outcome;
        outcome = next;
        answerWaiting();
        if (changed && next != Outcome.PENDING) {
            for (Consumer<Outcome> answer : watching)
                MainThread.post(() -> answer.accept(next));
        }
    }

    synchronized boolean succeeds() {
        return outcome == Outcome.SUCCESS;
    }

    private void answerWaiting() {
        Outcome decided = outcome;
        if (decided == Outcome.PENDING)
            return;
        for (Consumer<Outcome> answer : waiting)
            MainThread.post(() -> answer.accept(decided));
        waiting.clear();
    }
}
