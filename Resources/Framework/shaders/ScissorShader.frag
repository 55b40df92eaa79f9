// A flat colour with a transparent window. Both corners of the window are in clip space.
varying vec4 v_color;
varying vec2 v_clipPosition;

uniform vec2 u_origin;
uniform vec2 u_size;

void main()
{
    bool inWindow = all(greaterThanEqual(v_clipPosition, u_origin)) && all(lessThanEqual(v_clipPosition, u_size));
    gl_FragColor = inWindow ? vec4(0.0) : v_color;
}
