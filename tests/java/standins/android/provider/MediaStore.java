package android.provider;

import android.content.ContentResolver;
import android.graphics.Bitmap;
import whiskbot.standin.Calls;

public final class MediaStore {
    public static final class Images {
        public static final class Media {
            public static String insertImage(ContentResolver cr, Bitmap source, String title, String description) {
                Calls.record("insertImage", "android.provider.MediaStore$Images$Media.insertImage(" + cr + ", " + source
                        + ", " + Calls.q(title) + ", " + Calls.q(description) + ")");
                Calls.keepImage(source.png);
                return "content://media/external/images/media/" + Calls.nextId();
            }
        }
    }
}
