package com.velloquin.tivrofashion;

import java.io.IOException;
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
        try {
            Files.deleteIfExists(temporary);
            Files.write(Files.createFile(temporary, permissions("rw-------")), bytes);
            Files.move(temporary, file, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException problem) {
            temporary.toFile().delete();
            complain(file, problem);
        }
    }

    static void complain(Path path, IOException problem) {
        System.err.println("Cannot write " + path + ": " + problem);
    }

    private static FileAttribute<Set<PosixFilePermission>> permissions(String text) {
        return PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString(text));
    }
}
