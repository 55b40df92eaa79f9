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
    VIDEO,
    OFFER_WALL,
    FACEBOOK,
    SHARE_SHEET,
    PICKER,
    LOCATION,
    NOTIFICATIONS,
    /** Whether the platform's leaderboards are switched on. */
    GAMECIRCLE;

    private final List<Consumer<Outcome>> waiting = new ArrayList<>();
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

    synchronized void script(Outcome next) {
        outcome = next;
        answerWaiting();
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
