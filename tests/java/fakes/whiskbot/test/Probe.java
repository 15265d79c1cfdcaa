package whiskbot.test;

// Calls of every kind the bridge carries, for the bridge's own tests.
public class Probe {
    public static final int ANSWER = 42;
    public static final boolean YES = true;
    public static final String GREETING = "你好, world";
    public static String nothing = null;

    private final String name;
    private int count;

    public Probe() { this("anonymous"); }

    public Probe(String name) { this.name = name; }

    public Probe(String name, int count) {
        this.name = name;
        this.count = count;
    }

    public static String echo(String s) { return s; }

    public static int length(String s) { return s.length(); }

    public static int add(int a, int b) { return a + b; }

    public static boolean not(boolean b) { return !b; }

    public static byte[] reverse(byte[] in) {
        byte[] out = new byte[in.length];
        for (int i = 0; i < in.length; ++i) out[i] = in[in.length - 1 - i];
        return out;
    }

    public static String join(String a, int n, boolean b, byte[] bytes) { return a + "|" + n + "|" + b + "|" + bytes.length; }

    public static String kind(String s) { return "String"; }

    public static String kind(CharSequence s) { return "CharSequence"; }

    public static String kind(Object o) { return "Object"; }

    public static String kind(int i) { return "int"; }

    public static String describe(Object o) { return o == null ? "null" : o.getClass().getName(); }

    public static void fail(String why) { throw new IllegalArgumentException(why); }

    public static String nullString() { return null; }

    public static long wide() { return 1L; }

    public String name() { return name; }

    public int bump(int by) {
        count += by;
        return count;
    }

    public Probe self() { return this; }

    public Probe twin(Probe other) { return new Probe(name + "+" + other.name, count + other.count); }

    public static Class<?> stringClass() { return String.class; }
}
