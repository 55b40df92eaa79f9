package com.velloquin.tivrofashion;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The settings file that the game's server writes ("tivro.settings"), as the stand-ins of the outside services read
 * it: the server's address, and the keys that the platform's store and the ad partners share with that server alone.
 */
final class ServerSettings {
    private ServerSettings() {}

    /** The text of the setting of that name, or "" when there is no such setting or no settings at all. */
    static String text(String name) {
        String file = System.getProperty("tivro.settings");
        byte[] bytes = file == null ? null : Storage.read(Path.of(file));
        if (bytes == null)
            return "";
        Pattern setting = Pattern.compile("\"" + Pattern.quote(name) + "\"\\s*:\\s*\"([^\"]*)\"");
        Matcher found = setting.matcher(new String(bytes, StandardCharsets.UTF_8));
        return found.find() ? found.group(1) : "";
    }
}
