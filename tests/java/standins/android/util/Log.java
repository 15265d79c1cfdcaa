package android.util;

import whiskbot.standin.Calls;

public final class Log {
    public static int i(String tag, String msg) {
        Calls.record("i", "android.util.Log.i(" + Calls.q(tag) + ", " + Calls.q(msg) + ")");
        return 0;
    }

    public static int e(String tag, String msg) {
        Calls.record("e", "android.util.Log.e(" + Calls.q(tag) + ", " + Calls.q(msg) + ")");
        return 0;
    }
}
