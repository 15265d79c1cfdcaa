package tovani.gameplugin;

import whiskbot.standin.Calls;

public class ChannelUtils {
    public static String GetChannel() {
        Calls.record("GetChannel", "tovani.gameplugin.ChannelUtils.GetChannel()");
        return "huawei";
    }
}
