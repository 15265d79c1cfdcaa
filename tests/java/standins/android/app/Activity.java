package android.app;

import android.content.Context;

public class Activity extends Context {
    @Override
    public String toString() { return "Activity"; }
}
