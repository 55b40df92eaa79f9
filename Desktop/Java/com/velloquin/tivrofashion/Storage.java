package com.velloquin.tivrofashion;

import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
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
    private static final String TEMPORARY_PREFIX = ".writing-";
    private static final int OPEN = 0;
    private static final int WRITE = 1;
    private static final int RENAME = 2;
    private static final int REMOVE = 3;

    private Storage() {}

    static void open() {
        createFolder(files());
        createFolder(cache());
        removeLeftoverTemporaries(ROOT);
        removeLeftoverTemporaries(files());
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

    /** True when the file is in its place; after a failure the earlier file is still whole. */
    static boolean write(Path file, byte[] bytes) {
        return write(file, bytes, false);
    }

    /**
     * As write(), and the bytes are on the disk itself before it returns true, so that not even a power cut loses
     * them.
     */
    static boolean writeDurably(Path file, byte[] bytes) {
        return write(file, bytes, true);
    }

    private static boolean write(Path file, byte[] bytes, boolean durably) {
        Path temporary = file.resolveSibling(TEMPORARY_PREFIX + writes.incrementAndGet());
        int half = bytes.length / 2;
        try {
            Files.deleteIfExists(temporary);
            allow(OPEN, file);
            try (FileChannel channel = FileChannel.open(Files.createFile(temporary, permissions("rw-------")),
                                                        StandardOpenOption.WRITE)) {
                writeAll(channel, ByteBuffer.wrap(bytes, 0, half));
                allow(WRITE, file);
                writeAll(channel, ByteBuffer.wrap(bytes, half, bytes.length - half));
                if (durably)
                    channel.force(true);
            }
            allow(RENAME, file);
            Files.move(temporary, file, StandardCopyOption.ATOMIC_MOVE);
            if (durably)
                forceFolder(file.getParent());
            return true;
        } catch (IOException problem) {
            temporary.toFile().delete();
            complain(file, problem);
            return false;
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

    /** Only the files that write() was filling when the process ended; called before anything writes. */
    private static void removeLeftoverTemporaries(Path folder) {
        File[] leftovers = folder.toFile().listFiles((parent, name) -> isTemporaryName(name));
        if (leftovers == null)
            return;
        for (File leftover : leftovers) {
            if (Files.isRegularFile(leftover.toPath(), LinkOption.NOFOLLOW_LINKS))
                leftover.delete();
        }
    }

    private static boolean isTemporaryName(String name) {
        return name.startsWith(TEMPORARY_PREFIX) && name.substring(TEMPORARY_PREFIX.length()).matches("[0-9]+");
    }

    private static void writeAll(FileChannel channel, ByteBuffer bytes) throws IOException {
        while (bytes.hasRemaining())
            channel.write(bytes);
    }

    /** So that the move into place is on the disk too. */
    private static void forceFolder(Path folder) throws IOException {
        try (FileChannel channel = FileChannel.open(folder, StandardOpenOption.READ)) {
            channel.force(true);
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
