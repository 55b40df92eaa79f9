package com.velloquin.tivrofashion;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.Properties;

/**
 * The preferences: values by group and key, written through to one file. The login token is sealed in it; while it
 * cannot be sealed, it is kept for this run alone, and the next one asks the server for it again.
 */
final class KeyValueStore {
    static final String GAME_GROUP = "Tivro";
    static final String TOKEN_KEY = "UTK";

    private static final Path FILE = Storage.root().resolve("preferences.properties");
    private static final Properties values = read();
    private static final Map<String, String> unsealedSecrets = new HashMap<>();

    private KeyValueStore() {}

    static synchronized void put(String group, String key, Object value) {
        String name = group + "/" + key;
        String text = isSecret(group, key) ? KeyStore.seal(value.toString()) : value.toString();
        if (text == null) {
            unsealedSecrets.put(name, value.toString());
            if (values.remove(name) != null)
                write();
            return;
        }
        unsealedSecrets.remove(name);
        if (!text.equals(values.put(name, text)))
            write();
    }

    static synchronized String getString(String group, String key) {
        String name = group + "/" + key;
        if (unsealedSecrets.containsKey(name))
            return unsealedSecrets.get(name);
        String text = values.getProperty(name, "");
        return isSecret(group, key) ? KeyStore.unseal(text) : text;
    }

    static long getLong(String group, String key, long fallback) {
        try {
            return Long.parseLong(getString(group, key));
        } catch (NumberFormatException absent) {
            return fallback;
        }
    }

    static double getDouble(String group, String key) {
        try {
            return Double.parseDouble(getString(group, key));
        } catch (NumberFormatException absent) {
            return 0;
        }
    }

    static boolean getBoolean(String group, String key) {
        return Boolean.parseBoolean(getString(group, key));
    }

    private static boolean isSecret(String group, String key) {
        return group.equals(GAME_GROUP) && key.equals(TOKEN_KEY);
    }

    private static Properties read() {
        Properties stored = new Properties();
        byte[] bytes = Storage.read(FILE);
        try {
            if (bytes != null)
                stored.load(new ByteArrayInputStream(bytes));
        } catch (IOException | IllegalArgumentException damaged) {
            System.err.println("Part of " + FILE + " is damaged: " + damaged);
        }
        return stored;
    }

    private static void write() {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try {
            values.store(bytes, null);
            Storage.write(FILE, bytes.toByteArray());
        } catch (IOException problem) {
            Storage.complain(FILE, problem);
        }
    }
}
