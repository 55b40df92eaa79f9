package android.graphics;

/** Two integer coordinates, under the name that the library expects. */
public final class Point {
    public final int x;
    public final int y;

    public Point(int x, int y) {
        this.x = x;
        this.y = y;
    }
}
