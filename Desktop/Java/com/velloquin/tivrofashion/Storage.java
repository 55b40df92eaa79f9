package com.velloquin.tivrofashion;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.FileAttribute;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Set;
import java.util.concurrent.atomic.AtomicLong;

/** The device's folders, and the one way in which files get into them: in one step, and for their owner alone. */
final class Storage {
    private static final Path ROOT = Path.of(System.getProperty("tivro.data"));
    private static final long MEGABYTE = 1024 * 1024;
    private static final AtomicLong writes = new AtomicLong();
    private static final int OPEN = 0;
    private static final int WRITE = 1;
    private static final int RENAME = 2;
    private static final int REMOVE = 3;

    private Storage() {}

    static void open() {
        createFolder(files());
        createFolder(cache());
    }

    static Path root() {
        return ROOT;
    }

    static Path files() {
        return ROOT.resolve("files");
    }

    static Path cache() {
        return ROOT.resolve("cache");
    }

    static long freeMegabytes() {
        return Long.getLong("tivro.freeMegabytes", ROOT.toFile().getUsableSpace() / MEGABYTE);
    }

    static void createFolder(Path folder) {
        try {
            Files.createDirectories(folder, permissions("rwx------"));
        } catch (IOException problem) {
            complain(folder, problem);
        }
    }

    /** The file's bytes, or null when it cannot be read. */
    static byte[] read(Path file) {
        try {
            return Files.readAllBytes(file);
        } catch (IOException missing) {
            return null;
        }
    }

    /** After a failure the earlier file is still whole. */
    static void write(Path file, byte[] bytes) {
        Path temporary = file.resolveSibling(".writing-" + writes.incrementAndGet());
        int half = bytes.length / 2;
        try {
            Files.deleteIfExists(temporary);
            allow(OPEN, file);
            try (OutputStream stream = Files.newOutputStream(Files.createFile(temporary, permissions("rw-------")))) {
                stream.write(bytes, 0, half);
                allow(WRITE, file);
                stream.write(bytes, half, bytes.length - half);
            }
            allow(RENAME, file);
            Files.move(temporary, file, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException problem) {
            temporary.toFile().delete();
            complain(file, problem);
        }
    }

    /** Deletes a file of the game's; false when there was none or it stays. */
    static boolean delete(Path file) {
        if (!file.toFile().exists())
            return false;
        try {
            allow(REMOVE, file);
            return file.toFile().delete();
        } catch (IOException problem) {
            complain(file, problem);
            return false;
        }
    }

    static void complain(Path path, IOException problem) {
        System.err.println("Cannot write " + path + ": " + problem);
    }

    /** The desktop host's fault seam, through which tests fail or interrupt a write; the steps are its numbers. */
    private static native boolean allowsStep(int step, String path);

    private static void allow(int step, Path file) throws IOException {
        if (!allowsStep(step, file.toString()))
            throw new IOException("No space left on device");
    }

    private static FileAttribute<Set<PosixFilePermission>> permissions(String text) {
        return PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString(text));
    }
}
