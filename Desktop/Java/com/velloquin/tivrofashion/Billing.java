package com.velloquin.tivrofashion;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.GeneralSecurityException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Base64;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.UUID;
import javax.crypto.Mac;
import javax.crypto.spec.SecretKeySpec;

/**
 * The platform's store, as Google Play or Amazon would run it: it knows the game's products and their prices in the
 * device's currency, charges nothing, and signs each receipt with the store key of the server's settings, as the real
 * stores sign theirs with a key that the game's server trusts.
 *
 * <p>A purchase that has been paid for is unfinished until the game consumes it. The unfinished purchases are one file
 * of the device ("purchases"), written whole in one step, so that a purchase survives the game being killed at any
 * moment between the payment and its consumption, and is delivered again at the next start.
 *
 * <p>Outcomes of a purchase, as scripted for the billing service: success (a receipt), cancel and failure (the game is
 * told that no receipt comes), deferred (a pending payment: its receipt says so, until approvePendingPayments()
 * completes it) and pending (the store says nothing).
 */
final class Billing {
    /** A line of the file: the purchase's token, product id, receipt and signature or user, and its state. */
    private record Unfinished(String token, String productId, String receipt, String proof, boolean paid) {
        String line() {
            return String.join("\t", token, productId, receipt, proof, paid ? "paid" : "pending");
        }

        static Unfinished parse(String line) {
            String[] parts = line.split("\t", -1);
            if (parts.length != 5)
                return null;
            return new Unfinished(parts[0], parts[1], parts[2], parts[3], parts[4].equals("paid"));
        }
    }

    private static final String AMAZON_USER = "amzn1.account.desktop";
    private static final String UNTRUSTED_KEY = "no store key";
    private static final String[] WALLET_BUFFS = {"wallet_buff_tier_7d", "wallet_buff_tier_1m"};
    /** The products that the store's console lists for the game, with their prices in US dollars. */
    private static final Map<String, String> PRICES = new LinkedHashMap<>();
    private static final Set<String> reported = new HashSet<>();

    static {
        PRICES.put("wallet_buff_tier_7d", "2.99");
        PRICES.put("wallet_buff_tier_1m", "7.99");
        String[][] packs = {
            {"diamonds_t2", "1.99", "1"},
            {"diamonds_t5", "4.99", "1", "2", "3", "4"},
            {"diamonds_t10", "9.99", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
            {"diamonds_t20", "19.99", "2", "4", "6", "8", "10", "12", "14", "16", "18"},
            {"diamonds_t50", "49.99", "5", "10", "15", "20", "25", "30", "35", "40", "45"},
            {"diamonds_t60", "99.99", "10", "20", "30", "40", "50", "52", "54", "56", "58"},
        };
        for (String[] pack : packs) {
            PRICES.put(pack[0], pack[1]);
            for (String tier : Arrays.copyOfRange(pack, 2, pack.length)) {
                int number = Integer.parseInt(tier);
                // Above fifty dollars the tiers go up by ten.
                int dollars = number <= 50 ? number : 50 + (number - 50) * 5;
                PRICES.put(pack[0] + "_t" + tier, (dollars - 1) + ".99");
            }
        }
        String[][] others = {
            {"fashion_pack_t1", "0.99"},    {"fashion_pack_t2", "1.99"}, {"fashion_pack_t3", "2.99"},
            {"fashion_pack_t4", "3.99"},    {"fashion_pack_t5", "4.99"}, {"fashion_pack_t6", "5.99"},
            {"fashion_pack_t10", "9.99"},   {"tivro_credit_t9", "8.99"}, {"tivro_credit_t9_t1", "0.99"},
            {"tivro_credit_t9_t5", "4.99"}, {"user_package_1", "7.99"},  {"tickets_buff_2", "3.99"},
            {"tickets_buff_3", "7.99"},     {"user_buff_1", "9.99"},     {"fh_boost_t3", "2.99"},
            {"sale_pack_t14_t8", "7.99"},   {"sale_pack_t8_t5", "4.99"}, {"sale_pack_t3_t2", "1.99"},
        };
        for (String[] product : others)
            PRICES.put(product[0], product[1]);
    }

    private Billing() {}

    /**
     * Reports each product's price, then delivers the unfinished purchases. The products named by "tivro.lateProducts"
     * are reported once the late-prices service is scripted to succeed; those named by "tivro.unreportedProducts"
     * never are.
     */
    static void start() {
        Set<String> late = namesOf("tivro.lateProducts");
        Set<String> unreported = namesOf("tivro.unreportedProducts");
        for (String productId : PRICES.keySet()) {
            if (unreported.contains(productId))
                continue;
            OutsideService service = late.contains(productId) ? OutsideService.LATE_PRICES : OutsideService.PRICES;
            service.request(outcome -> {
                if (outcome == Outcome.SUCCESS)
                    report(productId);
            });
        }
        MainThread.post(Billing::deliverUnfinished);
    }

    static synchronized boolean isReported(String productId) {
        return reported.contains(productId);
    }

    static void purchase(String productId) {
        OutsideService.BILLING.request(outcome -> {
            switch (outcome) {
                case SUCCESS -> deliver(record(productId, true));
                case DEFERRED -> deliver(record(productId, false));
                default -> TivroActivity.nativeEnableIAPBtns();
            }
        });
    }

    /** The bank has approved the pending payments: each is paid now, and its receipt delivered again. */
    static void approvePendingPayments() {
        List<Unfinished> all = read();
        List<Unfinished> approved = new ArrayList<>();
        for (int index = 0; index < all.size(); index++) {
            Unfinished purchase = all.get(index);
            if (!purchase.paid()) {
                Unfinished paid = signed(purchase.token(), purchase.productId(), true);
                all.set(index, paid);
                approved.add(paid);
            }
        }
        if (approved.isEmpty() || !write(all))
            return;
        for (Unfinished purchase : approved)
            MainThread.post(() -> sendReceipt(purchase));
                }

                static void deliverUnfinished() {
                    for (Unfinished purchase : read())
                        MainThread.post(() -> sendReceipt(purchase));
                }

                /** Removes the purchase with that purchase token or receipt id. */
                static void consume(String transactionId) {
                    List<Unfinished> all = read();
                    if (all.removeIf(purchase -> purchase.token().equals(transactionId)))
                        write(all);
                }

                static boolean hasPending() {
                    return !read().isEmpty();
                }

                private static void report(String productId) {
                    String dollars = PRICES.get(productId);
                    Currency currency = Currency.of(Device.country());
                    String label = "";
                    if (productId.equals(WALLET_BUFFS[0]))
                        label = "7-DAY WALLET BOOST";
                    else if (productId.equals(WALLET_BUFFS[1]))
                        label = "MONTHLY WALLET BOOST";
                    long micros = Math.round(Double.parseDouble(dollars) * 1_000_000);
                    synchronized (Billing.class) {
                        reported.add(productId);
                    }
                    TivroActivity.nativeUpdateCurrencyProducts(productId, currency.code, currency.format(dollars),
                                                               Long.toString(micros), label);
                }

                /** A new purchase, on the file before its receipt goes anywhere; null when it could not be kept. */
                private static Unfinished record(String productId, boolean paid) {
                    String token = Device.isAmazonBuild() ? amazonReceiptId(productId) : UUID.randomUUID().toString();
                    Unfinished purchase = signed(token, productId, paid);
                    List<Unfinished> all = read();
                    all.add(purchase);
                    return write(all) ? purchase : null;
                }

                private static void deliver(Unfinished purchase) {
                    if (purchase == null)
                        TivroActivity.nativeEnableIAPBtns();
                    else
                        sendReceipt(purchase);
                }

                private static void sendReceipt(Unfinished purchase) {
                    if (Device.isAmazonBuild()) {
                        TivroActivity.nativeAmazonReceiptCheck(purchase.productId(), purchase.receipt(),
                                                               purchase.proof(), !purchase.paid());
                    } else {
                        TivroActivity.nativeGoogleReceiptCheck(purchase.productId(), purchase.receipt(),
                                                               purchase.proof(), !purchase.paid());
                    }
                }

                /**
                 * Google's receipt is the purchase's own text, signed; Amazon's is a receipt id that carries its user,
                 * product and state and is signed itself.
                 */
                private static Unfinished signed(String token, String productId, boolean paid) {
                    if (Device.isAmazonBuild()) {
                        String receiptId = amazonReceiptId(productId, token.split("\\.")[0], paid);
                        return new Unfinished(receiptId, productId, receiptId, AMAZON_USER, paid);
                    }
                    String receipt = String.format(
                        Locale.ROOT,
                        "{\"orderId\":\"GPA.%s\",\"packageName\":\"com.velloquin.tivrofashion\","
                            + "\"productId\":\"%s\",\"purchaseTime\":%d,\"purchaseState\":%d,"
                            + "\"purchaseToken\":\"%s\"}",
                        token.substring(0, 8), productId, System.currentTimeMillis(), paid ? 0 : 4, token);
                    return new Unfinished(token, productId, receipt, sign(receipt), paid);
                }

                private static String amazonReceiptId(String productId) {
                    return amazonReceiptId(productId, UUID.randomUUID().toString().replace("-", ""), true);
                }

                private static String amazonReceiptId(String productId, String nonce, boolean paid) {
                    String body = nonce + "." + productId + "." + (paid ? "paid" : "pending");
                    return body + "." + hex(mac(AMAZON_USER + ":" + body));
                }

                private static String sign(String text) {
                    return Base64.getEncoder().encodeToString(mac(text));
                }

                private static byte[] mac(String text) {
                    try {
                        Mac mac = Mac.getInstance("HmacSHA256");
                        mac.init(new SecretKeySpec(storeKey().getBytes(StandardCharsets.UTF_8), "HmacSHA256"));
                        return mac.doFinal(text.getBytes(StandardCharsets.UTF_8));
                    } catch (GeneralSecurityException problem) {
                        throw new IllegalStateException(problem);
                    }
                }

                private static String hex(byte[] bytes) {
                    StringBuilder text = new StringBuilder();
                    for (byte value : bytes)
                        text.append(String.format("%02x", value));
                    return text.toString();
                }

                /** The key that the server trusts; without one in the settings, a key that no server trusts. */
                private static String storeKey() {
                    String key = ServerSettings.text("store_key");
                    return key.isEmpty() ? UNTRUSTED_KEY : key;
                }

                private static Path file() {
                    return Storage.root().resolve("purchases");
                }

                private static synchronized List<Unfinished> read() {
                    List<Unfinished> all = new ArrayList<>();
                    byte[] bytes = Storage.read(file());
                    if (bytes == null)
                        return all;
                    for (String line : new String(bytes, StandardCharsets.UTF_8).split("\n")) {
                        Unfinished purchase = line.isEmpty() ? null : Unfinished.parse(line);
                        if (purchase != null)
                            all.add(purchase);
                    }
                    return all;
                }

                private static synchronized boolean write(List<Unfinished> all) {
                    if (all.isEmpty())
                        return !Files.exists(file()) || Storage.delete(file());
                    StringBuilder text = new StringBuilder();
                    for (Unfinished purchase : all)
                        text.append(purchase.line()).append('\n');
                    return Storage.writeDurably(file(), text.toString().getBytes(StandardCharsets.UTF_8));
                }

                private static Set<String> namesOf(String property) {
                    Set<String> names = new HashSet<>();
                    for (String name : System.getProperty(property, "").split(","))
                        if (!name.isEmpty())
                            names.add(name);
                    return names;
                }

                /** How the store writes a price in the device's country. */
                private record Currency(String code, String symbol, boolean euroStyle) {
                    static Currency of(String country) {
                        return switch (country == null ? "" : country) {
                case "DE", "FR", "IT", "ES", "PT", "NL", "AT", "BE", "IE" -> new Currency("EUR", "€", true);
                case "GB" -> new Currency("GBP", "£", false);
                case "BR" -> new Currency("BRL", "R$", true);
                default -> new Currency("USD", "$", false);
            };
        }

        String format(String dollars) {
            return euroStyle ? dollars.replace('.', ',') + " " + symbol :
                    symbol + dollars;
                }
                    }
                }
