package android.support.v4.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import whiskbot.standin.Calls;

public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        Calls.record("getUriForFile", "android.support.v4.content.FileProvider.getUriForFile(" + context + ", "
                + Calls.q(authority) + ", File(" + Calls.q(file.getPath()) + "))");
        return Uri.made("content://" + authority + "/files/" + file.getName());
    }
}
