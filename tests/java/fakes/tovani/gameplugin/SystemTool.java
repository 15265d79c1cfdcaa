package tovani.gameplugin;

import whiskbot.standin.Calls;

// Recording stand-in of the app's plugin: every call is one line.
public class SystemTool {
    private static String rec(String method, String args) {
        Calls.record(method, "tovani.gameplugin.SystemTool." + method + "(" + args + ")");
        return "";
    }

    public static String getVersionName() { rec("getVersionName", ""); return "2.3.4"; }

    public static String getVersionCode() { rec("getVersionCode", ""); return "234"; }

    public static String getDeviceID() { rec("getDeviceID", ""); return "设备-42"; }

    public static void JumpWebURL(String url) { rec("JumpWebURL", Calls.q(url)); }

    public static void SaveAppID(String appid) { rec("SaveAppID", Calls.q(appid)); }

    public static void showUpdataDialog(String path, String url, String title, String desc, boolean force) {
        rec("showUpdataDialog", Calls.q(path) + ", " + Calls.q(url) + ", " + Calls.q(title) + ", " + Calls.q(desc) + ", " + force);
    }

    public static void downLoadApk(String path, String url) { rec("downLoadApk", Calls.q(path) + ", " + Calls.q(url)); }
}
