package com.velloquin.tivrofashion;

import java.io.IOException;
import java.io.Writer;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * "services.log": what the game asked of outside services in this run. A line holds the method's name and its decoded
 * arguments, separated by tabs; tabs, line breaks and backslashes inside them are escaped.
 */
final class Journal {
    private static Writer file;

    private Journal() {}

    static synchronized void open() {
        Path path = Storage.root().resolve("services.log");
        try {
            file = Files.newBufferedWriter(path);
        } catch (IOException problem) {
            Storage.complain(path, problem);
        }
    }

    static synchronized void record(String name, Object... arguments) {
        if (file == null)
            return;
        StringBuilder line = new StringBuilder(name);
        for (Object argument : arguments)
            line.append('\t').append(escape(String.valueOf(argument)));
        try {
            file.append(line).append('\n').flush();
        } catch (IOException problem) {
            file = null;
            System.err.println("The services journal has stopped: " + problem);
        }
    }

    private static String escape(String text) {
        return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n");
    }
}
