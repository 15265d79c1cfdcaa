package whiskbot.standin;

// The record of every call made on the stand-ins, one line each, and a switch
// that makes one named method throw, for the error paths.
public final class Calls {
    private static final StringBuilder log = new StringBuilder();
    private static String failing = "";
    private static int objects = 0;
    private static byte[] lastImage = new byte[0];

    private Calls() {}

    // Appends the line, then throws if method is the one set to fail.
    public static void record(String method, String line) {
        log.append(line).append('\n');
        if (method.equals(failing)) {
            failing = "";
            throw new IllegalStateException("stand-in " + method + " failed");
        }
    }

    // Every line recorded since the last take; object numbers start again.
    public static String take() {
        String s = log.toString();
        log.setLength(0);
        objects = 0;
        return s;
    }

    public static void failAt(String method) { failing = method; }

    public static int nextId() { return ++objects; }

    public static String q(CharSequence s) { return s == null ? "null" : "\"" + s + "\""; }

    public static void keepImage(byte[] png) { lastImage = png; }

    public static byte[] lastImage() { return lastImage; }
}
