package com.velloquin.tivrofashion;

import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.security.GeneralSecurityException;
import java.security.SecureRandom;
import java.util.Base64;
import javax.crypto.Cipher;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * Encrypts credentials with AES-GCM, under a key that is made for this device and kept in a file of its own. Nothing is
 * sealed under a key before that key is on the disk: a secret sealed under a key that was lost could never be opened.
 */
final class KeyStore {
    private static final String SEALED = "sealed.";
    private static final int KEY_BYTES = 32;
    private static final int NONCE_BYTES = 12;
    private static final int TAG_BITS = 128;

    /** Once read or stored, for the rest of the run. */
    private static byte[] storedKey;

    private KeyStore() {}

    /** Null when the device's key cannot be stored, as on a full disk: the secret must then not be kept on disk. */
    static synchronized String seal(String secret) {
        if (secret.isEmpty())
            return secret;
        byte[] key = key();
        if (key == null)
            return null;
        try {
            byte[] nonce = randomBytes(NONCE_BYTES);
            byte[] encrypted = cipher(Cipher.ENCRYPT_MODE, key, nonce).doFinal(secret.getBytes(StandardCharsets.UTF_8));
            byte[] both = ByteBuffer.allocate(NONCE_BYTES + encrypted.length).put(nonce).put(encrypted).array();
            return SEALED + Base64.getEncoder().encodeToString(both);
        } catch (GeneralSecurityException problem) {
            throw new IllegalStateException("This Java runtime cannot encrypt", problem);
        }
    }

    /** A text that was stored in the clear is returned as it is; one that cannot be decrypted reads as empty. */
    static synchronized String unseal(String stored) {
        if (!stored.startsWith(SEALED))
            return stored;
        byte[] key = key();
        if (key == null)
            return "";
        try {
            byte[] both = Base64.getDecoder().decode(stored.substring(SEALED.length()));
            if (both.length < NONCE_BYTES + TAG_BITS / Byte.SIZE)
                return "";
            byte[] secret =
                cipher(Cipher.DECRYPT_MODE, key, both).doFinal(both, NONCE_BYTES, both.length - NONCE_BYTES);
            return new String(secret, StandardCharsets.UTF_8);
        } catch (GeneralSecurityException | IllegalArgumentException damaged) {
            return "";
        }
    }

    private static Cipher cipher(int mode, byte[] key, byte[] startingWithNonce) throws GeneralSecurityException {
        Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
        cipher.init(mode, new SecretKeySpec(key, "AES"),
                    new GCMParameterSpec(TAG_BITS, startingWithNonce, 0, NONCE_BYTES));
        return cipher;
    }

    /** The stored key, or a new one once it is stored; null when none can be. */
    private static byte[] key() {
        if (storedKey != null)
            return storedKey;
        Path file = Storage.root().resolve("device.key");
        byte[] key = Storage.read(file);
        if (key == null || key.length != KEY_BYTES) {
            key = randomBytes(KEY_BYTES);
            if (!Storage.writeDurably(file, key))
                return null;
        }
        storedKey = key;
        return key;
    }

    private static byte[] randomBytes(int count) {
        byte[] bytes = new byte[count];
        new SecureRandom().nextBytes(bytes);
        return bytes;
    }
}
