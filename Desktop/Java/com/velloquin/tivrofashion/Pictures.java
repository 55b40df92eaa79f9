package com.velloquin.tivrofashion;

import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Base64;
import java.util.zip.CRC32;
import java.util.zip.Deflater;

/**
 * The share sheet, which keeps each picture it is given in "shares" as a PNG, and a photo picker whose album holds two
 * pictures of a rose-coloured gradient: a small one of 256 pixels a side, which is picked unless a test chooses the
 * large one of 640.
 */
final class Pictures {
    static final int SMALL_SIDE = 256;
    static final int LARGE_SIDE = 640;
    private static volatile int side = SMALL_SIDE;
    private static final byte[] PNG_SIGNATURE = {(byte)0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    private static final byte[] PNG_EIGHT_BIT_RGB = {8, 2, 0, 0, 0};
    private static final byte[] PNG_EIGHT_BIT_RGBA = {8, 6, 0, 0, 0};
    private static int sharesKept;

    private Pictures() {}

    static void share() {
        OutsideService.SHARE_SHEET.request(outcome -> TivroActivity.nativeShareCallback());
    }

    /**
     * Writes the shared picture, whose pixels hold red in their lowest byte and alpha in their highest, and returns its
     * name within the device's folder; empty when it could not be written.
     */
    static synchronized String keepShared(int[] pixels, int width, int height) {
        Path folder = Storage.root().resolve("shares");
        Storage.createFolder(folder);
        String name = "shares/share-" + (++sharesKept) + ".png";
        return Storage.write(Storage.root().resolve(name), png(pixels, width, height)) ? name : "";
    }

    private static byte[] png(int[] pixels, int width, int height) {
        ByteArrayOutputStream rows = new ByteArrayOutputStream();
        for (int y = 0; y < height; y++) {
            rows.write(0); // The row is not filtered.
            for (int x = 0; x < width; x++) {
                int pixel = pixels[y * width + x];
                rows.writeBytes(
                    new byte[] {(byte)pixel, (byte)(pixel >> 8), (byte)(pixel >> 16), (byte)(pixel >>> 24)});
            }
        }
        ByteArrayOutputStream png = new ByteArrayOutputStream();
        png.writeBytes(PNG_SIGNATURE);
        png.writeBytes(
            chunk("IHDR", ByteBuffer.allocate(13).putInt(width).putInt(height).put(PNG_EIGHT_BIT_RGBA).array()));
        png.writeBytes(chunk("IDAT", deflate(rows.toByteArray())));
        png.writeBytes(chunk("IEND", new byte[0]));
        return png.toByteArray();
    }

    /** Which of the album's two pictures the next picks choose. */
    static void choose(int wantedSide) {
        side = wantedSide == LARGE_SIDE ? LARGE_SIDE : SMALL_SIDE;
    }

    static void pick() {
        OutsideService.PICKER.request(outcome -> {
            int chosen = side;
            if (outcome == Outcome.SUCCESS)
                TivroActivity.nativeImageSelected(Base64.getEncoder().encodeToString(gradientPng(chosen)), chosen,
                                                  chosen);
            else
                TivroActivity.nativeImageCanceled();
        });
    }

    private static byte[] gradientPng(int side) {
        ByteArrayOutputStream png = new ByteArrayOutputStream();
        png.writeBytes(PNG_SIGNATURE);
        png.writeBytes(chunk("IHDR", ByteBuffer.allocate(13).putInt(side).putInt(side).put(PNG_EIGHT_BIT_RGB).array()));
        png.writeBytes(chunk("IDAT", deflate(gradientRows(side))));
        png.writeBytes(chunk("IEND", new byte[0]));
        return png.toByteArray();
    }

    private static byte[] gradientRows(int side) {
        ByteArrayOutputStream rows = new ByteArrayOutputStream();
        for (int y = 0; y < side; y++) {
            rows.write(0);                     // The row is not filtered.
            int shade = y * SMALL_SIDE / side; // the same gradient at either size
            for (int x = 0; x < side; x++)
                rows.writeBytes(new byte[] {(byte)(245 - shade / 5), (byte)(200 - shade / 2), (byte)(190 - shade / 3)});
        }
        return rows.toByteArray();
    }

    private static byte[] deflate(byte[] bytes) {
        Deflater deflater = new Deflater();
        deflater.setInput(bytes);
        deflater.finish();
        byte[] packed = new byte[bytes.length + bytes.length / 1000 + 64];
        int length = deflater.deflate(packed);
        deflater.end();
        return Arrays.copyOf(packed, length);
    }

    private static byte[] chunk(String type, byte[] data) {
        byte[] name = type.getBytes(StandardCharsets.US_ASCII);
        CRC32 checksum = new CRC32();
        checksum.update(name);
        checksum.update(data);
        ByteBuffer chunk = ByteBuffer.allocate(data.length + 12);
        return chunk.putInt(data.length).put(name).put(data).putInt((int)checksum.getValue()).array();
    }
}
