package android.net;

import android.os.Parcelable;
import whiskbot.standin.Calls;

public class Uri implements Parcelable {
    private final String text;

    private Uri(String text) { this.text = text; }

    public static Uri parse(String uriString) {
        Calls.record("parse", "android.net.Uri.parse(" + Calls.q(uriString) + ")");
        return new Uri(uriString);
    }

    // For the stand-ins that hand out URIs of their own, without a record.
    public static Uri made(String uriString) { return new Uri(uriString); }

    @Override
    public String toString() { return "Uri(" + Calls.q(text) + ")"; }
}
