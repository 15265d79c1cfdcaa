package tovani.whiskbot;

import android.app.Activity;
import whiskbot.standin.Calls;

// The player class as the engine reads it: the current activity in a static
// field, and the activity's event report.
public class WhiskbotActivity extends Activity {
    public static Activity currentActivity = new WhiskbotActivity();

    public void trackEvent(String eventName, String key, String value) {
        Calls.record("trackEvent", "Activity.trackEvent(" + Calls.q(eventName) + ", " + Calls.q(key) + ", " + Calls.q(value) + ")");
    }

    // Tests take the activity away to see the callers' fallbacks.
    public static void setCurrent(boolean present) { currentActivity = present ? new WhiskbotActivity() : null; }
}
