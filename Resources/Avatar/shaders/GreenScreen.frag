// The green key with a closer search for spilled green: all of a five by five neighbourhood.
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 u_size; // width, height, and 1.0 to pass the picture through unkeyed

bool isKey(vec4 color)
{
    return color.g == 1.0 && color.r == 0.0 && color.b == 0.0;
}

bool isKeyNearby()
{
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            if (isKey(texture2D(u_texture, v_texCoord + vec2(x, y) / u_size.xy)))
                return true;
        }
    }
    return false;
}

vec4 keyed(vec4 color)
{
    bool fadingKey = color.r == 0.0 && color.b == 0.0 && color.g != 0.0 && color.a > 0.0 && color.a < 1.0;
    if (isKey(color) || fadingKey)
        return vec4(0.0);
    if (color.g <= max(color.r, color.b))
        return color;
    if (color.a < 0.02)
        return vec4(0.0);
    if (!isKeyNearby())
        return color;

    // Green that has spilled onto the edge of the cloth.
    if (color.a < 1.0)
        return vec4(0.0);
    float neutral = (color.r + color.b) / 2.0;
    return vec4(color.r, neutral, color.b, 1.0 - (color.g - neutral));
}

void main()
{
    vec4 color = texture2D(u_texture, v_texCoord);
    if (u_size.z != 1.0)
        color = keyed(color);
    gl_FragColor = color.a > 0.0 ? vec4(color.rgb / color.a, color.a) : color;
}
