package android.content;

public class ContentResolver {
    @Override
    public String toString() { return "ContentResolver"; }
}
