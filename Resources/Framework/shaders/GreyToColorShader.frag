// Takes the colour out of a picture by `strength`, from 0 to 1, and lets its white background through.
varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform float strength;

void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    float grey = (color.r + color.g + color.b) / 3.0;
    if (strength == 0.0)
        gl_FragColor = color;
    else if (grey > 0.99)
        gl_FragColor = vec4(color.rgb, 0.0);
    else
        gl_FragColor = vec4(mix(color.rgb, vec3(grey), strength), color.a - grey * 0.1);
}
