package android.content;

import android.content.pm.PackageManager;
import whiskbot.standin.Calls;

public abstract class Context {
    public static final int MODE_PRIVATE = 0;

    public ContentResolver getContentResolver() {
        Calls.record("getContentResolver", this + ".getContentResolver()");
        return new ContentResolver();
    }

    public void startActivity(Intent intent) { Calls.record("startActivity", this + ".startActivity(" + intent + ")"); }

    public String getPackageName() { return "tovani.whiskbot"; }

    public PackageManager getPackageManager() { return new PackageManager(); }

    public SharedPreferences getSharedPreferences(String name, int mode) { return null; }
}
