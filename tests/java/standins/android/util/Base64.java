package android.util;

import whiskbot.standin.Calls;

public class Base64 {
    public static final int DEFAULT = 0;

    public static byte[] decode(String str, int flags) {
        Calls.record("decode", "android.util.Base64.decode(String[" + str.length() + "], " + flags + ")");
        return java.util.Base64.getDecoder().decode(str);
    }
}
