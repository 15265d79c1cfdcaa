package android.graphics;

import whiskbot.standin.Calls;

public class BitmapFactory {
    public static Bitmap decodeByteArray(byte[] data, int offset, int length) {
        Calls.record("decodeByteArray",
                "android.graphics.BitmapFactory.decodeByteArray(byte[" + data.length + "], " + offset + ", " + length + ")");
        return new Bitmap(java.util.Arrays.copyOfRange(data, offset, offset + length));
    }
}
