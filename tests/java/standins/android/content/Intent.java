package android.content;

import android.net.Uri;
import android.os.Parcelable;
import java.io.Serializable;
import whiskbot.standin.Calls;

// Overloads as on Android, so the bridge has to pick the right putExtra.
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;
    public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;

    private final String name;

    public Intent() {
        name = "Intent#" + Calls.nextId();
        Calls.record("<init>", "new android.content.Intent() -> " + name);
    }

    public Intent(String action) {
        name = "Intent#" + Calls.nextId();
        Calls.record("<init>", "new android.content.Intent(" + Calls.q(action) + ") -> " + name);
    }

    public Intent(String action, Uri uri) {
        name = "Intent#" + Calls.nextId();
        Calls.record("<init>", "new android.content.Intent(" + Calls.q(action) + ", " + uri + ") -> " + name);
    }

    private Intent(String name, boolean unrecorded) { this.name = name; }

    private Intent self(String method, String args) {
        Calls.record(method, name + "." + method + "(" + args + ")");
        return this;
    }

    public Intent setAction(String action) { return self("setAction", Calls.q(action)); }

    public Intent setType(String type) { return self("setType", Calls.q(type)); }

    public Intent setFlags(int flags) { return self("setFlags", String.valueOf(flags)); }

    public Intent addFlags(int flags) { return self("addFlags", String.valueOf(flags)); }

    public Intent setDataAndType(Uri data, String type) { return self("setDataAndType", data + ", " + Calls.q(type)); }

    public Intent putExtra(String name, String value) { return self("putExtra", Calls.q(name) + ", String " + Calls.q(value)); }

    public Intent putExtra(String name, CharSequence value) {
        return self("putExtra", Calls.q(name) + ", CharSequence " + Calls.q(value));
    }

    public Intent putExtra(String name, Parcelable value) {
        return self("putExtra", Calls.q(name) + ", Parcelable " + value);
    }

    public Intent putExtra(String name, Serializable value) {
        return self("putExtra", Calls.q(name) + ", Serializable " + value);
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent("Chooser#" + Calls.nextId(), true);
        Calls.record("createChooser",
                "android.content.Intent.createChooser(" + target + ", " + Calls.q(title) + ") -> " + chooser);
        return chooser;
    }

    @Override
    public String toString() { return name; }
}
