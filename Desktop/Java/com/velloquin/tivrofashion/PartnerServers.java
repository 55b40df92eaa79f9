package com.velloquin.tivrofashion;

import java.io.IOException;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URI;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.security.GeneralSecurityException;
import java.util.UUID;
import javax.crypto.Mac;
import javax.crypto.spec.SecretKeySpec;

/**
 * What an ad partner's own servers do once a player has watched its video or finished an offer on its wall: they tell
 * the game's server, which pays the reward. Each reward is a POST to the partner's address on that server, with the
 * player, a transaction id of the partner's and an HMAC of them under the partner key of the server's settings.
 *
 * <p>The reward is sent before the game is told that the video or offer is over, so that the game's next question to
 * its server finds it paid. It runs on the main thread for the same reason: the test driver's clock waits for it.
 */
final class PartnerServers {
    private static final int PATIENCE_MILLISECONDS = 10_000;

    private PartnerServers() {}

    /** Tells the game's server that the player finished a video or an offer of the partner. */
    static void reward(String partner, String userId) {
        String address = ServerSettings.text("api_base");
        String key = ServerSettings.text("partner_key");
        String transactionId = UUID.randomUUID().toString();
        if (userId.isEmpty() || address.isEmpty() || key.isEmpty()) {
            Journal.record("partnerReward", partner, userId, transactionId, "not sent");
            return;
        }
        String form = field("user_id", userId) + "&" + field("transaction_id", transactionId) + "&" +
                      field("signature", sign(key, partner + ":" + userId + ":" + transactionId));
        Journal.record("partnerReward", partner, userId, transactionId, post(address + "/rewards/" + partner, form));
    }

    /** The HTTP status of the answer, or the reason why none came. */
    private static String post(String address, String form) {
        HttpURLConnection connection = null;
        try {
            connection = (HttpURLConnection)URI.create(address).toURL().openConnection();
            connection.setConnectTimeout(PATIENCE_MILLISECONDS);
            connection.setReadTimeout(PATIENCE_MILLISECONDS);
            connection.setRequestMethod("POST");
            connection.setDoOutput(true);
            connection.setRequestProperty("Content-Type", "application/x-www-form-urlencoded");
            try (OutputStream body = connection.getOutputStream()) {
                body.write(form.getBytes(StandardCharsets.UTF_8));
            }
            int status = connection.getResponseCode();
            (status < 400 ? connection.getInputStream() : connection.getErrorStream()).readAllBytes();
            return Integer.toString(status);
        } catch (IOException | IllegalArgumentException problem) {
            return "unsent: " + problem.getMessage();
        } finally {
            if (connection != null)
                connection.disconnect();
        }
    }

    private static String field(String name, String value) {
        return name + "=" + URLEncoder.encode(value, StandardCharsets.UTF_8);
    }

    private static String sign(String key, String text) {
        try {
            Mac mac = Mac.getInstance("HmacSHA256");
            mac.init(new SecretKeySpec(key.getBytes(StandardCharsets.UTF_8), "HmacSHA256"));
            StringBuilder hex = new StringBuilder();
            for (byte value : mac.doFinal(text.getBytes(StandardCharsets.UTF_8)))
                hex.append(String.format("%02x", value));
            return hex.toString();
        } catch (GeneralSecurityException problem) {
            throw new IllegalStateException(problem);
        }
    }
}
