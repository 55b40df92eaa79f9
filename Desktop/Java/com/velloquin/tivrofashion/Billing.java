package com.velloquin.tivrofashion;

import java.util.Set;
import java.util.UUID;
import java.util.concurrent.ConcurrentHashMap;

/** A store that charges nothing. A purchase stays pending until the game consumes it. */
final class Billing {
    private static final Set<String> pending = ConcurrentHashMap.newKeySet();

    private Billing() {}

    static void purchase(String productId) {
        OutsideService.BILLING.request(outcome -> {
            if (outcome == Outcome.SUCCESS) {
                pending.add(productId);
                sendReceipt(productId, false);
            } else {
                TivroActivity.nativeEnableIAPBtns();
            }
        });
    }

    static void resendPending() {
        for (String productId : pending)
            MainThread.post(() -> sendReceipt(productId, true));
    }

    static void consume(String productId) {
        pending.remove(productId);
    }

    static boolean hasPending() {
        return !pending.isEmpty();
    }

    private static void sendReceipt(String productId, boolean deferred) {
        String receipt = "desktop-receipt-" + UUID.randomUUID();
        if (Device.isAmazonBuild())
            TivroActivity.nativeAmazonReceiptCheck(productId, receipt, "desktop-user", deferred);
        else
            TivroActivity.nativeGoogleReceiptCheck(productId, receipt, "unsigned", deferred);
    }
}
