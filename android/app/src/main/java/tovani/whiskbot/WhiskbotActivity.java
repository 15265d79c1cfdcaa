package tovani.whiskbot;

import android.app.Activity;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.os.Bundle;
import android.util.Log;
import org.libsdl.app.SDLActivity;
import tovani.gameplugin.ChannelUtils;
import tovani.gameplugin.SystemTool;

// The app's activity over SDL's Android glue. The engine reads the current
// activity from currentActivity and reports analytics events to trackEvent.
public class WhiskbotActivity extends SDLActivity {
    public static Activity currentActivity;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        currentActivity = this;
        SystemTool.init(this);
        try {
            ApplicationInfo info = getPackageManager().getApplicationInfo(getPackageName(), PackageManager.GET_META_DATA);
            ChannelUtils.init(info.metaData != null ? info.metaData.getString("CHANNEL") : null);
        } catch (PackageManager.NameNotFoundException e) {
            ChannelUtils.init(null);
        }
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) currentActivity = null;
        super.onDestroy();
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    public void trackEvent(String eventName, String key, String value) {
        Log.i("WhiskbotEvents", eventName + " " + key + "=" + value);
    }
}
