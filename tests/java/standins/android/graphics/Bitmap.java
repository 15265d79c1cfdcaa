package android.graphics;

public class Bitmap {
    public final byte[] png;

    Bitmap(byte[] png) { this.png = png; }

    @Override
    public String toString() { return "Bitmap(" + png.length + " bytes)"; }
}
