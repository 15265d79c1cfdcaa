package tovani.gameplugin;

// The engine's message facility as the app's Java side calls it; the test
// sends from a worker thread, as the package download does.
public final class EngineMessage {
    private EngineMessage() {}

    public static native void send(String object, String method, String arg);

    public static void sendFromWorker(final String object, final String method, final String arg) throws InterruptedException {
        Thread worker = new Thread(new Runnable() {
            @Override
            public void run() { send(object, method, arg); }
        }, "download");
        worker.start();
        worker.join();
    }
}
