package com.velloquin.tivrofashion;

import android.graphics.Point;
import java.util.Locale;
import java.util.UUID;

/** Facts about the device that the desktop plays. */
final class Device {
    static final String APPLICATION_VERSION = "1.0.0";
    static final String SYSTEM_VERSION = "9";
    static final int API_LEVEL = 28;
    static final int MEMORY_LIMIT_MEGABYTES = 512;
    /** What every Android since version 6 tells an application. */
    static final String MAC_ADDRESS = "02:00:00:00:00:00";

    private static final int SCREEN_SIZE_NORMAL = 2;
    private static final int SCREEN_SIZE_LARGE = 3;
    private static final String GROUP = "Device";

    private static volatile boolean online = true;
    private static volatile Locale language = Locale.ENGLISH;

    private Device() {}

    static String model() {
        return System.getProperty("tivro.model");
    }

    static Point pixels() {
        return new Point(Integer.getInteger("tivro.width"), Integer.getInteger("tivro.height"));
    }

    static int dpi() {
        return Integer.getInteger("tivro.dpi");
    }

    static boolean isTablet() {
        return Boolean.getBoolean("tivro.tablet");
    }

    static int screenSizeClass() {
        return isTablet() ? SCREEN_SIZE_LARGE : SCREEN_SIZE_NORMAL;
    }

    static boolean isAmazonBuild() {
        return Boolean.getBoolean("tivro.amazon");
    }

    static String country() {
        return System.getProperty("tivro.country");
    }

    /** A random identifier that is made on first use and then stays with the data folder. */
    static synchronized String identifier(String name) {
        if (KeyValueStore.getString(GROUP, name).isEmpty())
            KeyValueStore.put(GROUP, name, UUID.randomUUID());
        return KeyValueStore.getString(GROUP, name);
    }

    static boolean isNewInstall(String key) {
        if (key.equals(KeyValueStore.TOKEN_KEY))
            return KeyValueStore.getString(KeyValueStore.GAME_GROUP, key).isEmpty();
        return KeyValueStore.getLong(KeyValueStore.GAME_GROUP, "UUID", 0) == 0;
    }

    static void setOnline(boolean isOnline) {
        online = isOnline;
        reportConnectivity();
    }

    static void reportConnectivity() {
        TivroActivity.nativeSetNetworkAvailable(online);
    }

    static void setLanguage(String code) {
        language = Locale.forLanguageTag(code);
    }

    static Locale language() {
        return language;
    }
}
