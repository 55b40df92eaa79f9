package com.velloquin.tivrofashion;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;

/** Knows of a crash by the report that the Java machine writes as it dies. A run that was killed leaves none. */
final class CrashReports {
    private static volatile boolean crashedLastRun;

    private CrashReports() {}

    static void runStarted() {
        Path report = Storage.root().resolve("crash.log");
        crashedLastRun = Files.exists(report);
        if (!crashedLastRun)
            return;
        try {
            Files.move(report, report.resolveSibling("last-crash.log"), StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException problem) {
            Storage.complain(report, problem);
        }
    }

    static boolean crashedLastRun() {
        return crashedLastRun;
    }
}
