package com.velloquin.tivrofashion;

import java.io.IOException;
import java.lang.ProcessBuilder.Redirect;

/** Opens pages in the desktop's browser, which also stands in for the web view. */
final class Browser {
    private Browser() {}

    /**
     * Addresses come from the server, and the desktop would run anything else that it is handed: only the web passes.
     */
    static void open(String url) {
        if (!Boolean.getBoolean("tivro.openLinks") || !(url.startsWith("http://") || url.startsWith("https://")))
            return;
        try {
            new ProcessBuilder("xdg-open", url)
                .redirectOutput(Redirect.DISCARD)
                .redirectError(Redirect.DISCARD)
                .start();
        } catch (IOException noBrowser) {
            Alerts.show("No browser found", url, "OK", "", "", button -> {});
        }
    }

    static void showPage(String url, boolean withEmailPromotion) {
        if (withEmailPromotion)
            KeyValueStore.put("GameInfo", "emailPromotionLastSeenTS", System.currentTimeMillis() / 1000);
        open(url);
    }
}
