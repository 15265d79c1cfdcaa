package tovani.gameplugin;

import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.util.Log;
import java.io.File;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.util.UUID;

// The app's plugin as the game calls it: static methods taking and giving
// strings. The activity hands it its context when it is created.
public final class SystemTool {
    private static final String TAG = "SystemTool";
    private static final String PREFS = "tovani.gameplugin";
    private static Context context;

    private SystemTool() {}

    public static void init(Context c) { context = c; }

    public static String getVersionName() {
        try {
            return context.getPackageManager().getPackageInfo(context.getPackageName(), 0).versionName;
        } catch (PackageManager.NameNotFoundException e) {
            return "1.0.0";
        }
    }

    public static String getVersionCode() {
        try {
            return String.valueOf(context.getPackageManager().getPackageInfo(context.getPackageName(), 0).versionCode);
        } catch (PackageManager.NameNotFoundException e) {
            return "1";
        }
    }

    // A random id made on first use and kept: no hardware identifier leaves the device.
    public static String getDeviceID() {
        SharedPreferences prefs = context.getSharedPreferences(PREFS, Context.MODE_PRIVATE);
        String id = prefs.getString("device_id", null);
        if (id == null) {
            id = UUID.randomUUID().toString().replace("-", "");
            prefs.edit().putString("device_id", id).apply();
        }
        return id;
    }

    // Web links only: anything else could start an arbitrary app.
    public static void JumpWebURL(String url) {
        if (!isWebLink(url)) {
            Log.e(TAG, "refusing a link that is not http or https: " + url);
            return;
        }
        Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(url));
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        context.startActivity(intent);
    }

    public static void SaveAppID(String appid) {
        context.getSharedPreferences(PREFS, Context.MODE_PRIVATE).edit().putString("app_id", appid).apply();
    }

    // The game shows the offer in its own message box; this only notes it.
    public static void showUpdataDialog(String path, String url, String title, String desc, boolean force) {
        Log.i(TAG, "update offered: " + title + (force ? " (forced) " : " ") + url);
    }

    // Downloads the package into the folder path on a worker thread, then
    // hands the file to the game's Updater.InstallAPK on the main loop.
    public static void downLoadApk(final String path, final String url) {
        if (!isWebLink(url)) {
            Log.e(TAG, "refusing a download that is not http or https: " + url);
            return;
        }
        new Thread(new Runnable() {
            @Override
            public void run() {
                File file = new File(path, "update.apk");
                if (download(url, file)) EngineMessage.send("Updater", "InstallAPK", file.getPath());
            }
        }, "apk-download").start();
    }

    private static boolean isWebLink(String url) {
        return url != null && (url.startsWith("https://") || url.startsWith("http://"));
    }

    private static boolean download(String url, File file) {
        HttpURLConnection connection = null;
        try {
            connection = (HttpURLConnection) new URL(url).openConnection();
            connection.setConnectTimeout(15000);
            connection.setReadTimeout(30000);
            if (connection.getResponseCode() != HttpURLConnection.HTTP_OK) {
                Log.e(TAG, "download failed: HTTP " + connection.getResponseCode());
                return false;
            }
            try (InputStream in = connection.getInputStream(); OutputStream out = new FileOutputStream(file)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
            return true;
        } catch (Exception e) {
            Log.e(TAG, "download failed: " + e);
            return false;
        } finally {
            if (connection != null) connection.disconnect();
        }
    }
}
