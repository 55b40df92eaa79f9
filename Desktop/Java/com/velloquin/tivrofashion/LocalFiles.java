package com.velloquin.tivrofashion;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;

/**
 * Texts that the game keeps under plain names in its writable folder.
 *
 * An outfit in progress is eleven files, which must change together: a look mixed from two saves is one that the player
 * never made. So each change of them is first written whole to one journal file, then carried out, and the journal is
 * removed only once every file has been written or removed. A journal that remains, because the process ended or a
 * write failed, is carried out again before event data is next read or changed, and at start-up.
 */
final class LocalFiles {
    /** The files of an outfit in progress, in the order in which the library passes their texts. */
    private static final String[] EVENT_SUFFIXES = {"event_garment_data",  "event_skin_data",     "event_tuck_data",
                                                    "event_time_dressing", "event_time_shopping", "event_person_id",
                                                    "event_person_clicks", "borrowed_garment_id", "borrowed_user_id",
                                                    "borrowed_type",       "borrowed_clan_id"};

    private static final String JOURNAL_NAME = ".event_data_journal";
    private static final byte SAVE = 1;
    private static final byte REMOVE = 2;

    private LocalFiles() {}

    static void save(String name, String text) {
        Storage.write(pathOf(name), text.getBytes(StandardCharsets.UTF_8));
    }

    static String load(String name) {
        finishJournal();
        byte[] bytes = Storage.read(pathOf(name));
        return bytes == null ? null : new String(bytes, StandardCharsets.UTF_8);
    }

    static boolean exists(String name) {
        return Storage.files().resolve(name).toFile().exists();
    }

    static synchronized void saveEventData(String baseName, String... texts) {
        if (finishJournal() && writeJournal(SAVE, baseName, texts))
            finishJournal();
    }

    /** The files of both avatar versions begin with the same base name. */
    static synchronized void removeEventData(String baseName) {
        if (!baseName.isEmpty() && finishJournal() && writeJournal(REMOVE, baseName))
            finishJournal();
    }

    /** Carries out the change that the journal holds, if any; false when it remains to be done. */
    static synchronized boolean finishJournal() {
        Path journal = Storage.files().resolve(JOURNAL_NAME);
        byte[] bytes = Storage.read(journal);
        if (bytes == null)
            return true;
        try (DataInputStream input = new DataInputStream(new ByteArrayInputStream(bytes))) {
            byte kind = input.readByte();
            String baseName = readText(input);
            boolean done = kind == SAVE ? writeAll(baseName, input) : kind == REMOVE && removeAll(baseName);
            return done && Storage.delete(journal);
        } catch (IOException damaged) {
            // It is written in one step, so only another program can have damaged it.
            Storage.complain(journal, damaged);
            return Storage.delete(journal);
        }
    }

    private static boolean writeJournal(byte kind, String baseName, String... texts) {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (DataOutputStream output = new DataOutputStream(bytes)) {
            output.writeByte(kind);
            writeText(output, baseName);
            for (String text : texts)
                writeText(output, text);
        } catch (IOException impossible) {
            throw new IllegalStateException(impossible);
        }
        return Storage.write(Storage.files().resolve(JOURNAL_NAME), bytes.toByteArray());
    }

    private static boolean writeAll(String baseName, DataInputStream texts) throws IOException {
        boolean done = true;
        for (String suffix : EVENT_SUFFIXES)
            done &= Storage.write(pathOf(baseName + suffix), readText(texts).getBytes(StandardCharsets.UTF_8));
        return done;
    }

    private static boolean removeAll(String baseName) {
        File[] files = Storage.files().toFile().listFiles();
        if (files == null)
            return false;
        boolean done = true;
        for (File file : files) {
            if (file.getName().startsWith(baseName))
                done &= Storage.delete(file.toPath()) || !file.exists();
        }
        return done;
    }

    private static void writeText(DataOutputStream output, String text) throws IOException {
        byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
        output.writeInt(bytes.length);
        output.write(bytes);
    }

    private static String readText(DataInputStream input) throws IOException {
        int size = input.readInt();
        if (size < 0 || size > input.available())
            throw new IOException("A text runs past the end of the journal");
        return new String(input.readNBytes(size), StandardCharsets.UTF_8);
    }

    private static Path pathOf(String name) {
        if (name.contains("/"))
            throw new IllegalArgumentException("Not a plain file name: " + name);
        return Storage.files().resolve(name);
    }
}
