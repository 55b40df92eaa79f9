package com.velloquin.tivrofashion;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;

/** Texts that the game keeps under plain names in its writable folder. */
final class LocalFiles {
    /** The files of an outfit in progress, in the order in which the library passes their texts. */
    private static final String[] EVENT_SUFFIXES = {"event_garment_data",  "event_skin_data",     "event_tuck_data",
                                                    "event_time_dressing", "event_time_shopping", "event_person_id",
                                                    "event_person_clicks", "borrowed_garment_id", "borrowed_user_id",
                                                    "borrowed_type",       "borrowed_clan_id"};

    private LocalFiles() {}

    static void save(String name, String text) {
        Storage.write(pathOf(name), text.getBytes(StandardCharsets.UTF_8));
    }

    static String load(String name) {
        byte[] bytes = Storage.read(pathOf(name));
        return bytes == null ? null : new String(bytes, StandardCharsets.UTF_8);
    }

    static boolean exists(String name) {
        return Storage.files().resolve(name).toFile().exists();
    }

    static void saveEventData(String baseName, String... texts) {
        for (int index = 0; index < EVENT_SUFFIXES.length; index++)
            save(baseName + EVENT_SUFFIXES[index], texts[index]);
    }

    /** The files of both avatar versions begin with the same base name. */
    static void removeEventData(String baseName) {
        File[] files = Storage.files().toFile().listFiles();
        if (files == null || baseName.isEmpty())
            return;
        for (File file : files) {
            if (file.getName().startsWith(baseName))
                Storage.delete(file.toPath());
        }
    }

    private static Path pathOf(String name) {
        if (name.contains("/"))
            throw new IllegalArgumentException("Not a plain file name: " + name);
        return Storage.files().resolve(name);
    }
}
