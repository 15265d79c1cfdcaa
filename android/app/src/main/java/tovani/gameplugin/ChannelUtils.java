package tovani.gameplugin;

// The distribution channel, as the manifest's "CHANNEL" meta-data names it;
// the activity reads it at creation.
public final class ChannelUtils {
    private static String channel = "official";

    private ChannelUtils() {}

    public static void init(String fromManifest) {
        if (fromManifest != null && !fromManifest.isEmpty()) channel = fromManifest;
    }

    public static String GetChannel() { return channel; }
}
