package tovani.gameplugin;

// The engine's message facility: the string arg reaches the method of the
// scene object named object on the game's main loop. Safe from any thread;
// the engine registers the native side when its bridge starts.
public final class EngineMessage {
    private EngineMessage() {}

    public static native void send(String object, String method, String arg);
}
