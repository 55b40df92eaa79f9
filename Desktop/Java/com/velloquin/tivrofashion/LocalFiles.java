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
 * write failed, is carried out again before event data is next read or changed, and at start-up. While a disk that
 * stays full keeps it from being carried out, the files read as the journal will leave them, and a later change of the
 * same outfit takes its place.
 */
final class LocalFiles {
    /** The files of an outfit in progress, in the order in which the library passes their texts. */
    private static final String[] EVENT_SUFFIXES = {"event_garment_data",  "event_skin_data",     "event_tuck_data",
                                                    "event_time_dressing", "event_time_shopping", "event_person_id",
                                                    "event_person_clicks", "borrowed_garment_id", "borrowed_user_id",
                                                    "borrowed_type",       "borrowed_clan_id"};

    private static final String JOURNAL_NAME = ".event_data_journal";
    /** The kinds of change, as the journal's first byte: the flags of what it does. */
    private static final byte SAVES = 1;
    private static final byte REMOVES = 2;

    private LocalFiles() {}

    static void save(String name, String text) {
        Storage.write(pathOf(name), text.getBytes(StandardCharsets.UTF_8));
    }

    static synchronized String load(String name) {
        Change pending = finishJournal() ? null : readJournal();
        byte[] bytes = pending != null && pending.decides(name) ? pending.bytesOf(name) : Storage.read(pathOf(name));
        return bytes == null ? null : new String(bytes, StandardCharsets.UTF_8);
    }

    static synchronized boolean exists(String name) {
        Change pending = finishJournal() ? null : readJournal();
        if (pending != null && pending.decides(name))
            return pending.bytesOf(name) != null;
        return Storage.files().resolve(name).toFile().exists();
    }

    static synchronized void saveEventData(String baseName, String... texts) {
        change(new Change("", baseName, texts));
    }

    /** The files of both avatar versions begin with the same base name. */
    static synchronized void removeEventData(String baseName) {
        if (!baseName.isEmpty())
            change(new Change(baseName, "", new String[0]));
    }

    /** Carries out the change that the journal holds, if any; false when it remains to be done. */
    static synchronized boolean finishJournal() {
        Path journal = journalPath();
        byte[] bytes = Storage.read(journal);
        if (bytes == null)
            return true;
        Change change = parseJournal(bytes);
        if (change == null)
            return Storage.delete(journal);
        boolean done = change.removed.isEmpty() || removeAll(change.removed);
        if (!change.saved.isEmpty())
            done &= writeAll(change);
        return done && Storage.delete(journal);
    }

    /**
     * Writes the change to the journal and carries it out. A change that remains to be done is carried out first, or,
     * while the disk keeps it from that, joined to the new one where the two make one change. Another outfit's change
     * that remains keeps the new one out.
     */
    private static void change(Change change) {
        Change pending = finishJournal() ? null : readJournal();
        Change whole = pending == null ? change : pending.followedBy(change);
        if (whole != null && writeJournal(whole))
            finishJournal();
    }

    /** The change that the journal holds; null when there is none, or it is damaged. */
    private static Change readJournal() {
        byte[] bytes = Storage.read(journalPath());
        return bytes == null ? null : parseJournal(bytes);
    }

    /** Null for a damaged journal. */
    private static Change parseJournal(byte[] bytes) {
        try (DataInputStream input = new DataInputStream(new ByteArrayInputStream(bytes))) {
            byte kind = input.readByte();
            if (kind < SAVES || kind > (SAVES | REMOVES))
                throw new IOException("A journal of an unknown kind of change");
            String removed = (kind & REMOVES) != 0 ? readText(input) : "";
            String saved = (kind & SAVES) != 0 ? readText(input) : "";
            String[] texts = new String[saved.isEmpty() ? 0 : EVENT_SUFFIXES.length];
            for (int index = 0; index < texts.length; ++index)
                texts[index] = readText(input);
            return new Change(removed, saved, texts);
        } catch (IOException damaged) {
            // It is written in one step, so only another program can have damaged it.
            Storage.complain(journalPath(), damaged);
            return null;
        }
    }

    private static boolean writeJournal(Change change) {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (DataOutputStream output = new DataOutputStream(bytes)) {
            output.writeByte((change.removed.isEmpty() ? 0 : REMOVES) | (change.saved.isEmpty() ? 0 : SAVES));
            if (!change.removed.isEmpty())
                writeText(output, change.removed);
            if (!change.saved.isEmpty())
                writeText(output, change.saved);
            for (String text : change.texts)
                writeText(output, text);
        } catch (IOException impossible) {
            throw new IllegalStateException(impossible);
        }
        return Storage.write(journalPath(), bytes.toByteArray());
    }

    private static boolean writeAll(Change change) {
        boolean done = true;
        for (int index = 0; index < EVENT_SUFFIXES.length; ++index)
            done &= Storage.write(pathOf(change.saved + EVENT_SUFFIXES[index]),
                                  change.texts[index].getBytes(StandardCharsets.UTF_8));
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

    /**
     * A change of outfit files, as the journal holds it: first the files whose names begin with `removed` go, then the
     * eleven of `saved` are written. Either may be empty.
     */
    private record Change(String removed, String saved, String[] texts) {
        /** Whether the file's text, once the change is carried out, is the change's alone. */
        boolean decides(String name) {
            return indexOf(name) >= 0 || !removed.isEmpty() && name.startsWith(removed);
        }

        /** The file's bytes once the change is carried out; null for a file that it removes. */
        byte[] bytesOf(String name) {
            int index = indexOf(name);
            return index >= 0 ? texts[index].getBytes(StandardCharsets.UTF_8) : null;
        }

        /** This change and then the later one, as one change; null when they cannot be written as one. */
        Change followedBy(Change later) {
            if (!later.removed.isEmpty()) {
                // A removal leaves nothing of what it covers.
                boolean covered = (removed.isEmpty() || removed.startsWith(later.removed)) &&
                                  (saved.isEmpty() || saved.startsWith(later.removed));
                return covered ? later : null;
            }
            // A save writes all eleven files.
            return saved.isEmpty() || saved.equals(later.saved) ? new Change(removed, later.saved, later.texts) : null;
        }

        private int indexOf(String name) {
            for (int index = 0; !saved.isEmpty() && index < EVENT_SUFFIXES.length; ++index) {
                if (name.equals(saved + EVENT_SUFFIXES[index]))
                    return index;
            }
            return -1;
        }
    }

    private static Path journalPath() {
        return Storage.files().resolve(JOURNAL_NAME);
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
